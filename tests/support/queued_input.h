// Input a test queues for the pump's next poll, given through the layer's one way in for
// synthetic input (user::SetInputDriver), so it goes the way a person's input goes.
#pragma once

#include "platform/observe.h"

void QueueInput(const platform::InputEvent& e);
