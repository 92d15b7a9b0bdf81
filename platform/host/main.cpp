// The executable: the layer's own options, then the program's WinMain with an empty
// command line; its result is the exit status.
#include "platform/player/ending_signals.h"
#include "platform/player/options.h"
#include "platform/player/output_file.h"
#include "platform/player/run_program.h"
#include "platform/win16.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Descriptors 0, 1 and 2 open on /dev/null where the caller closed them, before anything
// else is opened: otherwise the recording or the display's connection would become the
// standard error, and the program's messages would be written into it. A write to a
// closed pipe fails with EPIPE, and one past the file-size limit (ulimit -f) with EFBIG,
// each reported as any failed write is, instead of killing the run.
void PrepareStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open() takes the lowest free descriptor, which is this one; without /dev/null
        // there is nowhere safe to say anything.
        if (open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd) std::_Exit(2);
    }
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

// Writes the text to standard output; a write that fails (a full disk) is reported with
// its reason and status 2.
int PrintAndEnd(const std::string& text) {
    errno = 0;
    bool written = std::fputs(text.c_str(), stdout) >= 0;
    written = std::fflush(stdout) == 0 && written;
    if (written) return 0;
    std::fprintf(stderr, "quorvex: cannot write to standard output: %s\n", host::WriteFailureReason(errno).c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    PrepareStandardStreams();
    std::string error;
    auto options = host::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "quorvex: %s\n\n%s", error.c_str(), host::Usage().c_str());
        return 2;
    }
    if (options->help) return PrintAndEnd(host::Usage());
    if (options->version)
        return PrintAndEnd(std::string(gszModuleName) + " " + ZELPH_VERSION + ": " + gszModuleDescription + "\n");
    int status = host::RunProgram(*options);
    if (int signal = host::EndingSignal()) status = 128 + signal;
    return status;
}
