// Runs the whole program on the headless desktop, driven by script lines as a user
// would drive it, with checks run between the lines.
#pragma once

#include "platform/player/script.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

// A script line, or a check run when the script reaches it.
using ProgramStep = std::variant<std::string, std::function<void()>>;

// Runs WinMain with the steps as its user; returns WinMain's result.
int RunProgram(const std::vector<ProgramStep>& steps);
