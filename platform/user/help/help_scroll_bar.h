// The viewer's vertical scroll bar: arrows, track and thumb in the classic look, and
// what a press, a drag and a held button on it ask for. It keeps no position of its
// own: each call gets the viewer's and returns the one wanted.
#pragma once

#include "platform/user/controls/classic_look.h"
#include "platform/user/controls/scroll_bar_geometry.h"

#include <optional>

namespace user::help {

inline constexpr int kScrollBarWidth = 16;

class ViewerScrollBar {
public:
    // The bar's rectangle in the window, the highest position and the two step sizes.
    void configure(const gdi::Rect& area, int limit, int line, int page);
    const gdi::Rect& area() const { return area_; }

    void draw(look::Canvas& canvas, int pos) const;

    // A press at a point of the window: the position it asks for, if any. A press on
    // the thumb starts a drag and asks for nothing yet.
    std::optional<int> press(int x, int y, int pos);
    // The pointer moved while the button is held.
    std::optional<int> drag(int x, int y);
    // The button is still held after the repeat delay: arrows and page areas step again.
    std::optional<int> repeat(int pos) const;
    void release() { held_ = controls::ScrollPart::None; }
    bool held() const { return held_ != controls::ScrollPart::None; }

private:
    controls::ScrollBarGeometry geometry() const;
    std::optional<int> step(controls::ScrollPart part, int pos) const;

    gdi::Rect area_;
    int limit_ = 0, line_ = 1, page_ = 1;
    controls::ScrollPart held_ = controls::ScrollPart::None;
    int pointerX_ = 0, pointerY_ = 0;  // in the bar's coordinates
    int dragStartPos_ = 0, grabOffset_ = 0;
};

}  // namespace user::help
