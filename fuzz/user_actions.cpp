// The whole program, headless, driven by decoded user actions. Each input runs in a
// child process started from the fuzzer's own state, in which the program has never
// run: WinMain starts it, the actions go in as desktop input through the pump, and after
// the last action the main window is asked to close, which ends WinMain.
#include "fuzz/child_process.h"
#include "fuzz/entries.h"
#include "fuzz/program_invariants.h"
#include "fuzz/user_actions.h"

#include "platform/observe.h"
#include "shell/open_dialogs.h"
#include "shell/shell.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>

namespace fuzz {
namespace {

using Event = platform::InputEvent;

// Exit statuses of the child besides WinMain's own.
constexpr int kInvariantBroken = 70;
constexpr int kNoEnd = 71;
constexpr int kTooMuchMemory = 72;

// The window must be gone this many polls after it was asked to close.
constexpr int kPollsToClose = 1000;
// The program's resident memory may grow by this much over a run (the largest window
// surface and its off-screen copy are 64 MiB each).
constexpr long kMaxGrowthKiB = 1024 * 1024;

// The virtual clock: an idle frame of the program takes kTicksPerFrame and a wait of the
// idle desktop as long as it asks for; handling messages takes no time. So timers come
// due only while the program is idle, however much work a timer's message makes (a held
// rows arrow that resizes the mesh), and a `frames` action always ends.
DWORD ticks = 0;
constexpr DWORD kTicksPerFrame = 20;
// A held press lasts `count` steps of this many milliseconds, so that arrows repeat a
// few times (the first repeat comes after 200 ms, the next every 50 ms).
constexpr DWORD kHoldStepTicks = 60;

// The headless desktop whose idle waits let the virtual clock run on.
class VirtualClockDesktop : public platform::HeadlessBackend {
public:
    void idle(int milliseconds) override { ticks += DWORD(std::max(milliseconds, 0)); }
};

long ResidentKiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

const char* MenuTitle(MenuChoice m) {
    switch (m) {
    case MenuChoice::Run: return "Run";
    case MenuChoice::Display: return "Display";
    case MenuChoice::Physics: return "Physics";
    case MenuChoice::About: return "About";
    case MenuChoice::Help: return "Help";
    default: return "Options";
    }
}

class ActionDriver : public user::InputDriver {
public:
    ActionDriver(std::vector<UserAction> actions, size_t liveBefore)
        : actions_(std::move(actions)), liveBefore_(liveBefore) {}

    void poll(std::vector<Event>& out) override {
        // The frames drawn since the last poll let the clock run on.
        ticks += kTicksPerFrame * DWORD(user::IdleFrames() - framesSeen_);
        framesSeen_ = user::IdleFrames();
        Check();
        if (closing_) {
            if (++pollsSinceClose_ > kPollsToClose) Fail(kNoEnd, "the program did not end after its window was asked to close");
            return;
        }
        while (next_ < actions_.size()) {
            if (!perform(actions_[next_], out)) return;
            ++next_;
            stage_ = 0;
            if (!out.empty()) return;
        }
        closing_ = true;
        if (user::Window* main = user::Find(user::MainWindow())) out.push_back(WindowEvent(*main, Event::Type::CloseRequest));
    }

private:
    [[noreturn]] void Fail(int status, const std::string& what) const {
        std::fprintf(stderr, "after action %zu of %zu: %s\n", next_, actions_.size(), what.c_str());
        std::fflush(stderr);
        _exit(status);
    }

    void Check() const {
        if (std::string broken = BrokenInvariant(liveBefore_); !broken.empty()) Fail(kInvariantBroken, broken);
    }

    static Event WindowEvent(const user::Window& top, Event::Type type) {
        Event e;
        e.type = type;
        e.window = top.top->backendId;
        return e;
    }

    // A point of the 256 x 256 grid laid over the surface and a margin around it.
    static Event PointerEvent(const user::Window& top, Event::Type type, int gx, int gy) {
        Event e = WindowEvent(top, type);
        e.x = gx * (top.top->surface.width + 64) / 256 - 32;
        e.y = gy * (top.top->surface.height + 64) / 256 - 32;
        return e;
    }

    // The shown desktop windows: the main window, the dialogs, the help viewer.
    static user::Window* ShownTopLevel(int index) {
        std::vector<user::Window*> shown;
        for (HWND h : user::TopLevelWindows())
            if (user::Window* w = user::Find(h); w && w->visible) shown.push_back(w);
        return shown.empty() ? nullptr : shown[size_t(index) % shown.size()];
    }

    // A pointer event at a point of a control's client area.
    static Event ControlEvent(user::Window& control, Event::Type type, int x, int y) {
        gdi::Rect client = user::ClientInSurface(control);
        Event e = WindowEvent(user::TopLevelOf(control), type);
        e.x = client.left + x;
        e.y = client.top + y;
        e.button = 1;
        return e;
    }

    // The control a gesture goes to: one of an open dialog's, counted in tab order.
    static user::Window* DialogControl(int dialog, int index) {
        const int16_t exists[] = {bDisplayDialogExists, bPhysicsDialogExists, bAboutDialogExists};
        const HWND handles[] = {hDisplayDlg, hPhysicsDlg, hAboutDlg};
        user::Window* dlg = exists[dialog] ? user::Find(handles[dialog]) : nullptr;
        if (!dlg || dlg->children.empty()) return nullptr;
        return user::Find(dlg->children[size_t(index) % dlg->children.size()]);
    }

    // The left button, left down by a Button action, is let go in a poll of its own before
    // a gesture on a control presses it, so that the gesture is the press its checks
    // assume. (Another button held keeps the capture, as it would, and the check is left out.)
    bool releaseLeftButton(std::vector<Event>& out) {
        if (!(held_ & 1 << 1)) return false;
        held_ &= ~(1 << 1);
        // Over the client area of the window holding the capture (or the main window), clear
        // of any menu bar.
        user::Window* over = user::Find(GetCapture());
        if (!over) over = user::Find(user::MainWindow());
        if (!over) return true;
        user::Window& top = user::TopLevelOf(*over);
        gdi::Rect client = user::ClientInSurface(top);
        Event e = WindowEvent(top, Event::Type::ButtonUp);
        e.x = client.left;
        e.y = client.top;
        e.button = 1;
        out.push_back(e);
        return true;
    }

    // Whether a press at a point of a control's client area goes to that control: no
    // button holds the capture, no menu is in use, and the point is on the control as its
    // dialog is shown now (a dialog the desktop shrank may show none of it).
    static bool PressReaches(user::Window& control, int x, int y) {
        if (GetCapture() || user::ActiveMenuWindow() || !control.enabled) return false;
        user::Window& top = user::TopLevelOf(control);
        gdi::Rect client = user::ClientInSurface(control), topClient = user::ClientInSurface(top);
        int sx = client.left + x, sy = client.top + y;
        if (!top.top->surface.bounds().contains(sx, sy) || !topClient.contains(sx, sy)) return false;
        return &user::ChildAt(top, sx - topClient.left, sy - topClient.top) == &control;
    }

    bool gesture(const UserAction& act, std::vector<Event>& out) {
        user::Window* control = DialogControl(act.dialog, act.control);
        if (!control) return true;
        if (stage_ == 0 && releaseLeftButton(out)) return false;
        gdi::Rect r = control->rect;
        auto bar = user::controls::ViewOfScrollBar(control->handle);
        if (!bar || act.gesture == UserAction::Gesture::Click) {
            out.push_back(ControlEvent(*control, Event::Type::MouseMove, r.width() / 2, r.height() / 2));
            out.push_back(ControlEvent(*control, Event::Type::ButtonDown, r.width() / 2, r.height() / 2));
            out.push_back(ControlEvent(*control, Event::Type::ButtonUp, r.width() / 2, r.height() / 2));
            return true;
        }
        const auto& g = bar->geometry;
        if (act.gesture == UserAction::Gesture::Drag) {
            int fromX, fromY, toX, toY;
            g.pointAlong(g.thumbStart(bar->pos) + g.thumbLength() / 2, fromX, fromY);
            g.pointAlong(g.trackStart() + act.x * (g.trackEnd() - g.trackStart()) / 256, toX, toY);
            if (act.down) toY += 200;
            out.push_back(ControlEvent(*control, Event::Type::MouseMove, fromX, fromY));
            out.push_back(ControlEvent(*control, Event::Type::ButtonDown, fromX, fromY));
            out.push_back(ControlEvent(*control, Event::Type::MouseMove, toX, toY));
            out.push_back(ControlEvent(*control, Event::Type::ButtonUp, toX, toY));
            return true;
        }
        // Hold: press, let the polls (and with them the repeat timer) go by, release.
        using user::controls::ScrollPart;
        const ScrollPart parts[] = {ScrollPart::LineUp, ScrollPart::PageUp, ScrollPart::Thumb, ScrollPart::PageDown,
                                    ScrollPart::LineDown};
        gdi::Rect part = g.partRect(parts[act.part], bar->pos);
        int x = (part.left + part.right) / 2, y = (part.top + part.bottom) / 2;
        if (stage_ == 0) {
            stage_ = 1;
            holdUntil_ = ticks + DWORD(act.count) * kHoldStepTicks;
            // The press sends the part's code at once; its first repeat comes 200 ms later,
            // and no poll is that far from the next: by the next poll the value has moved by
            // exactly one step.
            holdBefore_ = g.partAt(x, y, bar->pos) == parts[act.part] && PressReaches(*control, x, y)
                              ? BarValue(control->handle)
                              : std::nullopt;
            out.push_back(ControlEvent(*control, Event::Type::MouseMove, x, y));
            out.push_back(ControlEvent(*control, Event::Type::ButtonDown, x, y));
            return false;
        }
        if (stage_ == 1 && holdBefore_)
            if (std::optional<int> after = BarValue(control->handle))
                if (std::string wrong = WrongStep(control->handle, act.part, *holdBefore_, *after); !wrong.empty())
                    Fail(kInvariantBroken, wrong);
        ++stage_;
        if (ticks < holdUntil_) return false;
        out.push_back(ControlEvent(*control, Event::Type::ButtonUp, x, y));
        return true;
    }

    void click(const user::Window& top, const gdi::Rect& r, std::vector<Event>& out) {
        Event e = WindowEvent(top, Event::Type::MouseMove);
        e.x = (r.left + r.right) / 2;
        e.y = (r.top + r.bottom) / 2;
        out.push_back(e);
        e.type = Event::Type::ButtonDown;
        e.button = 1;
        out.push_back(e);
        e.type = Event::Type::ButtonUp;
        out.push_back(e);
    }

    void key(Event::Type type, uint16_t vk, std::vector<Event>& out) {
        user::Window* target = user::Find(GetFocus());
        if (!target) target = user::Find(user::MainWindow());
        if (!target) return;
        uint16_t bit = vk == VK_MENU ? Event::Alt : vk == VK_SHIFT ? Event::Shift : 0;
        if (type == Event::Type::KeyDown) mods_ |= bit;
        else mods_ &= uint16_t(~bit);
        Event e = WindowEvent(user::TopLevelOf(*target), type);
        e.vk = vk;
        e.mods = mods_;
        out.push_back(e);
    }

    // True when the action is done; false when it needs another poll.
    bool perform(const UserAction& act, std::vector<Event>& out) {
        user::Window* main = user::Find(user::MainWindow());
        if (!main) return true;
        switch (act.kind) {
        case UserAction::Kind::Menu: return menu(*main, act.menu, out);
        case UserAction::Kind::Frames:
            if (stage_++ == 0) mark_ = user::IdleFrames() + uint64_t(act.count);
            return user::IdleFrames() >= mark_;
        case UserAction::Kind::Button:
        case UserAction::Kind::Move:
        case UserAction::Kind::Wheel: {
            user::Window* top = ShownTopLevel(act.window);
            if (!top) return true;
            out.push_back(PointerEvent(*top, Event::Type::MouseMove, act.x, act.y));
            if (act.kind == UserAction::Kind::Button) {
                held_ = act.down ? held_ | 1 << act.button : held_ & ~(1 << act.button);
                out.push_back(PointerEvent(*top, act.down ? Event::Type::ButtonDown : Event::Type::ButtonUp, act.x, act.y));
                out.back().button = act.button;
            } else if (act.kind == UserAction::Kind::Wheel) {
                out.push_back(PointerEvent(*top, Event::Type::Wheel, act.x, act.y));
                out.back().wheel = act.notches;
            }
            return true;
        }
        case UserAction::Kind::Control: return gesture(act, out);
        case UserAction::Kind::Key:
            if (!act.press) {
                key(act.down ? Event::Type::KeyDown : Event::Type::KeyUp, act.vk, out);
                return true;
            }
            if (act.alt) key(Event::Type::KeyDown, VK_MENU, out);
            if (act.shift) key(Event::Type::KeyDown, VK_SHIFT, out);
            key(Event::Type::KeyDown, act.vk, out);
            key(Event::Type::KeyUp, act.vk, out);
            if (act.shift) key(Event::Type::KeyUp, VK_SHIFT, out);
            if (act.alt) key(Event::Type::KeyUp, VK_MENU, out);
            return true;
        case UserAction::Kind::Resize:
        case UserAction::Kind::ResizeOther: {
            user::Window* top = act.kind == UserAction::Kind::Resize ? main : ShownTopLevel(act.window);
            if (!top) return true;
            platform::CurrentBackend().resize(top->top->backendId, act.x, act.y);
            Event e = WindowEvent(*top, Event::Type::Resized);
            e.width = act.x;
            e.height = act.y;
            out.push_back(e);
            return true;
        }
        case UserAction::Kind::Focus:
            out.push_back(WindowEvent(*main, act.down ? Event::Type::FocusGained : Event::Type::FocusLost));
            return true;
        case UserAction::Kind::Count: break;
        }
        return true;
    }

    // A bar item, then (for the model) the item of the popup once it is open. An item the
    // window is too small to show is not there to click, and the action does nothing.
    bool menu(user::Window& main, MenuChoice choice, std::vector<Event>& out) {
        bool popup = choice == MenuChoice::Tolvane || choice == MenuChoice::Original;
        if (stage_ == 0) {
            stage_ = 1;
            auto item = user::BarItemRect(main, MenuTitle(choice));
            if (!item) return true;
            click(main, *item, out);
            return !popup;
        }
        auto item = user::PopupItemRect(main, choice == MenuChoice::Tolvane ? "Tolvane" : "Original");
        if (item) click(main, *item, out);
        return true;
    }

    std::vector<UserAction> actions_;
    size_t liveBefore_;
    size_t next_ = 0;
    int stage_ = 0;
    uint64_t mark_ = 0;
    uint16_t mods_ = 0;
    std::optional<int> holdBefore_;  // the value of a held bar before the press
    DWORD holdUntil_ = 0;            // when the held press is let go
    int held_ = 0;                   // bit b: button b went down in a Button action and not up
    uint64_t framesSeen_ = 0;
    bool closing_ = false;
    int pollsSinceClose_ = 0;
};

int RunProgram(std::vector<UserAction> actions) {
    long residentBefore = ResidentKiB();
    platform::SetBackend(std::make_unique<VirtualClockDesktop>());
    user::SetTickSource([] { return ticks; });
    size_t liveBefore = gdi::LiveObjectCount();
    user::SetInputDriver(std::make_unique<ActionDriver>(std::move(actions), liveBefore));
    WatchFrames();
    int status = WinMain(1, 0, const_cast<LPSTR>(""), SW_SHOWNORMAL);
    StopWatchingFrames();
    if (size_t live = gdi::LiveObjectCount(); live != liveBefore) {
        std::fprintf(stderr, "%zu GDI objects are still alive after the program ended\n", live - liveBefore);
        return kInvariantBroken;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    if (usage.ru_maxrss - residentBefore > kMaxGrowthKiB) {
        std::fprintf(stderr, "the program's resident memory grew by %ld MiB\n", (usage.ru_maxrss - residentBefore) / 1024);
        return kTooMuchMemory;
    }
    return status;
}

}  // namespace

std::string RunUserActions(const uint8_t* data, size_t size) {
    std::vector<UserAction> actions = DecodeUserActions(data, size);
    ChildOutcome outcome = RunInChild([&] { return RunProgram(std::move(actions)); });
    switch (outcome.exited ? outcome.status : -1) {
    case kInvariantBroken: return "an invariant of the program's state broke (the message above says which)";
    case kNoEnd: return "the program did not end after its window was asked to close";
    case kTooMuchMemory: return "the program took too much memory (the message above says how much)";
    default: return outcome.failure();
    }
}

}  // namespace fuzz
