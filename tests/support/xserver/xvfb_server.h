// A private X server for tests: Xvfb on a display number it picks itself, stopped
// with the object. Tests that use it set DISPLAY for themselves and their children.
// The keyboard does not repeat: a key that xdotool presses is one press however late a
// loaded machine lets it send the release (a key held past the repeat delay would
// repeat). A test of the repeat turns it on (XClient::autoRepeat).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace xtest {

// True when `program` is found on PATH.
inline bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

class XvfbServer {
public:
    // Starts Xvfb with a screen of the given size (and dots per inch, when not 0); null
    // with `error` set when it cannot.
    static std::unique_ptr<XvfbServer> Start(int width, int height, std::string& error, int dpi = 0) {
        int fds[2];
        if (pipe(fds) != 0) {
            error = "cannot make a pipe for Xvfb";
            return nullptr;
        }
        pid_t pid = fork();
        if (pid == 0) RunXvfb(fds, width, height, dpi);
        close(fds[1]);
        std::string display = ReadDisplayNumber(fds[0]);
        close(fds[0]);
        if (pid < 0 || display.empty()) {
            if (pid > 0) Stop(pid);
            error = "Xvfb did not start (is the xvfb package installed?)";
            return nullptr;
        }
        return std::unique_ptr<XvfbServer>(new XvfbServer(pid, ":" + display));
    }

    ~XvfbServer() { Stop(pid_); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& display() const { return display_; }

private:
    XvfbServer(pid_t pid, std::string display) : pid_(pid), display_(std::move(display)) {}

    // In the child: Xvfb writes its display number to the pipe once it takes clients,
    // and goes with the test process if that dies first.
    [[noreturn]] static void RunXvfb(int fds[2], int width, int height, int dpi) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        std::string dots = std::to_string(dpi > 0 ? dpi : 96);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-dpi", dots.c_str(),
               "-nolisten", "tcp", "-br", "-noreset", "-r", static_cast<char*>(nullptr));
        _exit(127);
    }

    // A loaded machine can take many seconds to start a server: this is only a bound on a
    // hang, the number ends the wait.
    static std::string ReadDisplayNumber(int fd) {
        constexpr int kTimeoutMs = 60000;
        std::string number;
        pollfd p{fd, POLLIN, 0};
        char c;
        while (poll(&p, 1, kTimeoutMs) > 0 && read(fd, &c, 1) == 1 && c != '\n') number += c;
        return number;
    }

    static void Stop(pid_t pid) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }

    pid_t pid_;
    std::string display_;
};

}  // namespace xtest
