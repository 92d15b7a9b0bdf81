// A window manager for tests: Debian's openbox on a test's private X server, stopped
// with the object.
#pragma once

#include "tests/support/xserver/x_client.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace xtest {

class WindowManager {
public:
    // Starts openbox and waits until it manages the screen; null with `error` set when it
    // does not.
    static std::unique_ptr<WindowManager> Start(const std::string& display, std::string& error) {
        pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            setenv("DISPLAY", display.c_str(), 1);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        std::unique_ptr<WindowManager> wm(new WindowManager(pid));
        XClient x(display);
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(std::chrono::milliseconds(20)))
            if (pid > 0 && x.connected() && !x.cardinals(x.root(), "_NET_SUPPORTING_WM_CHECK").empty()) {
                // openbox names itself before it has finished starting; a window mapped in
                // that moment may never be mapped (SDL then waits for it for ever).
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                return wm;
            }
        error = "openbox did not take the screen (is the openbox package installed?)";
        return nullptr;
    }

    ~WindowManager() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

private:
    explicit WindowManager(pid_t pid) : pid_(pid) {}
    pid_t pid_;
};

}  // namespace xtest
