// Raw desktop pointer input made into the layer's events. A press on a window that is
// not active first activates it; a press in a surface holds the pointer for that window
// until every button is up, as a desktop window keeps the mouse while dragging. The left
// button on a caption drags the window (a double-click maximises or restores it), on a
// sizing frame resizes it; the system-menu box opens the system menu (a double-click
// closes the window), the minimise box makes the window an icon and the maximise box
// toggles between the full desktop and the window's former place. On an icon a click
// opens the icon's system menu and a double-click restores the window. While the
// system menu is open it takes the pointer. A disabled window takes none of this
// (Desktop::enable).
#include "platform/desktop/desktop.h"

namespace desktop {
namespace {

using Type = InputEvent::Type;

int ButtonBit(int button) { return button >= 1 && button <= 3 ? 1 << button : 0; }

}  // namespace

void Desktop::toWindow(const Window& w, InputEvent e, std::vector<InputEvent>& out) const {
    e.window = w.id;
    e.x -= w.spec.x;
    e.y -= w.spec.y;
    out.push_back(e);
}

void Desktop::input(const InputEvent& e, std::vector<InputEvent>& out) {
    // A move to where the pointer is already changes nothing, and is not heard at all: a
    // window hears no WM_MOUSEMOVE of a pointer that did not move, and a journal leaves it out.
    bool pointer = e.type == Type::MouseMove || e.type == Type::ButtonDown || e.type == Type::ButtonUp ||
                   e.type == Type::Wheel;
    if (e.type == Type::MouseMove && pointerKnown_ && e.x == pointerX_ && e.y == pointerY_) return;
    if (pointer) {
        pointerKnown_ = true;
        pointerX_ = e.x;
        pointerY_ = e.y;
    }
    size_t first = out.size();
    NotifyRawInput(e, first);
    route(e, out);
    for (size_t i = first; i < out.size(); ++i) out[i].byDesktop = true;
}

void Desktop::route(const InputEvent& e, std::vector<InputEvent>& out) {
    switch (e.type) {
    case Type::MouseMove:
    case Type::Wheel:
    case Type::Pinch:
        mods_ = e.mods;
        pointer(e, out);
        break;
    case Type::ButtonDown:
        mods_ = e.mods;
        press(e, out);
        break;
    case Type::ButtonUp:
        mods_ = e.mods;
        release(e, out);
        break;
    case Type::KeyDown:
    case Type::KeyUp:
        key(e, out);
        break;
    case Type::FocusLost:
        focusLost(out);
        break;
    default:
        out.push_back(e);
        break;
    }
}

Desktop::Window* Desktop::windowAt(int x, int y, Hit& hit) {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if (!shown(*it)) continue;
        hit = HitTest(it->spec, x, y);
        if (hit.part != Part::Nowhere) return &*it;
    }
    Window* icon = iconAt(x, y);
    hit = {icon ? Part::Icon : Part::Nowhere};
    return icon;
}

void Desktop::pointer(const InputEvent& e, std::vector<InputEvent>& out) {
    if (tracking_) {
        if (e.type == Type::MouseMove && !tracking_->byKeyboard) track(e.x, e.y, out);
        return;
    }
    if (Window* held = find(grab_)) return toWindow(*held, e, out);
    if (menu_) return menuPointer(e, out);
    Hit hit;
    Window* w = windowAt(e.x, e.y, hit);
    if (w && hit.part == Part::Surface) toWindow(*w, e, out);
}

void Desktop::press(const InputEvent& e, std::vector<InputEvent>& out) {
    if (tracking_) {
        if (tracking_->byKeyboard) tracking_.reset();  // a click ends a Move or Size by keys
        return;
    }
    if (Window* held = find(grab_)) {
        buttons_ |= ButtonBit(e.button);
        return toWindow(*held, e, out);
    }
    Hit hit;
    Window* w = windowAt(e.x, e.y, hit);
    bool twice = e.button == 1 && clicks_.press(w ? w->id : 0, hit.part, e.x, e.y);
    if (menuTakesPress(e, w, hit.part, twice) || !w) return;
    if (!w->enabled) return pressDisabled(*w, hit.part, twice, out);
    if (w->id != active_) {
        InputEvent focus;
        focus.type = Type::FocusGained;
        focus.window = w->id;
        out.push_back(focus);
    }
    if (hit.part == Part::Surface) {
        grab_ = w->id;
        buttons_ |= ButtonBit(e.button);
        return toWindow(*w, e, out);
    }
    if (e.button == 1) pressOn(*w, hit, twice, e, out);
}

// The left button on a part of a window's frame, or on its icon.
void Desktop::pressOn(Window& w, const Hit& hit, bool twice, const InputEvent& e, std::vector<InputEvent>& out) {
    switch (hit.part) {
    case Part::SystemBox: return twice ? requestClose(w, out) : openSystemMenu(w, false);
    case Part::Icon: return twice ? unminimize(w, out) : openSystemMenu(w, false);
    case Part::MinimizeBox: return minimize(w, out);
    case Part::MaximizeBox: return toggleMaximized(w, out);
    case Part::Caption:
        if (twice && w.spec.maximizeBox) return toggleMaximized(w, out);
        if (!w.restore) tracking_ = Tracking{w.id, 0, e.x, e.y, OuterRect(w.spec)};  // a maximised window stays
        return;
    case Part::Frame:
        if (!w.spec.resizable || !hit.edges) return;
        tracking_ = Tracking{w.id, hit.edges, e.x, e.y, OuterRect(w.spec)};
        w.restore.reset();
        return;
    default: return;
    }
}

// A press on a disabled window: the layer is asked to activate it and passes that on to
// the enabled window it owns; only a double-click on its icon brings it back.
void Desktop::pressDisabled(Window& w, Part part, bool twice, std::vector<InputEvent>& out) {
    if (part == Part::Icon && twice) return unminimize(w, out);
    if (w.id == active_) return;
    InputEvent focus;
    focus.type = Type::FocusGained;
    focus.window = w.id;
    out.push_back(focus);
}

void Desktop::release(const InputEvent& e, std::vector<InputEvent>& out) {
    if (tracking_) {
        if (e.button == 1 && !tracking_->byKeyboard) {
            track(e.x, e.y, out);
            tracking_.reset();
        }
        return;
    }
    Window* held = find(grab_);
    if (!held) {
        if (menu_) return menuPointer(e, out);
        Hit hit;
        if (Window* w = windowAt(e.x, e.y, hit); w && hit.part == Part::Surface) toWindow(*w, e, out);
        return;
    }
    buttons_ &= ~ButtonBit(e.button);
    toWindow(*held, e, out);
    if (!buttons_) grab_ = 0;
}

// The keyboard went elsewhere, and with it the releases of what is held: everything
// ends where it is.
void Desktop::focusLost(std::vector<InputEvent>& out) {
    tracking_.reset();
    closeSystemMenu();
    grab_ = 0;
    buttons_ = 0;
    keptKeys_.reset();
    if (!find(active_)) return;
    InputEvent lost;
    lost.type = Type::FocusLost;
    lost.window = active_;
    out.push_back(lost);
}

int Desktop::sizingEdgesAt(int x, int y) const {
    if (tracking_) return tracking_->edges;
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if (!shown(*it)) continue;
        Hit hit = HitTest(it->spec, x, y);
        if (hit.part != Part::Nowhere)
            return hit.part == Part::Frame && it->spec.resizable && it->enabled ? hit.edges : 0;
    }
    return 0;
}

void Desktop::track(int x, int y, std::vector<InputEvent>& out) {
    Window* w = find(tracking_->id);
    if (!w) return tracking_.reset();
    int dx = x - tracking_->startX, dy = y - tracking_->startY;
    const gdi::Rect& start = tracking_->startOuter;
    gdi::Rect outer = tracking_->edges ? SizedOuter(w->spec, start, tracking_->edges, dx, dy)
                                       : gdi::Rect{start.left + dx, start.top + dy, start.right + dx, start.bottom + dy};
    if (!tracking_->edges) outer = Reachable(outer, width(), height());
    else if (outer.top < 0) outer.top = std::min(0, start.top);
    place(*w, outer, &out);
}

}  // namespace desktop
