// The part of every entry point after its options: the player started, the program's
// WinMain with an empty command line, the player stopped. Its result is the exit status;
// a player that cannot start or stop is reported under "quorvex:" with status 2, and so is
// memory that runs out.
// Inline, so that the host library itself does not depend on the program's WinMain.
#pragma once
#include "platform/player/options.h"
#include "platform/player/player.h"
#include "platform/win16.h"

#include <cstdio>
#include <functional>
#include <new>
#include <string>

namespace host {

// `started` runs once the player has started, before WinMain (the page puts the input
// of its own controls in front of the player's).
inline int RunProgram(const Options& options, const std::function<void()>& started = nullptr) {
    std::string error;
    try {
        if (!StartPlayer(options, error)) {
            std::fprintf(stderr, "quorvex: %s\n", error.c_str());
            return 2;
        }
        if (started) started();
        char commandLine[] = "";
        int status = WinMain(1, 0, commandLine, SW_SHOWNORMAL);
        if (!StopPlayer(error)) {
            std::fprintf(stderr, "quorvex: %s\n", error.c_str());
            if (status == 0) status = 2;
        }
        return status;
    } catch (const std::bad_alloc&) {
        // Memory ran out where nothing could make do with less: the run ends, keeping what
        // it can of its recording and journal.
        EndRunAfterFailure("not enough memory is left to go on; free some memory or raise the limit (ulimit -v)");
    }
}

}  // namespace host
