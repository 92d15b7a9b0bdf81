#include "tests/support/queued_input.h"

#include <deque>

namespace {

std::deque<platform::InputEvent> queued;
bool installed = false;

// Hands out everything queued since the last poll, then asks the source it was put in
// front of (a script's, when a step of a program run queues input).
class QueuedInput : public user::InputDriver {
public:
    QueuedInput() { installed = true; }
    ~QueuedInput() override { installed = false; }

    void poll(std::vector<platform::InputEvent>& out) override {
        out.insert(out.end(), queued.begin(), queued.end());
        queued.clear();
        if (next) next->poll(out);
    }

    std::unique_ptr<user::InputDriver> next;
};

}  // namespace

void QueueInput(const platform::InputEvent& e) {
    if (!installed) {
        auto source = std::make_unique<QueuedInput>();
        QueuedInput& front = *source;
        front.next = user::SetInputDriver(std::move(source));
    }
    queued.push_back(e);
}
