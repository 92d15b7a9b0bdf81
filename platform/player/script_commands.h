// The commands every script knows: menu, frames, mouse, key, resize, screenshot, close.
#pragma once

#include "platform/player/script.h"

#include <map>
#include <string>

namespace host {

std::map<std::string, ScriptParser> BuiltInScriptCommands();

}  // namespace host
