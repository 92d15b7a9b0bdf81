#include "platform/player/ending_signals.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstring>
#include <utility>

namespace host {
namespace {

// Every signal that would end the process and may be caught, so that none of them leaves
// a recording or a journal unfinished. SIGPIPE and SIGXFSZ are not among them: they are
// ignored (main.cpp), so that the write they come with fails and is reported as such.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,  SIGALRM,
                                  SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};
#ifdef __EMSCRIPTEN__
constexpr bool kSignalsArrive = false;
#else
constexpr bool kSignalsArrive = true;
#endif

volatile sig_atomic_t caught = 0;  // the first signal, 0 before any
volatile sig_atomic_t reported = 0;

// A few fixed slots, so that the handler reads them without taking memory or locks.
struct Slot {
    volatile sig_atomic_t used = 0;
    char path[PATH_MAX] = {};
};
std::array<Slot, 4> unfinished;

void OnEndingSignal(int signal) {
    if (caught != 0) {
        for (Slot& slot : unfinished)
            if (slot.used) unlink(slot.path);
        _exit(128 + signal);
    }
    caught = signal;
}

class SignalledInput : public user::InputDriver {
public:
    explicit SignalledInput(std::unique_ptr<user::InputDriver> inner) : inner_(std::move(inner)) {}

    void poll(std::vector<platform::InputEvent>& out) override {
        if (caught != 0 && !reported) {
            reported = 1;
            platform::InputEvent quit;
            quit.type = platform::InputEvent::Type::Quit;
            out.push_back(quit);
            return;
        }
        if (inner_) inner_->poll(out);
    }
    // A signal is noticed by polling; the page has none.
    bool needsTime() const override { return kSignalsArrive || (inner_ && inner_->needsTime()); }

private:
    std::unique_ptr<user::InputDriver> inner_;
};

}  // namespace

std::unique_ptr<user::InputDriver> CatchEndingSignals(std::unique_ptr<user::InputDriver> inner) {
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kEndingSignals) sigaction(signal, &action, nullptr);
    return std::make_unique<SignalledInput>(std::move(inner));
}

int EndingSignal() { return caught; }

void RememberUnfinishedFile(const char* path) {
    for (Slot& slot : unfinished) {
        if (slot.used || std::strlen(path) >= sizeof slot.path) continue;
        std::strcpy(slot.path, path);
        slot.used = 1;
        return;
    }
}

void ForgetUnfinishedFile(const char* path) {
    for (Slot& slot : unfinished)
        if (slot.used && std::strcmp(slot.path, path) == 0) slot.used = 0;
}

}  // namespace host
