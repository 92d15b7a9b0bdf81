// What a press on a scroll bar starts and keeps until the button comes up: the part held,
// the pointer, and for a dragged thumb where the drag began. The SCROLLBAR control and the
// help viewer's bar share it; each turns the held part into its own steps.
#pragma once

#include "platform/user/controls/scroll_bar_geometry.h"

#include <optional>

namespace user::controls {

// A held arrow or page area steps again after the first delay, then at every interval.
inline constexpr unsigned kScrollFirstRepeatDelay = 200;  // milliseconds
inline constexpr unsigned kScrollRepeatInterval = 50;

class ScrollBarTracking {
public:
    // A press at a point of the bar (in its own coordinates) with the thumb at pos: the
    // part it holds, None when it lies on no part.
    ScrollPart press(const ScrollBarGeometry& g, int x, int y, int pos);
    // The pointer moved while the button is held. A held thumb answers the position it
    // stands for, or where the drag began once the pointer is far from the bar.
    std::optional<int> drag(const ScrollBarGeometry& g, int x, int y);
    // Ends the press.
    void release() { part_ = ScrollPart::None; }

    ScrollPart held() const { return part_; }
    // True when the pointer is on the held part: an arrow then shows pressed, and a held
    // arrow or page area repeats only then (paging stops once the thumb reaches the pointer).
    bool pointerOnHeld(const ScrollBarGeometry& g, int pos) const;
    // The held arrow or page area, if it should step again now.
    bool repeats(const ScrollBarGeometry& g, int pos) const;

private:
    ScrollPart part_ = ScrollPart::None;
    int x_ = 0, y_ = 0;     // the pointer, in the bar's coordinates
    int grab_ = 0;          // thumb drags: the pointer's distance from the thumb's start
    int startPos_ = 0;      // where the drag began, for snapping back
};

}  // namespace user::controls
