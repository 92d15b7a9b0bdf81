// Raw desktop input made into the layer's events. A press on a window that is not
// active first activates it; a press in a surface holds the pointer for that window
// until every button is up, as a desktop window keeps the mouse while dragging; the left
// button on a caption drags the window, on a sizing frame resizes it, and the maximise
// box toggles between the full desktop and the window's former place. Keys go to the
// active window.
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
    size_t first = out.size();
    NotifyRawInput(e, first);
    route(e, out);
    for (size_t i = first; i < out.size(); ++i) out[i].byDesktop = true;
}

void Desktop::route(const InputEvent& e, std::vector<InputEvent>& out) {
    switch (e.type) {
    case Type::MouseMove:
    case Type::Wheel:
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
    case Type::KeyUp: {
        InputEvent key = e;
        key.window = active_;
        out.push_back(key);
        break;
    }
    default:
        out.push_back(e);
        break;
    }
}

void Desktop::pointer(const InputEvent& e, std::vector<InputEvent>& out) {
    if (tracking_) {
        if (e.type == Type::MouseMove) track(e.x, e.y, out);
        return;
    }
    if (Window* held = find(grab_)) return toWindow(*held, e, out);
    Hit hit;
    Window* w = windowAt(e.x, e.y, hit);
    if (w && hit.part == Part::Surface) toWindow(*w, e, out);
}

void Desktop::press(const InputEvent& e, std::vector<InputEvent>& out) {
    if (tracking_) return;
    if (Window* held = find(grab_)) {
        buttons_ |= ButtonBit(e.button);
        return toWindow(*held, e, out);
    }
    Hit hit;
    Window* w = windowAt(e.x, e.y, hit);
    if (!w) return;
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
    if (e.button != 1) return;
    if (hit.part == Part::MaximizeBox) return toggleMaximized(*w, out);
    bool sizes = hit.part == Part::Frame && w->spec.resizable && hit.edges;
    if (hit.part == Part::Caption || sizes) {
        if (!sizes && w->restore) return;  // a maximised window stays where it is
        tracking_ = Tracking{w->id, sizes ? hit.edges : 0, e.x, e.y, OuterRect(w->spec)};
        if (sizes) w->restore.reset();
    }
}

void Desktop::release(const InputEvent& e, std::vector<InputEvent>& out) {
    if (tracking_) {
        if (e.button == 1) {
            track(e.x, e.y, out);
            tracking_.reset();
        }
        return;
    }
    Window* held = find(grab_);
    if (!held) {
        Hit hit;
        if (Window* w = windowAt(e.x, e.y, hit); w && hit.part == Part::Surface) toWindow(*w, e, out);
        return;
    }
    buttons_ &= ~ButtonBit(e.button);
    toWindow(*held, e, out);
    if (!buttons_) grab_ = 0;
}

int Desktop::sizingEdgesAt(int x, int y) const {
    if (tracking_) return tracking_->edges;
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if (!it->visible) continue;
        Hit hit = HitTest(it->spec, x, y);
        if (hit.part != Part::Nowhere) return hit.part == Part::Frame && it->spec.resizable ? hit.edges : 0;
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
