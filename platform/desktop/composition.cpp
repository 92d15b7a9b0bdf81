// The composed desktop: the parts that changed (damaged) are drawn again from the
// bottom up: the desktop's colour with the icons of minimised windows, each window's
// frame and caption, then its surface as last presented (white where it has no pixels
// yet), and the open system menu above all. The changed parts are handed to the
// backend, so it updates only those.
#include "platform/desktop/desktop.h"

#include "platform/desktop/frame_drawing.h"

#include <algorithm>

namespace desktop {
namespace {

constexpr uint32_t kUnpainted = gdi::Rgb(255, 255, 255);
// More separate damage than this is merged into one rectangle around it all.
constexpr size_t kMaxDamage = 16;

bool Inside(const gdi::Rect& a, const gdi::Rect& b) {
    return a.left >= b.left && a.top >= b.top && a.right <= b.right && a.bottom <= b.bottom;
}

bool Touches(const gdi::Rect& a, const gdi::Rect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Adds a rectangle to a list of them. Overlapping or adjacent ones become one, so a
// window's frame, caption and surface are drawn in one go; too many become one around all.
void Add(std::vector<gdi::Rect>& list, gdi::Rect area) {
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (!Touches(*it, area)) continue;
            area = Union(*it, area);
            list.erase(it);
            merged = true;
            break;
        }
    }
    list.push_back(area);
    if (list.size() > kMaxDamage) {
        gdi::Rect all = list.front();
        for (const gdi::Rect& d : list) all = Union(all, d);
        list.assign(1, all);
    }
}

}  // namespace

void Desktop::damage(const gdi::Rect& r) {
    gdi::Rect area = r.intersect(screen_.bounds());
    if (!area.empty()) Add(damaged_, area);
}

void Desktop::drawIcons(const gdi::Rect& area) {
    if (icons_.empty() || area.intersect(IconRow(width(), height())).empty()) return;
    for (WindowId id : icons_) {
        const Window* w = find(id);
        int index = iconIndex(id);
        if (w && index >= 0) DrawIcon(screen_, area, index, w->icon, w->spec.title, id == active_);
    }
}

void Desktop::drawWindow(const Window& w, const gdi::Rect& area) {
    gdi::Rect touched = OuterRect(w.spec).intersect(area);
    if (!shown(w) || touched.empty()) return;
    gdi::Rect surface = SurfaceRect(w.spec);
    // A frame is drawn only where the damage reaches beyond the surface, and the white of
    // an unpainted surface only where its pixels do not reach.
    if (!Inside(touched, surface)) DrawFrame(screen_, area, w.spec, w.id == active_, w.restore.has_value());
    if (w.surface.width < surface.width() || w.surface.height < surface.height())
        gdi::FillRect(screen_, area, surface, kUnpainted);
    gdi::Blit(screen_, area.intersect(surface), surface.left, surface.top, w.surface.width, w.surface.height,
              w.surface, 0, 0);
}

const gdi::Surface& Desktop::compose() {
    for (const gdi::Rect& area : damaged_) {
        // The background shows only where no window's pixels cover the area.
        bool covered = std::any_of(windows_.begin(), windows_.end(), [&](const Window& w) {
            gdi::Rect surface = SurfaceRect(w.spec);
            return shown(w) && Inside(area, surface) && w.surface.width >= surface.width() &&
                   w.surface.height >= surface.height();
        });
        if (!covered) gdi::FillRect(screen_, area, screen_.bounds(), kBackground);
        if (!covered) drawIcons(area);
        for (const Window& w : windows_) drawWindow(w, area);
        if (menu_) menu_->menu.draw(screen_, area);
        Add(changed_, area);
    }
    damaged_.clear();
    return screen_;
}

std::vector<gdi::Rect> Desktop::takeChanged() {
    std::vector<gdi::Rect> changed;
    changed.swap(changed_);
    return changed;
}

}  // namespace desktop
