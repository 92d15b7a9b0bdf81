#include "platform/player/zoom.h"

#include "platform/player/journal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <optional>
#include <utility>

namespace host {
namespace {

using platform::InputEvent;
using Type = InputEvent::Type;

// The program's buttons: the left one zooms out, the right one in.
constexpr int kOutButton = 1, kInButton = 3;
// A notch zooms in by a quarter (and out by as much back).
constexpr double kNotch = 1.25;

struct Zoom {
    std::deque<ZoomRequest> requests;
    std::optional<int> target;     // where the program's zoom is steered; none: left alone
    std::optional<int> pinchBase;  // what a pinch scales: the target (or zoom) as it began
    int held = 0;                  // the program's button the player holds, 0 for none
    platform::WindowId window = 0; // where it holds it: the main window's surface
    int x = 0, y = 0;
    int userButtons = 0;           // the buttons the user holds (1 << button)
    uint64_t frames = 0;           // frames the program could draw, by ZoomFrameGone
    uint64_t framesSeen = 0;       // ... and the program's zoom, at the last poll
    int zoomSeen = 0;
    int toldZoom = -1, toldTarget = -1;
};

Zoom& State() {
    static Zoom zoom;
    return zoom;
}

user::Window* MainWindow() {
    user::Window* main = user::Find(user::MainWindow());
    return main && main->top ? main : nullptr;
}

// The wheel and pinches over the main window's picture are the player's, unless another
// window holds the mouse.
bool OverPicture(const user::Window& main, const InputEvent& e) {
    if (e.type != Type::Wheel && e.type != Type::Pinch) return false;
    HWND capture = GetCapture();
    return e.window == main.top->backendId && main.enabled && (!capture || capture == main.handle) &&
           user::ClientInSurface(main).contains(e.x, e.y);
}

// The user's keys, buttons and focus take over from the player: its button is let go
// first, so that the program hears theirs as it would have without it.
bool TakesOver(const InputEvent& e) {
    switch (e.type) {
    case Type::ButtonDown:
    case Type::ButtonUp:
    case Type::KeyDown:
    case Type::KeyUp:
    case Type::FocusLost: return true;
    default: return false;
    }
}

void NoteUserButtons(const InputEvent& e) {
    Zoom& z = State();
    if (e.type == Type::ButtonDown) z.userButtons |= 1 << e.button;
    if (e.type == Type::ButtonUp) z.userButtons &= ~(1 << e.button);
    if (e.type == Type::FocusLost) z.userButtons = 0;
}

InputEvent Button(Type type, int button) {
    const Zoom& z = State();
    InputEvent e;
    e.type = type;
    e.window = z.window;
    e.x = z.x;
    e.y = z.y;
    e.button = button;
    return e;
}

void Aim(long zoom, const ProgramState& program) {
    State().target = int(std::clamp<long>(zoom, 1, program.zoomMost));
}

int From(const ProgramState& program) { return State().target.value_or(program.zoom); }

// A notch of the wheel, or fingers apart or together by a share of their first distance.
void AimBy(const InputEvent& e, const ProgramState& program) {
    Zoom& z = State();
    if (!program.running || z.userButtons) return;
    z.x = e.x;
    z.y = e.y;
    if (e.type == Type::Wheel) return Aim(ZoomNotches(From(program), e.wheel, program.zoomMost), program);
    if (e.pinch == 0 || !z.pinchBase) z.pinchBase = From(program);
    if (e.pinch) Aim(std::lround(*z.pinchBase * (e.pinch / 1000.0)), program);
}

// A control's request presses where the pointer is (Steer takes the picture's centre
// when the pointer is elsewhere).
void AimAsked(const ZoomRequest& r, user::Window& main, const ProgramState& program) {
    Zoom& z = State();
    if (!program.running || z.userButtons) return;
    gdi::Rect client = user::ClientInSurface(main);
    POINT at;
    GetCursorPos(&at);
    ScreenToClient(main.handle, &at);
    z.x = client.left + at.x;
    z.y = client.top + at.y;
    Aim(r.kind == ZoomRequest::Kind::To ? r.value : ZoomNotches(From(program), r.value, program.zoomMost), program);
}

// The player's button while the program's zoom is off target: held until it gets there.
// One held through a frame that left the zoom where it was no longer counts (the program
// dropped it, as when the keyboard went to another window): it is let go, and so is the
// target. No button is pressed while a menu is in use or a box holds the window.
void Steer(std::vector<InputEvent>& out, user::Window* main, const ProgramState& program) {
    Zoom& z = State();
    if (!main || !program.running) z.target.reset();
    bool stalled = z.held && z.frames > z.framesSeen && program.zoom == z.zoomSeen;
    if (stalled || (z.target && *z.target == program.zoom)) z.target.reset();
    z.framesSeen = z.frames;
    z.zoomSeen = program.zoom;
    int want = !z.target ? 0 : *z.target > program.zoom ? kInButton : kOutButton;
    if (want == z.held) return;
    if (z.held) out.push_back(Button(Type::ButtonUp, z.held));
    z.held = 0;
    if (!want || !main->enabled || user::ActiveMenuWindow() || z.userButtons) return;
    if (gdi::Rect client = user::ClientInSurface(*main); !client.contains(z.x, z.y)) {
        z.x = (client.left + client.right) / 2;
        z.y = (client.top + client.bottom) / 2;
    }
    z.window = main->top->backendId;
    out.push_back(Button(Type::ButtonDown, want));
    z.held = want;
}

class ZoomDriver : public user::InputDriver {
public:
    ZoomDriver(std::unique_ptr<user::InputDriver> inner, ZoomWatch watch)
        : inner_(std::move(inner)), watch_(std::move(watch)) {}
    bool needsTime() const override { return inner_ && inner_->needsTime(); }

    void poll(std::vector<InputEvent>& out) override {
        if (inner_) inner_->poll(out);
        Zoom& z = State();
        user::Window* main = MainWindow();
        ProgramState program = ReadProgramState();
        for (auto e = out.begin(); e != out.end();) {
            if (TakesOver(*e)) {
                if (z.held) e = std::next(out.insert(e, Button(Type::ButtonUp, z.held)));
                z.held = 0;
                z.target.reset();
                NoteUserButtons(*e++);
            } else if (main && OverPicture(*main, *e)) {
                AimBy(*e, program);
                e = out.erase(e);
            } else {
                ++e;
            }
        }
        for (; !z.requests.empty(); z.requests.pop_front())
            if (main) AimAsked(z.requests.front(), *main, program);
        Steer(out, main, program);
        tell(program);
    }

private:
    void tell(const ProgramState& program) {
        Zoom& z = State();
        int target = z.target.value_or(program.zoom);
        if (!watch_ || (program.zoom == z.toldZoom && target == z.toldTarget)) return;
        z.toldZoom = program.zoom;
        z.toldTarget = target;
        watch_(program.zoom, target, program.zoomMost);
    }

    std::unique_ptr<user::InputDriver> inner_;
    ZoomWatch watch_;
};

}  // namespace

void RequestZoom(ZoomRequest request, size_t index) {
    request.value = request.kind == ZoomRequest::Kind::To ? std::clamp(request.value, 0, kMostZoomAsked)
                                                          : std::clamp(request.value, -kMostZoomNotches, kMostZoomNotches);
    if (request.kind == ZoomRequest::Kind::By && request.value == 0) return;
    State().requests.push_back(request);
    JournalPageLine(ZoomLine(request), index);
}

std::string ZoomLine(const ZoomRequest& request) {
    if (request.kind == ZoomRequest::Kind::To) return "zoom to " + std::to_string(request.value);
    std::string line = request.value > 0 ? "zoom in" : "zoom out";
    int notches = std::abs(request.value);
    return notches == 1 ? line : line + " " + std::to_string(notches);
}

std::unique_ptr<user::InputDriver> ZoomInput(std::unique_ptr<user::InputDriver> inner, ZoomWatch watch) {
    State() = Zoom{};
    return std::make_unique<ZoomDriver>(std::move(inner), std::move(watch));
}

void ZoomFrameGone() { ++State().frames; }

int ZoomNotches(int zoom, int notches, int most) {
    for (; notches > 0 && zoom < most; --notches) zoom = std::max(zoom + 1, int(std::lround(zoom * kNotch)));
    for (; notches < 0 && zoom > 1; ++notches) zoom = std::min(zoom - 1, int(std::lround(zoom / kNotch)));
    return std::clamp(zoom, 1, most);
}

}  // namespace host
