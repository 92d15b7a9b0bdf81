// Keys on the desktop. They go to the active window, except while the system menu is
// open or a window is moved or sized from it: then the desktop takes them (and their
// releases). Alt+Space opens the active window's system menu and Alt+F4 asks it to
// close; those two keys still reach the window, so that its Alt is not taken for an
// Alt pressed alone. Move and Size by keys: the arrows move the window (or, for Size,
// the first arrow picks the side and the next ones move it), Enter keeps the new
// place, Esc puts the window back.
#include "platform/desktop/desktop.h"

namespace desktop {
namespace {

using Type = InputEvent::Type;

constexpr uint16_t kSpace = 0x20, kEnter = 0x0D, kEscape = 0x1B, kF4 = 0x73;
constexpr uint16_t kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28;
// One arrow press moves a window or its side this far.
constexpr int kKeyStep = 8;

struct Arrow {
    uint16_t vk;
    int edge, dx, dy;
};
constexpr Arrow kArrows[] = {
    {kVkLeft, kLeft, -kKeyStep, 0}, {kVkRight, kRight, kKeyStep, 0}, {kVkUp, kTop, 0, -kKeyStep}, {kVkDown, kBottom, 0, kKeyStep}};

const Arrow* ArrowOf(uint16_t vk) {
    for (const Arrow& a : kArrows)
        if (a.vk == vk) return &a;
    return nullptr;
}

}  // namespace

void Desktop::key(const InputEvent& e, std::vector<InputEvent>& out) {
    uint16_t vk = e.vk & 0xFF;
    if (e.type == Type::KeyUp && keptKeys_.test(vk)) {
        keptKeys_.reset(vk);
        return;
    }
    if (e.type == Type::KeyDown && desktopTakesKey(e, out)) {
        keptKeys_.set(vk);
        return;
    }
    InputEvent forWindow = e;
    forWindow.window = active_;
    out.push_back(forWindow);
    if (e.type == Type::KeyDown) shortcut(e, out);
}

bool Desktop::desktopTakesKey(const InputEvent& e, std::vector<InputEvent>& out) {
    uint16_t vk = e.vk & 0xFF;
    if (tracking_ && tracking_->byKeyboard) {
        keyTrack(vk, out);
        return true;
    }
    if (!menu_) return false;
    menuKey(vk, out);
    return true;
}

void Desktop::shortcut(const InputEvent& e, std::vector<InputEvent>& out) {
    uint16_t vk = e.vk & 0xFF;
    Window* w = find(active_);
    if (!(e.mods & InputEvent::Alt) || e.repeat || !w || !w->enabled || !w->spec.systemMenu || !(shown(*w) || w->iconic))
        return;
    if (vk == kSpace) openSystemMenu(*w, true);
    else if (vk == kF4) requestClose(*w, out);
}

void Desktop::startKeyTracking(Window& w, bool sizing) {
    tracking_ = Tracking{w.id, 0, 0, 0, OuterRect(w.spec), true, sizing};
}

void Desktop::keyTrack(uint16_t vk, std::vector<InputEvent>& out) {
    Window* w = find(tracking_->id);
    if (!w || vk == kEnter) return tracking_.reset();
    Tracking& t = *tracking_;
    if (vk == kEscape) {
        place(*w, t.startOuter, &out);
        return tracking_.reset();
    }
    const Arrow* arrow = ArrowOf(vk);
    if (!arrow) return;
    int axis = arrow->dx ? (kLeft | kRight) : (kTop | kBottom);
    if (t.sizing && !(t.edges & axis)) {
        t.edges |= arrow->edge;  // the first arrow along an axis picks the side to move
        return;
    }
    t.dx += arrow->dx;
    t.dy += arrow->dy;
    const gdi::Rect& s = t.startOuter;
    gdi::Rect outer = t.sizing ? SizedOuter(w->spec, s, t.edges, t.dx, t.dy)
                               : Reachable({s.left + t.dx, s.top + t.dy, s.right + t.dx, s.bottom + t.dy}, width(), height());
    place(*w, outer, &out);
}

}  // namespace desktop
