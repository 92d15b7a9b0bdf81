#include "platform/player/journal.h"

#include "platform/player/script.h"
#include "platform/player/script_words.h"
#include "platform/player/session_clock.h"

#include <utility>
#include <vector>

namespace host {
namespace {

using platform::InputEvent;
using Type = InputEvent::Type;

// The longest wait the reader takes ("frames 1000000"); a longer one is written as several.
constexpr uint64_t kLongestWait = 1000000;
constexpr const char* kHeader = "# Zelph journal: replay with quorvex --script FILE\n";

// The journal's last line once it is full.
std::string FullNote() {
    return "# The session went on, but a journal holds no more than a script may (" +
           std::to_string(kMaxScriptBytes >> 20) + " MiB): it ends here.\n";
}

// Something heard for a poll before the driver's own input: a raw event of the desktop,
// or a line of the page's own (`line` set), with the place in the poll's events where
// what it made begins.
struct Heard {
    InputEvent event;
    size_t index;
    std::string line;
};

struct Line {
    std::string text;
    bool readsClock;  // what it gives may read the clock in a way that decides something
};

struct Journal {
    bool started = false;
    bool driving = false;         // the driver is in place: what the desktop hears belongs to a poll
    bool full = false;            // the journal reached the reader's limit and takes nothing more
    std::string text;
    std::vector<Heard> heard;     // since the last poll
    uint64_t polls = 0;           // polls so far; the first is poll 1
    uint64_t frame = ~uint64_t(0);  // the idle frame of the last poll
    uint64_t framePoll = 0;       // the first poll of that frame
    // Where a replay's next line starts: a poll, and its frame once that poll has come.
    uint64_t nextPoll = 1;
    uint64_t nextFrame = 0;
    bool nextFrameKnown = false;
    bool clockWritten = false;
    uint32_t clock = 0;           // the last "clock" written
    uint32_t seen = 0;            // the clock at the last poll
    uint16_t mods = 0;            // the modifiers a replay holds down after the lines written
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

std::string Point(int x, int y) {
    std::string point = " ";
    point += std::to_string(x);
    point += ' ';
    point += std::to_string(y);
    return point;
}

std::string KeyVerb(const InputEvent& e) { return e.type == Type::KeyUp ? "up " : e.repeat ? "repeat " : "down "; }

bool IsKey(const InputEvent& e) { return e.type == Type::KeyDown || e.type == Type::KeyUp; }
bool IsPointer(const InputEvent& e) {
    return e.type == Type::MouseMove || e.type == Type::ButtonDown || e.type == Type::ButtonUp || e.type == Type::Wheel ||
           e.type == Type::Pinch;
}

// F12 only saves a picture; a replay would save it again.
bool Journaled(const InputEvent& e) { return !(IsKey(e) && (e.vk & 0xFF) == VK_F12); }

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
    case Type::Pinch: return "desktop pinch " + std::to_string(e.pinch) + Point(e.x, e.y);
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
    if (IsKey(e)) return "key " + KeyVerb(e) + KeyName(e.vk & 0xFF);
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
    case Type::Pinch: return "mouse pinch " + std::to_string(e.pinch) + Point(x, y) + InWindow(*top);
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

// The modifiers a replay gives an event, `held` being those its lines hold down: a
// modifier key's own press or release changes them first, as a script's key lines do.
uint16_t ReplayMods(uint16_t held, const InputEvent& e) {
    if (!IsKey(e)) return held;
    uint16_t bit = ModifierBit(e.vk & 0xFF);
    return e.type == Type::KeyDown ? uint16_t(held | bit) : uint16_t(held & ~bit);
}

std::string ModifierNames(uint16_t mods) {
    std::string names;
    for (auto [bit, name] : {std::pair{InputEvent::Shift, "shift"}, {InputEvent::Ctrl, "ctrl"}, {InputEvent::Alt, "alt"}}) {
        if (!(mods & bit)) continue;
        if (!names.empty()) names += '+';
        names += name;
    }
    return names.empty() ? "none" : names;
}

// An event's line, after a "modifiers" line where the modifiers it came with are not
// those the replay would give it (the page's Step is Pause with Shift, and no Shift key).
void Add(std::vector<Line>& lines, const InputEvent& e, std::string line) {
    if (line.empty()) return;
    uint16_t& held = State().mods;
    if ((IsKey(e) || IsPointer(e)) && ReplayMods(held, e) != e.mods) {
        lines.push_back({"modifiers " + ModifierNames(e.mods), false});
        held = e.mods;
    }
    held = ReplayMods(held, e);
    // Only presses and timers look at the clock in a way that matters (a double-click, a
    // repeat's due time); a pointer's move, wheel or pinch never does.
    lines.push_back({std::move(line), !(e.type == Type::MouseMove || e.type == Type::Wheel || e.type == Type::Pinch)});
}

// The lines of one poll, in the order the pump gets their input: each raw event of the
// desktop before the events it made, the page's lines where they came, the events that
// did not come from the desktop in their own places.
std::vector<Line> LinesOf(const std::vector<Heard>& heard, const std::vector<InputEvent>& events) {
    std::vector<Line> lines;
    auto addHeard = [&](const Heard& h) {
        if (!h.line.empty()) return lines.push_back({h.line, true});
        Add(lines, h.event, RawLine(h.event));
    };
    size_t r = 0;
    for (size_t i = 0; i <= events.size(); ++i) {
        for (; r < heard.size() && heard[r].index <= i; ++r) addHeard(heard[r]);
        if (i < events.size() && !events[i].byDesktop) Add(lines, events[i], EventLine(events[i]));
    }
    for (; r < heard.size(); ++r) addHeard(heard[r]);
    return lines;
}

// A control of a template's dialog given the focus as the dialog gives it (an
// accessibility action does, during its poll) as the script line that gives it again;
// "" for any other window.
std::string FocusLine(HWND hwnd) {
    user::Window* control = user::Find(hwnd);
    user::Window* dialog = control ? user::Find(control->parent) : nullptr;
    auto* state = dialog ? dynamic_cast<user::dialog::DialogState*>(dialog->extra.get()) : nullptr;
    const DialogResource* resource = state ? FindDialogResource(state->templateName.c_str()) : nullptr;
    if (!resource || !resource->caption) return "";
    std::string id = std::to_string(control->id);
    for (const ControlName& name : FindControlNames(resource->name))
        if (name.id == control->id) id = name.name;
    return std::string("dialog ") + resource->caption + " focus " + id;
}

std::string WaitText(const char* command, uint64_t count) {
    std::string text;
    for (; count > kLongestWait; count -= kLongestWait) text += std::string(command) + " " + std::to_string(kLongestWait) + "\n";
    return text + command + " " + std::to_string(count) + "\n";
}

// The waits that bring a replay from where its next line starts to this poll.
std::string WaitUntil(uint64_t poll, uint64_t frame) {
    const Journal& j = State();
    if (j.nextPoll == poll) return "";
    if (frame > j.nextFrame)
        return WaitText("frames", frame - j.nextFrame) + (poll > j.framePoll ? WaitText("polls", poll - j.framePoll) : "");
    return WaitText("polls", poll - j.nextPoll);
}

// The lines of a poll go in whole, or, once the journal would pass the reader's limit,
// nothing more does.
bool Append(const std::string& lines) {
    Journal& j = State();
    if (j.full) return false;
    size_t room = kMaxScriptBytes - std::string_view(kHeader).size() - FullNote().size();
    // Room is kept for the waits the end of the journal adds.
    if (j.text.size() + lines.size() + 2 * WaitText("frames", kLongestWait).size() > room) {
        j.full = true;
        return false;
    }
    j.text += lines;
    return true;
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
        bool waiting = user::TimersWaiting();
        HWND focus = GetFocus();
        if (inner_) inner_->poll(out);
        std::vector<Line> lines = LinesOf(j.heard, out);
        j.heard.clear();
        // A focus given during the poll goes before the input of that poll.
        if (GetFocus() != focus)
            if (std::string line = FocusLine(GetFocus()); !line.empty()) lines.insert(lines.begin(), Line{line, false});
        // While a timer waits, the clock decides whether it is due: each frame's, and one a
        // script's "clock" line set on a later poll of the frame.
        uint32_t now = SessionTime();
        bool readsClock = waiting && (newFrame || now != j.seen);
        j.seen = now;
        for (const Line& line : lines) readsClock = readsClock || line.readsClock;
        bool writeClock = readsClock && !(j.clockWritten && now == j.clock);
        // A frame with nothing but a waiting timer needs a line only when the clock moved.
        if (lines.empty() && !writeClock) return;
        std::string text = WaitUntil(poll, frame);
        if (writeClock) text += "clock " + std::to_string(now) + "\n";
        for (size_t i = 0; i < lines.size(); ++i) text += (i ? "and " : "") + lines[i].text + "\n";
        if (!Append(text)) return;
        if (writeClock) {
            j.clock = now;
            j.clockWritten = true;
        }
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
        if (journal.driving) return journal.heard.push_back({e, index, ""});
        if (std::string line = RawLine(e); !line.empty()) Append(line + "\n");
    });
}

bool JournalStarted() { return State().started; }

std::unique_ptr<user::InputDriver> JournalInput(std::unique_ptr<user::InputDriver> inner) {
    State().driving = true;
    return std::make_unique<JournalDriver>(std::move(inner));
}

void JournalPageLine(const std::string& line, size_t index) {
    Journal& j = State();
    if (j.started && j.driving) j.heard.push_back({{}, index, line});
}

std::string JournalText() {
    const Journal& j = State();
    std::string text = kHeader + j.text;
    if (j.full) return text + FullNote();
    uint64_t now = user::IdleFrames();
    if (j.nextFrameKnown && now > j.nextFrame) text += WaitText("frames", now - j.nextFrame);
    return text;
}

bool JournalFull() { return State().full; }

}  // namespace host
