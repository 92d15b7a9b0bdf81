// The desktop's windows: their specs and last presented surfaces in z-order, the active
// window, and the window calls a backend forwards. Owned windows (dialogs) always lie
// above their owner; activating a window raises it with them.
#include "platform/desktop/desktop.h"

#include <algorithm>

namespace desktop {
namespace {

// A static inside the function is built on first use, so an observer can be set whatever the order
// in which other files' globals are initialised.
RawInputObserver& Observer() {
    static RawInputObserver observer;
    return observer;
}

}  // namespace

void SetRawInputObserver(RawInputObserver observer) { Observer() = std::move(observer); }

void NotifyRawInput(const InputEvent& e, size_t outputIndex) {
    if (Observer()) Observer()(e, outputIndex);
}

// Goes through resizeScreen so that the first size is clamped and damaged like any later one.
// There are no windows yet, so the list stays empty, but an observer already set hears of the
// size.
Desktop::Desktop(int width, int height) {
    std::vector<InputEvent> none;
    resizeScreen(width, height, none);
}

// The pointer goes into windows_, so it must not be held across open, close or raise, which add,
// remove or reorder the elements.
Desktop::Window* Desktop::find(WindowId id) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [id](const Window& w) { return w.id == id; });
    return it == windows_.end() ? nullptr : &*it;
}

const Desktop::Window* Desktop::find(WindowId id) const { return const_cast<Desktop*>(this)->find(id); }

// A window is out of sight when it is hidden or minimised itself, or when any owner up the chain
// is minimised; an owner that is merely hidden does not count. The depth limit ends the walk if
// owners form a circle.
bool Desktop::shown(const Window& w) const {
    if (!w.visible || w.iconic) return false;
    const Window* owner = find(w.spec.owner);
    for (size_t depth = 0; owner && owner != &w && depth < windows_.size(); ++depth) {
        if (owner->iconic) return false;
        owner = find(owner->spec.owner);
    }
    return true;
}

// Does nothing for a window out of sight, so a change of place or visibility needs a call before
// it and another after it.
void Desktop::damage(const Window& w) {
    if (shown(w)) damage(OuterRect(w.spec));
}

// Skips the shown test, so the area is redrawn even when the window is already minimised. Only
// directly owned windows are included, not those they own in turn.
void Desktop::damageWithOwned(const Window& w) {
    damage(OuterRect(w.spec));
    for (const Window& owned : windows_)
        if (owned.spec.owner == w.id && owned.id != w.id && owned.visible) damage(OuterRect(owned.spec));
}

// Moves the window to the top, then the windows it owns (and theirs) above it, each
// group keeping its order.
void Desktop::raise(WindowId id) {
    // The list is also the queue: each window found is later searched for windows of its own. The
    // loop goes by index because push_back may move the elements.
    std::vector<WindowId> lifted{id};
    for (size_t i = 0; i < lifted.size(); ++i)
        for (const Window& w : windows_)
            if (w.spec.owner == lifted[i] && w.id != id) lifted.push_back(w.id);
    auto lifts = [&](const Window& w) { return std::find(lifted.begin(), lifted.end(), w.id) != lifted.end(); };
    // windows_ runs from bottom to top, so the lifted group goes to the end. With A, B, C and D
    // owned by A, raising A gives B, C, A, D. An unknown id lifts nothing and leaves the order
    // alone.
    auto middle = std::stable_partition(windows_.begin(), windows_.end(), [&](const Window& w) { return !lifts(w); });
    if (middle == windows_.end()) return;
    for (auto it = middle; it != windows_.end(); ++it)
        if (shown(*it)) damage(OuterRect(it->spec));
}

void Desktop::open(WindowId id, const WindowSpec& spec) {
    // Reusing an id first closes the old window, which also drops its queued events and any grab
    // or menu.
    if (find(id)) close(id);
    Window w;
    w.id = id;
    w.spec = spec;
    windows_.push_back(std::move(w));
    Window& opened = windows_.back();
    gdi::Rect outer = placeOnOpen(opened);
    WindowSpec wanted = opened.spec;
    SetOuter(opened.spec, outer);
    // The program asked for one size and got another, so it must be told. The event waits in
    // events_ until takeEvents, since open has no list to append to.
    if (opened.spec.width != wanted.width || opened.spec.height != wanted.height) {
        InputEvent e;
        e.type = InputEvent::Type::Resized;
        e.window = id;
        e.width = opened.spec.width;
        e.height = opened.spec.height;
        e.maximized = opened.restore.has_value();
        e.byDesktop = true;
        events_.push_back(e);
    }
    raise(id);
}

// Where a new window goes: a main window too large for the desktop fills it (maximised),
// another sizing window too large shrinks to it; then it is moved wholly onto it.
gdi::Rect Desktop::placeOnOpen(Window& w) {
    gdi::Rect outer = OuterRect(w.spec);
    bool fits = outer.width() <= width() && outer.height() <= height();
    if (fits) return OnDesktop(outer, width(), height());
    // On a 640 x 480 desktop an 800 x 400 main window with a maximise box is maximised, with its
    // own rectangle kept in restore. A sizing window without the box, or with an owner, becomes
    // 640 x 400, and a window of fixed size keeps its 800.
    if (!w.spec.owner && w.spec.maximizeBox) {
        w.restore = OnDesktop(outer, width(), height());
        return MaximizedOuter(w.spec, width(), height());
    }
    if (w.spec.resizable)
        outer = {outer.left, outer.top, outer.left + std::min(outer.width(), width()),
                 outer.top + std::min(outer.height(), height())};
    return OnDesktop(outer, width(), height());
}

void Desktop::close(WindowId id) {
    Window* w = find(id);
    if (!w) return;
    // Damage comes first because it needs the window still in the list. Everything else that
    // refers to the id is cleared before the window is erased; windows it owns stay open.
    damage(*w);
    if (w->iconic) damage(IconRow(width(), height()));
    if (active_ == id) active_ = 0;
    if (grab_ == id) grab_ = 0;
    if (tracking_ && tracking_->id == id) tracking_.reset();
    if (menu_ && menu_->id == id) closeSystemMenu();
    std::erase(icons_, id);
    std::erase_if(events_, [id](const InputEvent& e) { return e.window == id; });
    std::erase_if(windows_, [id](const Window& x) { return x.id == id; });
}

void Desktop::setTitle(WindowId id, const std::string& title) {
    Window* w = find(id);
    if (!w) return;
    // A minimised window shows its title in the icon row, not in a caption.
    if (w->iconic) damage(IconRow(width(), height()));
    w->spec.title = title;
    if (shown(*w)) damage(CaptionRect(w->spec));
}

void Desktop::setIcon(WindowId id, int width, int height, const std::vector<uint32_t>& argb) {
    Window* w = find(id);
    if (!w) return;
    w->icon = {width, height, argb};
    if (w->iconic) damage(IconRow(this->width(), this->height()));
}

void Desktop::move(WindowId id, int x, int y) {
    Window* w = find(id);
    if (!w) return;
    WindowSpec moved = w->spec;
    moved.x = x;
    moved.y = y;
    // The null list means that no Resized event is reported for a move.
    place(*w, Reachable(OuterRect(moved), width(), height()), nullptr);
}

void Desktop::resize(WindowId id, int width, int height) {
    Window* w = find(id);
    if (!w || (w->spec.width == width && w->spec.height == height)) return;
    // Both the old and the new rectangle are damaged, so a shrinking window uncovers what lay
    // beneath it. The stored surface keeps its old size until the next present.
    damage(*w);
    w->spec.width = width;
    w->spec.height = height;
    damage(*w);
}

void Desktop::show(WindowId id, bool visible) {
    Window* w = find(id);
    if (!w || w->visible == visible) return;
    // Only one of the two calls takes effect: the one before the change when hiding, the one after
    // it when showing.
    damage(*w);
    if (w->iconic) damage(IconRow(width(), height()));
    w->visible = visible;
    damage(*w);
    if (w->iconic) damage(IconRow(width(), height()));
    if (!visible && grab_ == id) grab_ = 0;
    if (!visible && menu_ && menu_->id == id) closeSystemMenu();
}

void Desktop::present(WindowId id, const gdi::Surface& surface) {
    Window* w = find(id);
    if (!w) return;
    // Of a surface of the same size only the pixels it changed since its last present
    // are copied and composed again.
    bool sameSize = w->surface.width == surface.width && w->surface.height == surface.height;
    // Presenting an unchanged surface of the same size costs no redraw. The pixels are stored even
    // while the window is out of sight, ready for when it is shown.
    gdi::Rect changed = sameSize ? surface.damage.intersect(surface.bounds()) : surface.bounds();
    if (sameSize)
        gdi::Blit(w->surface, changed, 0, 0, surface.width, surface.height, surface, 0, 0);
    else
        w->surface = surface;
    gdi::Rect at = SurfaceRect(w->spec);
    if (shown(*w) && !changed.empty())
        damage({at.left + changed.left, at.top + changed.top, at.left + changed.right, at.top + changed.bottom});
}

void Desktop::activate(WindowId id) {
    if (id == active_) return;
    // Both windows are redrawn, as the one losing activation changes its look too. An unknown id
    // leaves no window active.
    for (WindowId changed : {active_, id}) {
        Window* w = find(changed);
        if (!w) continue;
        if (shown(*w)) damage(CaptionRect(w->spec));
        if (w->iconic) damage(IconRow(width(), height()));
    }
    active_ = find(id) ? id : 0;
    if (active_) raise(id);
}

void Desktop::enable(WindowId id, bool enabled) {
    Window* w = find(id);
    if (!w || w->enabled == enabled) return;
    w->enabled = enabled;
    if (enabled) return;
    // Disabling cancels a tracking operation or open system menu of this window; enabling it again
    // does not bring them back.
    if (tracking_ && tracking_->id == id) tracking_.reset();
    if (menu_ && menu_->id == id) closeSystemMenu();
}

void Desktop::position(WindowId id, int& x, int& y) const {
    const Window* w = find(id);
    x = w ? w->spec.x : 0;
    y = w ? w->spec.y : 0;
}

std::vector<WindowId> Desktop::zOrder() const {
    std::vector<WindowId> ids;
    for (const Window& w : windows_)
        if (shown(w)) ids.push_back(w.id);
    return ids;
}

gdi::Rect Desktop::outerRect(WindowId id) const {
    const Window* w = find(id);
    return w ? OuterRect(w->spec) : gdi::Rect{};
}

void Desktop::takeEvents(std::vector<InputEvent>& out) {
    out.insert(out.end(), events_.begin(), events_.end());
    events_.clear();
}

// Gives the window a new outer rectangle; when its surface changes size the layer hears
// of it through a Resized event in `out`, which says whether it is maximised now (its
// place before is kept in `restore` before this is called).
void Desktop::place(Window& w, const gdi::Rect& outer, std::vector<InputEvent>* out) {
    WindowSpec placed = w.spec;
    SetOuter(placed, outer);
    // An unchanged place returns before any damage or event.
    if (placed.x == w.spec.x && placed.y == w.spec.y && placed.width == w.spec.width &&
        placed.height == w.spec.height)
        return;
    bool sized = placed.width != w.spec.width || placed.height != w.spec.height;
    damage(w);
    w.spec = placed;
    damage(w);
    if (sized && out) {
        InputEvent e;
        e.type = InputEvent::Type::Resized;
        e.window = w.id;
        e.width = placed.width;
        e.height = placed.height;
        e.maximized = w.restore.has_value();
        out->push_back(e);
    }
}

void Desktop::resizeScreen(int width, int height, std::vector<InputEvent>& out) {
    // Compared before the screen takes its new size, as KeptInView needs to know which sides
    // shrank.
    bool narrower = width < screen_.width, shorter = height < screen_.height;
    InputEvent screen;
    screen.type = InputEvent::Type::Resized;
    screen.width = width;
    screen.height = height;
    // Marks where this call's events start, so that only those are flagged byDesktop at the end.
    // With 3 already in the list and 2 added, indices 3 and 4 are flagged.
    size_t first = out.size();
    NotifyRawInput(screen, first);
    screen_.resize(std::clamp(width, 1, gdi::kMaxSurfaceSide), std::clamp(height, 1, gdi::kMaxSurfaceSide),
                   kBackground);
    damaged_.assign(1, screen_.bounds());
    // Rectangles noted for the old size are dropped; the whole new screen is damaged instead.
    changed_.clear();
    if (menu_) closeSystemMenu();
    for (Window& w : windows_) {
        auto inView = [&](const gdi::Rect& r) { return KeptInView(r, screen_.width, screen_.height, narrower, shorter); };
        // A maximised window refits the new screen, while the place it will return to is brought
        // into view separately.
        if (w.restore) {
            w.restore = inView(*w.restore);
            place(w, MaximizedOuter(w.spec, screen_.width, screen_.height), &out);
        } else {
            place(w, inView(OuterRect(w.spec)), &out);
        }
    }
    for (size_t i = first; i < out.size(); ++i) out[i].byDesktop = true;
}

}  // namespace desktop
