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
        // openbox names itself before it has finished starting, and a window mapped in that
        // moment may never be mapped (SDL then waits for it for ever). So a window of the
        // test's own is mapped until openbox frames it: then it manages new windows.
        if (pid > 0 && FramesANewWindow(display)) return wm;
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

    // True once a window mapped now gets the manager's frame (_NET_FRAME_EXTENTS); a
    // window is mapped afresh each time, as one mapped too early may be passed over.
    static bool FramesANewWindow(const std::string& display) {
        XClient x(display);
        Display* d = XOpenDisplay(display.c_str());
        if (!d || !x.connected()) {
            if (d) XCloseDisplay(d);
            return false;
        }
        bool framed = false;
        for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
             !framed && std::chrono::steady_clock::now() < end;) {
            if (x.cardinals(x.root(), "_NET_SUPPORTING_WM_CHECK").empty()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            ::Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
            XMapWindow(d, probe);
            XFlush(d);
            for (int i = 0; i < 50 && !framed; ++i) {
                framed = x.cardinals(probe, "_NET_FRAME_EXTENTS").size() == 4;
                if (!framed) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            XDestroyWindow(d, probe);
            XFlush(d);
        }
        XCloseDisplay(d);
        return framed;
    }
    pid_t pid_;
};

}  // namespace xtest
