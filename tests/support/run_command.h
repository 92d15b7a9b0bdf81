// Runs a shell command, as a user's terminal would, and keeps what it printed.
#pragma once

#include <string>

struct CommandOutcome {
    std::string output;  // standard output and error
    int status;          // the exit status; -1 when it did not exit normally
};

CommandOutcome RunCommand(const std::string& command);
