// The desktop's windows: their specs and last presented surfaces in z-order, the active
// window, and the window calls a backend forwards. Owned windows (dialogs) always lie
// above their owner; activating a window raises it with them.
#include "platform/desktop/desktop.h"

#include <algorithm>

namespace desktop {
namespace {

RawInputObserver& Observer() {
    static RawInputObserver observer;
    return observer;
}

}  // namespace

void SetRawInputObserver(RawInputObserver observer) { Observer() = std::move(observer); }

void NotifyRawInput(const InputEvent& e, size_t outputIndex) {
    if (Observer()) Observer()(e, outputIndex);
}

Desktop::Desktop(int width, int height) {
    std::vector<InputEvent> none;
    resizeScreen(width, height, none);
}

Desktop::Window* Desktop::find(WindowId id) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [id](const Window& w) { return w.id == id; });
    return it == windows_.end() ? nullptr : &*it;
}

const Desktop::Window* Desktop::find(WindowId id) const { return const_cast<Desktop*>(this)->find(id); }

Desktop::Window* Desktop::windowAt(int x, int y, Hit& hit) {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if (!it->visible) continue;
        hit = HitTest(it->spec, x, y);
        if (hit.part != Part::Nowhere) return &*it;
    }
    hit = {};
    return nullptr;
}

// Moves the window to the top, then the windows it owns (and theirs) above it, each
// group keeping its order.
void Desktop::raise(WindowId id) {
    std::vector<WindowId> lifted{id};
    for (size_t i = 0; i < lifted.size(); ++i)
        for (const Window& w : windows_)
            if (w.spec.owner == lifted[i] && w.id != id) lifted.push_back(w.id);
    auto lifts = [&](const Window& w) { return std::find(lifted.begin(), lifted.end(), w.id) != lifted.end(); };
    auto middle = std::stable_partition(windows_.begin(), windows_.end(), [&](const Window& w) { return !lifts(w); });
    if (middle == windows_.end()) return;
    for (auto it = middle; it != windows_.end(); ++it)
        if (it->visible) damage(*it);
}

void Desktop::open(WindowId id, const WindowSpec& spec) {
    if (find(id)) close(id);
    Window w;
    w.id = id;
    w.spec = spec;
    SetOuter(w.spec, OnDesktop(OuterRect(spec), width(), height()));
    windows_.push_back(std::move(w));
    raise(id);
}

void Desktop::close(WindowId id) {
    Window* w = find(id);
    if (!w) return;
    if (w->visible) damage(*w);
    if (active_ == id) active_ = 0;
    if (grab_ == id) grab_ = 0;
    if (tracking_ && tracking_->id == id) tracking_.reset();
    std::erase_if(windows_, [id](const Window& x) { return x.id == id; });
}

void Desktop::setTitle(WindowId id, const std::string& title) {
    if (Window* w = find(id)) {
        w->spec.title = title;
        if (w->visible) damage(CaptionRect(w->spec));
    }
}

void Desktop::move(WindowId id, int x, int y) {
    Window* w = find(id);
    if (!w) return;
    WindowSpec moved = w->spec;
    moved.x = x;
    moved.y = y;
    place(*w, Reachable(OuterRect(moved), width(), height()), nullptr);
}

void Desktop::resize(WindowId id, int width, int height) {
    Window* w = find(id);
    if (!w || (w->spec.width == width && w->spec.height == height)) return;
    if (w->visible) damage(*w);
    w->spec.width = width;
    w->spec.height = height;
    if (w->visible) damage(*w);
}

void Desktop::show(WindowId id, bool visible) {
    Window* w = find(id);
    if (!w || w->visible == visible) return;
    w->visible = visible;
    damage(*w);
    if (!visible && grab_ == id) grab_ = 0;
}

void Desktop::present(WindowId id, const gdi::Surface& surface) {
    Window* w = find(id);
    if (!w) return;
    // Of a surface of the same size only the pixels it changed since its last present
    // are copied and composed again.
    bool sameSize = w->surface.width == surface.width && w->surface.height == surface.height;
    gdi::Rect changed = sameSize ? surface.damage.intersect(surface.bounds()) : surface.bounds();
    if (sameSize)
        gdi::Blit(w->surface, changed, 0, 0, surface.width, surface.height, surface, 0, 0);
    else
        w->surface = surface;
    gdi::Rect at = SurfaceRect(w->spec);
    if (w->visible && !changed.empty())
        damage({at.left + changed.left, at.top + changed.top, at.left + changed.right, at.top + changed.bottom});
}

void Desktop::activate(WindowId id) {
    if (id == active_) return;
    if (Window* old = find(active_); old && old->visible) damage(CaptionRect(old->spec));
    active_ = find(id) ? id : 0;
    if (Window* w = find(active_)) {
        damage(CaptionRect(w->spec));
        raise(id);
    }
}

void Desktop::position(WindowId id, int& x, int& y) const {
    const Window* w = find(id);
    x = w ? w->spec.x : 0;
    y = w ? w->spec.y : 0;
}

std::vector<WindowId> Desktop::zOrder() const {
    std::vector<WindowId> ids;
    for (const Window& w : windows_)
        if (w.visible) ids.push_back(w.id);
    return ids;
}

gdi::Rect Desktop::outerRect(WindowId id) const {
    const Window* w = find(id);
    return w ? OuterRect(w->spec) : gdi::Rect{};
}

// Gives the window a new outer rectangle; when its surface changes size the layer hears
// of it through a Resized event in `out`.
void Desktop::place(Window& w, const gdi::Rect& outer, std::vector<InputEvent>* out) {
    WindowSpec placed = w.spec;
    SetOuter(placed, outer);
    if (placed.x == w.spec.x && placed.y == w.spec.y && placed.width == w.spec.width &&
        placed.height == w.spec.height)
        return;
    bool sized = placed.width != w.spec.width || placed.height != w.spec.height;
    if (w.visible) damage(w);
    w.spec = placed;
    if (w.visible) damage(w);
    if (sized && out) {
        InputEvent e;
        e.type = InputEvent::Type::Resized;
        e.window = w.id;
        e.width = placed.width;
        e.height = placed.height;
        out->push_back(e);
    }
}

void Desktop::toggleMaximized(Window& w, std::vector<InputEvent>& out) {
    if (w.restore) {
        gdi::Rect back = *w.restore;
        w.restore.reset();
        place(w, Reachable(back, width(), height()), &out);
        return;
    }
    w.restore = OuterRect(w.spec);
    int f = w.spec.frame;
    place(w, {-f, -f, width() + f, height() + f}, &out);
}

void Desktop::resizeScreen(int width, int height, std::vector<InputEvent>& out) {
    InputEvent screen;
    screen.type = InputEvent::Type::Resized;
    screen.width = width;
    screen.height = height;
    size_t first = out.size();
    NotifyRawInput(screen, first);
    screen_.resize(std::clamp(width, 1, gdi::kMaxSurfaceSide), std::clamp(height, 1, gdi::kMaxSurfaceSide),
                   kBackground);
    damaged_.assign(1, screen_.bounds());
    changed_.clear();
    for (Window& w : windows_) {
        if (w.restore) {
            gdi::Rect back = *w.restore;
            w.restore.reset();
            toggleMaximized(w, out);
            w.restore = back;
        } else {
            place(w, Reachable(OuterRect(w.spec), screen_.width, screen_.height), &out);
        }
    }
    for (size_t i = first; i < out.size(); ++i) out[i].byDesktop = true;
}

}  // namespace desktop
