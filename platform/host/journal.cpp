#include "platform/host/journal.h"

#include "platform/host/script.h"
#include "platform/host/session_clock.h"

#include <utility>
#include <vector>

namespace host {
namespace {

using platform::InputEvent;
using Type = InputEvent::Type;

struct Raw {
    InputEvent event;
    size_t index;  // where in the poll's events the desktop's events for it begin
};

struct Journal {
    bool started = false;
    bool driving = false;         // the driver is in place: what the desktop hears belongs to a poll
    std::string text;
    std::vector<Raw> raw;         // heard from the desktop since the last poll
    uint64_t polls = 0;           // polls so far; the first is poll 1
    uint64_t frame = ~uint64_t(0);  // the idle frame of the last poll
    uint64_t framePoll = 0;       // the first poll of that frame
    // Where a replay's next line starts: a poll, and its frame once that poll has come.
    uint64_t nextPoll = 1;
    uint64_t nextFrame = 0;
    bool nextFrameKnown = false;
    bool clockWritten = false;
    uint32_t clock = 0;           // the last "clock" written
};

Journal& State() {
    static Journal journal;
    return journal;
}

const char* ButtonName(int button) {
    switch (button) {
    case 1: return "left";
    case 2: return "middle";
    case 3: return "right";
    default: return nullptr;
    }
}

std::string Point(int x, int y) { return " " + std::to_string(x) + " " + std::to_string(y); }

std::string KeyVerb(const InputEvent& e) { return e.type == Type::KeyUp ? "up " : e.repeat ? "repeat " : "down "; }

// F12 only saves a picture; a replay would save it again.
bool Journaled(const InputEvent& e) {
    return !((e.type == Type::KeyDown || e.type == Type::KeyUp) && (e.vk & 0xFF) == VK_F12);
}

// A raw event of the desktop as the script line that gives it again; "" for none.
std::string RawLine(const InputEvent& e) {
    if (!Journaled(e)) return "";
    switch (e.type) {
    case Type::MouseMove: return "desktop mouse move" + Point(e.x, e.y);
    case Type::ButtonDown:
    case Type::ButtonUp:
        if (!ButtonName(e.button)) return "";
        return std::string("desktop mouse ") + (e.type == Type::ButtonDown ? "down " : "up ") + ButtonName(e.button) +
               Point(e.x, e.y);
    case Type::Wheel: return "desktop wheel " + std::to_string(e.wheel) + Point(e.x, e.y);
    case Type::KeyDown:
    case Type::KeyUp: return "desktop key " + KeyVerb(e) + KeyName(e.vk & 0xFF);
    case Type::Resized:
        if (e.window == 0) return "desktop screen" + Point(e.width, e.height);
        return "";
    case Type::FocusLost: return "focus lost";
    default: return "";
    }
}

std::string InWindow(const user::Window& top) {
    std::string name = NameOfWindow(top.handle);
    return name.empty() ? "" : " in " + name;
}

// An event for the layer as the script line that gives it again; "" for none.
std::string EventLine(const InputEvent& e) {
    if (!Journaled(e)) return "";
    if (e.type == Type::KeyDown || e.type == Type::KeyUp) return "key " + KeyVerb(e) + KeyName(e.vk & 0xFF);
    if (e.type == Type::Quit) return "close";
    user::Window* top = user::FindByBackendId(e.window);
    if (!top || !top->top) return "";
    gdi::Rect client = user::ClientInSurface(*top);
    int x = e.x - client.left, y = e.y - client.top;
    switch (e.type) {
    case Type::MouseMove: return "mouse move" + Point(x, y) + InWindow(*top);
    case Type::ButtonDown:
    case Type::ButtonUp:
        if (!ButtonName(e.button)) return "";
        return std::string("mouse ") + (e.type == Type::ButtonDown ? "down " : "up ") + ButtonName(e.button) +
               Point(x, y) + InWindow(*top);
    case Type::Wheel: return "mouse wheel " + std::to_string(e.wheel) + Point(x, y) + InWindow(*top);
    case Type::CloseRequest: return "close" + InWindow(*top);
    case Type::FocusGained: return "focus gained" + InWindow(*top);
    case Type::FocusLost: return "focus lost" + InWindow(*top);
    case Type::Resized: {
        int clientHeight = e.height - user::MenuBarHeight(top->top->menu, e.width);
        if (e.width < 1 || clientHeight < 1) return "";
        return "resize" + Point(e.width, clientHeight) + InWindow(*top);
    }
    default: return "";  // Exposed: the desktop only asks to be shown the pixels again
    }
}

// The lines of one poll, in the order the pump gets their input: each raw event of the
// desktop before the events it made, the events that did not come from the desktop in
// their own places.
std::vector<std::string> LinesOf(const std::vector<Raw>& raw, const std::vector<InputEvent>& events) {
    std::vector<std::string> lines;
    auto add = [&](std::string line) {
        if (!line.empty()) lines.push_back(std::move(line));
    };
    size_t r = 0;
    for (size_t i = 0; i <= events.size(); ++i) {
        for (; r < raw.size() && raw[r].index <= i; ++r) add(RawLine(raw[r].event));
        if (i < events.size() && !events[i].byDesktop) add(EventLine(events[i]));
    }
    for (; r < raw.size(); ++r) add(RawLine(raw[r].event));
    return lines;
}

void Write(const std::string& line) { State().text += line + "\n"; }

// The waits that bring a replay from where its next line starts to this poll.
void WaitUntil(uint64_t poll, uint64_t frame) {
    Journal& j = State();
    if (j.nextPoll == poll) return;
    if (frame > j.nextFrame) {
        Write("frames " + std::to_string(frame - j.nextFrame));
        if (poll > j.framePoll) Write("polls " + std::to_string(poll - j.framePoll));
    } else {
        Write("polls " + std::to_string(poll - j.nextPoll));
    }
}

void WriteClock() {
    Journal& j = State();
    uint32_t now = SessionTime();
    if (j.clockWritten && now == j.clock) return;
    Write("clock " + std::to_string(now));
    j.clock = now;
    j.clockWritten = true;
}

class JournalDriver : public user::InputDriver {
public:
    explicit JournalDriver(std::unique_ptr<user::InputDriver> inner) : inner_(std::move(inner)) {}
    // The journal writes down what comes; only its source may need the time to pass.
    bool needsTime() const override { return inner_ && inner_->needsTime(); }

    void poll(std::vector<InputEvent>& out) override {
        Journal& j = State();
        uint64_t poll = ++j.polls, frame = user::IdleFrames();
        bool newFrame = frame != j.frame;
        if (newFrame) {
            j.frame = frame;
            j.framePoll = poll;
        }
        if (j.nextPoll == poll) {
            j.nextFrame = frame;
            j.nextFrameKnown = true;
        }
        // While a timer waits, each frame's clock decides whether it is due.
        bool timed = newFrame && user::TimersWaiting();
        if (inner_) inner_->poll(out);
        std::vector<std::string> lines = LinesOf(j.raw, out);
        j.raw.clear();
        // A frame with nothing but a waiting timer needs a line only when the clock moved.
        if (lines.empty() && (!timed || (j.clockWritten && SessionTime() == j.clock))) return;
        WaitUntil(poll, frame);
        WriteClock();
        for (size_t i = 0; i < lines.size(); ++i) Write((i ? "and " : "") + lines[i]);
        j.nextPoll = lines.empty() ? poll : poll + 1;
        j.nextFrame = frame;
        j.nextFrameKnown = lines.empty();
    }

private:
    std::unique_ptr<user::InputDriver> inner_;
};

}  // namespace

void StartJournal() {
    Journal& j = State();
    if (j.started) return;
    j.started = true;
    UseSessionClock();
    // What the desktop hears before the first poll (its first screen size) opens the journal.
    desktop::SetRawInputObserver([](const InputEvent& e, size_t index) {
        Journal& journal = State();
        if (journal.driving) return journal.raw.push_back({e, index});
        if (std::string line = RawLine(e); !line.empty()) Write(line);
    });
}

bool JournalStarted() { return State().started; }

std::unique_ptr<user::InputDriver> JournalInput(std::unique_ptr<user::InputDriver> inner) {
    State().driving = true;
    return std::make_unique<JournalDriver>(std::move(inner));
}

std::string JournalText() {
    const Journal& j = State();
    std::string text = "# Zelph journal: replay with quorvex --script FILE\n" + j.text;
    uint64_t now = user::IdleFrames();
    if (j.nextFrameKnown && now > j.nextFrame) text += "frames " + std::to_string(now - j.nextFrame) + "\n";
    return text;
}

}  // namespace host
