// A window maximised (filling the desktop), minimised (an icon on the bottom row, its
// owned windows out of sight with it) and brought back, and closing as a close box
// asks for it. The program hears Resized for a new size, Minimized and Restored for the
// icon, and CloseRequest for a close; what it does with them is its own business.
#include "platform/desktop/desktop.h"

#include <algorithm>

namespace desktop {
namespace {

InputEvent EventFor(const platform::WindowId id, InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    e.window = id;
    return e;
}

}  // namespace

void Desktop::toggleMaximized(Window& w, std::vector<InputEvent>& out) {
    if (w.restore) {
        gdi::Rect back = *w.restore;
        w.restore.reset();
        place(w, Reachable(back, width(), height()), &out);
        return;
    }
    w.restore = OuterRect(w.spec);
    place(w, MaximizedOuter(w.spec, width(), height()), &out);
}

void Desktop::minimize(Window& w, std::vector<InputEvent>& out) {
    if (w.iconic) return;
    if (tracking_ && tracking_->id == w.id) tracking_.reset();
    if (grab_ == w.id) grab_ = 0;
    damageWithOwned(w);
    w.iconic = true;
    icons_.push_back(w.id);
    damage(IconRow(width(), height()));
    out.push_back(EventFor(w.id, InputEvent::Type::Minimized));
}

// Back where it was (maximised again if it was), active and on top.
void Desktop::unminimize(Window& w, std::vector<InputEvent>& out) {
    if (!w.iconic) return;
    damage(IconRow(width(), height()));
    std::erase(icons_, w.id);
    w.iconic = false;
    damageWithOwned(w);
    out.push_back(EventFor(w.id, InputEvent::Type::Restored));
    if (w.id != active_) out.push_back(EventFor(w.id, InputEvent::Type::FocusGained));
    raise(w.id);
}

void Desktop::requestClose(const Window& w, std::vector<InputEvent>& out) const {
    out.push_back(EventFor(w.id, InputEvent::Type::CloseRequest));
}

WindowState Desktop::stateOf(const Window& w) const {
    return {w.spec.resizable, w.spec.minimizeBox, w.spec.maximizeBox, w.restore.has_value(), w.iconic};
}

int Desktop::iconIndex(WindowId id) const {
    int index = 0;
    for (WindowId icon : icons_) {
        const Window* w = find(icon);
        if (icon == id) return w && w->visible ? index : -1;
        if (w && w->visible) ++index;
    }
    return -1;
}

Desktop::Window* Desktop::iconAt(int x, int y) {
    for (WindowId id : icons_) {
        Window* w = find(id);
        int index = iconIndex(id);
        if (!w || index < 0) continue;
        if (IconPictureRect(index, height()).contains(x, y) || IconTitleRect(index, height(), w->spec.title).contains(x, y))
            return w;
    }
    return nullptr;
}

bool Desktop::maximized(WindowId id) const {
    const Window* w = find(id);
    return w && w->restore.has_value();
}

bool Desktop::minimized(WindowId id) const {
    const Window* w = find(id);
    return w && w->iconic;
}

gdi::Rect Desktop::iconRect(WindowId id) const {
    int index = iconIndex(id);
    return index < 0 ? gdi::Rect{} : IconPictureRect(index, height());
}

}  // namespace desktop
