// The viewer's scroll bar, drawn from the classic look's raised boxes and arrows.
#include "platform/user/help/help_scroll_bar.h"

#include <algorithm>

namespace user::help {

using controls::ScrollPart;

// Turns presses, drags and held-button repeats on a vertical scroll bar into wanted positions,
// which the caller keeps and applies. The geometry is rebuilt on each use from what configure
// stored, so configure has to come first. A press records the part held and the pointer in the
// bar's own coordinates; drag, repeat and draw work from that record until release clears it. The
// limit is kept at 0 or more, which the clamp in step relies on.
void ViewerScrollBar::configure(const gdi::Rect& area, int limit, int line, int page) {
    area_ = area;
    limit_ = std::max(0, limit);
    line_ = std::max(1, line);
    page_ = std::max(1, page);
}

controls::ScrollBarGeometry ViewerScrollBar::geometry() const {
    return {area_.width(), area_.height(), true, {0, limit_}};
}

void ViewerScrollBar::draw(look::Canvas& c, int pos) const {
    controls::ScrollBarGeometry g = geometry();
    c.fill(c.bounds(), look::kFace);
    look::Outline(c, c.bounds(), look::kFrame);
    // An arrow is drawn pressed only if it is held and the pointer is still on it, so sliding off
    // raises it again.
    bool over = g.partAt(pointerX_, pointerY_, pos) == held_;
    for (auto [part, direction] : {std::pair{ScrollPart::LineUp, look::Direction::Up},
                                   std::pair{ScrollPart::LineDown, look::Direction::Down}}) {
        gdi::Rect face = look::RaisedBox(c, g.partRect(part, pos), held_ == part && over);
        look::ArrowMark(c, face, direction, look::kText);
    }
    if (g.hasThumb()) look::RaisedBox(c, g.partRect(ScrollPart::Thumb, pos), false);
}

std::optional<int> ViewerScrollBar::step(ScrollPart part, int pos) const {
    int to = pos;
    switch (part) {
    case ScrollPart::LineUp: to = pos - line_; break;
    case ScrollPart::LineDown: to = pos + line_; break;
    case ScrollPart::PageUp: to = pos - page_; break;
    case ScrollPart::PageDown: to = pos + page_; break;
    default: return std::nullopt;
    }
    // A step near an end is cut short: with a limit of 100 and a line of 16, LineDown from 90
    // gives 106, clamped to 100.
    return std::clamp(to, 0, limit_);
}

std::optional<int> ViewerScrollBar::press(int x, int y, int pos) {
    controls::ScrollBarGeometry g = geometry();
    pointerX_ = x - area_.left;
    pointerY_ = y - area_.top;
    held_ = g.partAt(pointerX_, pointerY_, pos);
    if (held_ != ScrollPart::Thumb) return step(held_, pos);
    dragStartPos_ = pos;
    // How far into the thumb the pointer took hold: pressed at 50 with the thumb starting at 42,
    // this is 8. Subtracting it in drag keeps the thumb from jumping to the pointer.
    grabOffset_ = pointerY_ - g.thumbStart(pos);
    return std::nullopt;
}

std::optional<int> ViewerScrollBar::drag(int x, int y) {
    pointerX_ = x - area_.left;
    pointerY_ = y - area_.top;
    if (held_ != ScrollPart::Thumb) return std::nullopt;
    controls::ScrollBarGeometry g = geometry();
    // Dragged far away from the bar, the thumb goes back to where the drag began.
    if (g.farFromBar(pointerX_, pointerY_)) return dragStartPos_;
    return g.positionAtOffset(pointerY_ - grabOffset_ - g.trackStart());
}

std::optional<int> ViewerScrollBar::repeat(int pos) const {
    if (held_ == ScrollPart::Thumb || !held()) return std::nullopt;
    // Only while the pointer stays on the held part; paging stops once the thumb reaches it.
    if (geometry().partAt(pointerX_, pointerY_, pos) != held_) return std::nullopt;
    return step(held_, pos);
}

}  // namespace user::help
