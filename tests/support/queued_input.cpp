#include "tests/support/queued_input.h"

#include <deque>

namespace {

struct Queued {
    platform::InputEvent event;
    bool onDesktop;
};
std::deque<Queued> queued;
bool installed = false;

// Hands out everything queued since the last poll, then asks the source it was put in
// front of (a script's, when a step of a program run queues input).
class QueuedInput : public user::InputDriver {
public:
    QueuedInput() { installed = true; }
    ~QueuedInput() override { installed = false; }

    void poll(std::vector<platform::InputEvent>& out) override {
        desktop::Desktop* desk = platform::CurrentBackend().desktop();
        for (const Queued& q : queued) {
            if (q.onDesktop && desk) desk->input(q.event, out);
            else out.push_back(q.event);
        }
        queued.clear();
        if (next) next->poll(out);
    }

    std::unique_ptr<user::InputDriver> next;
};

void Queue(const platform::InputEvent& e, bool onDesktop) {
    if (!installed) {
        auto source = std::make_unique<QueuedInput>();
        QueuedInput& front = *source;
        front.next = user::SetInputDriver(std::move(source));
    }
    queued.push_back({e, onDesktop});
}

}  // namespace

void QueueInput(const platform::InputEvent& e) { Queue(e, false); }

void QueueInputOnDesktop(const platform::InputEvent& e) { Queue(e, true); }
