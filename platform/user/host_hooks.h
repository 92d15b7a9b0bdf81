// The host's hooks as the window manager reads them (platform/observe.h sets them).
#pragma once

#include "platform/observe.h"

namespace user {

const HostHooks& Hooks();

}  // namespace user
