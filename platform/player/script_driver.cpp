// Running a script: the pump asks the driver for input each time it polls; the driver
// runs the next step, and once a step has sent input it waits for the following poll,
// so that the program has handled every message of one line before the next begins.
// A stranger's script saves nothing; the page's Cancel ends a script where it is.
#include "platform/player/script.h"

#include "platform/player/player.h"
#include "platform/player/script_words.h"
#include "platform/player/session_clock.h"
#include "platform/observe.h"

#include <algorithm>
#include <cstdio>

namespace host {
namespace {

constexpr const char* kSavesNothing =
    "this scene came from a shared address, which saves nothing on this machine: its pictures "
    "(screenshot lines and F12) are left out";

// While a line waits, its progress is told every this many polls (and at the first).
constexpr uint64_t kProgressPolls = 256;

class ScriptDriver;
ScriptDriver* running = nullptr;  // the driver EndScript ends

class ScriptDriver : public user::InputDriver {
public:
    explicit ScriptDriver(Script script) : script_(std::move(script)) {
        for (const ScriptStep& step : script_.steps) waits_ += step.waits;
        waitsAfter_ = waits_;
        comeUp();
        running = this;
    }
    ~ScriptDriver() override {
        if (running == this) running = nullptr;
    }

    void poll(std::vector<platform::InputEvent>& out) override {
        run_.out = &out;
        ++run_.polls;
        size_t first = next_, own = out.size();
        if (ended_) next_ = script_.steps.size();
        while (next_ < script_.steps.size()) {
            const ScriptStep& step = script_.steps[next_];
            run_.where = ScriptPlace(script_.path, step.line);
            run_.sent = false;
            if (script_.untrusted && !step.output.empty())
                refuse();
            else if (!step.action(run_))
                break;
            ++next_;
            comeUp();
            if (run_.sent && !(next_ < script_.steps.size() && script_.steps[next_].joins)) break;
        }
        if (script_.untrusted) dropSavingKeys(out, own);
        size_t total = script_.steps.size();
        bool waiting = next_ < total && run_.polls % kProgressPolls == 1;
        if (script_.progress && (next_ != first || waiting))
            script_.progress({next_, total, next_ < total ? waitsAfter_ + run_.waitsLeft : 0, waits_});
        // After the last line the clock follows the real time again.
        if (next_ == total && next_ != first) ReleaseSessionTime();
        if (next_ == total && out.empty() && !closed_ && script_.closeAtEnd) CloseMainWindow();
        run_.out = nullptr;
    }
    bool needsTime() const override { return next_ < script_.steps.size() || (script_.closeAtEnd && !closed_); }

    void end() { ended_ = true; }

private:
    // F12 saves a picture: it is taken out of the keys a stranger's script sent in this poll.
    void dropSavingKeys(std::vector<platform::InputEvent>& out, size_t own) {
        auto saving = [](const platform::InputEvent& e) {
            using Type = platform::InputEvent::Type;
            return (e.type == Type::KeyDown || e.type == Type::KeyUp) && e.vk == VK_F12;
        };
        auto kept = std::remove_if(out.begin() + std::ptrdiff_t(own), out.end(), saving);
        if (kept == out.end()) return;
        out.erase(kept, out.end());
        refuse();
    }
    // Said once for the whole script, at the first line refused.
    void refuse() {
        if (refused_) return;
        refused_ = true;
        std::fprintf(stderr, "quorvex: %s: %s\n", run_.where.c_str(), kSavesNothing);
    }
    // The line next_ starts afresh, with its whole wait ahead.
    void comeUp() {
        run_.stage = 0;
        run_.mark = 0;
        run_.waitsLeft = next_ < script_.steps.size() ? script_.steps[next_].waits : 0;
        waitsAfter_ -= run_.waitsLeft;
    }

    void CloseMainWindow() {
        closed_ = true;
        if (user::Window* main = user::Find(run_.mainWindow())) {
            platform::InputEvent e;
            e.type = platform::InputEvent::Type::CloseRequest;
            e.window = main->top->backendId;
            run_.send(e);
        }
    }

    Script script_;
    size_t next_ = 0;
    uint64_t waits_ = 0;       // the idle frames and polls all lines wait for
    uint64_t waitsAfter_ = 0;  // those of the lines after next_
    bool closed_ = false;
    bool ended_ = false;
    bool refused_ = false;
    ScriptRun run_;
};

}  // namespace

void ScriptRun::send(platform::InputEvent e) {
    sent = true;
    e.mods = mods;
    if (out) out->push_back(e);
}

void ScriptRun::mouse(HWND hwnd, platform::InputEvent::Type type, int x, int y, int button, int wheel, int pinch) {
    user::Window* w = user::Find(hwnd);
    if (!w) fail("the window the pointer should go to is not open");
    gdi::Rect client = user::ClientInSurface(*w);
    platform::InputEvent e;
    e.type = type;
    e.window = user::TopLevelOf(*w).top->backendId;
    e.x = client.left + x;
    e.y = client.top + y;
    e.button = button;
    e.wheel = wheel;
    e.pinch = pinch;
    send(e);
}

void ScriptRun::key(platform::InputEvent::Type type, uint16_t vk, bool repeat) {
    // Keys go to the desktop window that has the keyboard focus, as a person's typing does.
    user::Window* target = user::Find(GetFocus());
    if (!target) target = user::Find(mainWindow());
    if (!target) fail("no window is open to take the key");
    platform::InputEvent e;
    e.type = type;
    e.window = user::TopLevelOf(*target).top->backendId;
    e.vk = vk;
    e.repeat = repeat;
    if (type == platform::InputEvent::Type::KeyDown) mods |= ModifierBit(vk);
    else mods &= ~ModifierBit(vk);
    // On the layer's own desktop the keys go through it, as typed keys do: Alt+Space and
    // Alt+F4 are its own, and keys go to its active window.
    if (desktop::Desktop* d = platform::CurrentBackend().desktop(); d && out) {
        sent = true;
        e.mods = mods;
        return d->input(e, *out);
    }
    send(e);
}

HWND ScriptRun::mainWindow() const { return user::MainWindow(); }

uint64_t ScriptRun::idleFrames() const { return user::IdleFrames(); }

void ScriptRun::fail(const std::string& message) const { EndRunAfterFailure(where + ": " + message); }

void RunScript(Script script) { user::SetInputDriver(ScriptInput(std::move(script))); }

std::unique_ptr<user::InputDriver> ScriptInput(Script script) {
    return std::make_unique<ScriptDriver>(std::move(script));
}

void EndScript() {
    if (running) running->end();
}

}  // namespace host
