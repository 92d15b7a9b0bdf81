/*
 * Joins script lines and checks into one script in the order given, then hands it to the host and
 * calls WinMain.
 */
#include "tests/support/program_run.h"

#include "platform/win16.h"

#include <gtest/gtest.h>

int RunProgram(const std::vector<ProgramStep>& steps) {
    host::Script script;
    script.path = "test";
    for (const ProgramStep& step : steps) {
        if (const auto* line = std::get_if<std::string>(&step)) {
            std::string error;
            auto parsed = host::ParseScript(*line, "test", error);
            EXPECT_TRUE(parsed) << error;
            // A line that does not parse fails the test and returns before WinMain starts.
            if (!parsed) return -1;
            for (auto& s : parsed->steps) script.steps.push_back(std::move(s));
        } else {
            auto check = std::get<std::function<void()>>(step);
            host::ScriptStep call;
            call.action = [check](host::ScriptRun&) {
                check();
                return true;
            };
            script.steps.push_back(std::move(call));
        }
    }
    // Installed first, because WinMain returns only when the run is over.
    host::RunScript(std::move(script));
    char commandLine[] = "";
    return WinMain(1, 0, commandLine, SW_SHOWNORMAL);
}
