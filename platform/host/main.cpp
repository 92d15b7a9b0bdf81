// The executable: the layer's own options, then the program's WinMain with an empty
// command line; its result is the exit status.
#include "platform/host/ending_signals.h"
#include "platform/host/options.h"
#include "platform/host/player.h"
#include "platform/win16.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::string error;
    auto options = host::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "quorvex: %s\n\n%s", error.c_str(), host::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(host::Usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("%s %s: %s\n", gszModuleName, ZELPH_VERSION, gszModuleDescription);
        return 0;
    }
    if (!host::StartPlayer(*options, error)) {
        std::fprintf(stderr, "quorvex: %s\n", error.c_str());
        return 2;
    }
    char commandLine[] = "";
    int status = WinMain(1, 0, commandLine, SW_SHOWNORMAL);
    if (!host::StopPlayer(error)) {
        std::fprintf(stderr, "quorvex: %s\n", error.c_str());
        if (status == 0) status = 2;
    }
    if (int signal = host::EndingSignal()) status = 128 + signal;
    return status;
}
