// The page's entry: the options the page took from its address (a script arrives as the
// file "script" of the page's file system), then the program's WinMain. After a script
// the program stays with its user; its end is reported to the page by the exit status.
#include "platform/host/options.h"
#include "platform/host/run_program.h"
#include "platform/win16.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::string error;
    auto options = host::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "quorvex: %s\n", error.c_str());
        return 2;
    }
    options->closeAfterScript = false;
    return host::RunProgram(*options);
}
