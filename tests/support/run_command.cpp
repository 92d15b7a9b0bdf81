/*
 * Reads the command's output to its end before pclose waits for it, so a full pipe cannot hold the
 * command up.
 */
#include "tests/support/run_command.h"

#include <sys/wait.h>

#include <cstdio>

CommandOutcome RunCommand(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {"popen failed", -1};
    std::string output;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    int status = pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}
