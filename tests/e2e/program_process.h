// The real program run as a child process on a test display, ended with the test.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

class ProgramProcess {
public:
    // Starts `program` with `arguments` on `display` through SDL's X11 driver; its
    // standard error goes to `errorFile` when one is named.
    ProgramProcess(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& display, const std::string& errorFile = "") {
        pid_ = fork();
        if (pid_ == 0) Run(program, arguments, display, errorFile);
    }
    ~ProgramProcess() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    void signal(int number) const { kill(pid_, number); }

    // The exit status once the program has ended within `timeout`; -1 for a signal.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout) {
        for (auto end = std::chrono::steady_clock::now() + timeout; !status_;) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            } else if (std::chrono::steady_clock::now() >= end) {
                break;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return status_;
    }

private:
    [[noreturn]] static void Run(const std::string& program, const std::vector<std::string>& arguments,
                                 const std::string& display, const std::string& errorFile) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (!errorFile.empty()) {
            int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) dup2(fd, STDERR_FILENO);
        }
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        // ctest runs every end-to-end test once for each present path.
        std::string present = std::getenv("ZELPH_TEST_PRESENT") ? std::getenv("ZELPH_TEST_PRESENT") : "";
        std::string presentOption = "--present";
        if (!present.empty()) {
            argv.push_back(presentOption.data());
            argv.push_back(present.data());
        }
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }

    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace e2e
