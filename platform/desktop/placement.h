// Where the parts of a framed window lie on the desktop, which part a point hits, and
// the rules for moving and sizing: minimum sizes and keeping every caption reachable.
#pragma once

#include "platform/backend.h"
#include "platform/gdi/surface.h"

namespace desktop {

enum Edge { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };

enum class Part { Nowhere, Surface, Caption, SystemBox, MinimizeBox, MaximizeBox, Frame, Icon };

struct Hit {
    Part part = Part::Nowhere;
    int edges = 0;  // for Frame: the Edge bits of the side or corner
};

// The boxes of a caption are squares the height of the caption bar without its line.
inline constexpr int kBoxSide = 19;
// A sizing frame's corner reaches this far along each side.
inline constexpr int kCornerReach = 20;
// This much of a caption stays on the desktop, however far a window is dragged.
inline constexpr int kReachable = 40;

// The frame, the caption and the surface of a window.
gdi::Rect OuterRect(const platform::WindowSpec& spec);
gdi::Rect CaptionRect(const platform::WindowSpec& spec);   // without its bottom line
gdi::Rect SurfaceRect(const platform::WindowSpec& spec);
gdi::Rect SystemBoxRect(const platform::WindowSpec& spec);
gdi::Rect MinimizeBoxRect(const platform::WindowSpec& spec);
gdi::Rect MaximizeBoxRect(const platform::WindowSpec& spec);
// The caption's room for the title, between the boxes.
gdi::Rect TitleRect(const platform::WindowSpec& spec);

// What a desktop point falls on; Nowhere outside the outer rectangle.
Hit HitTest(const platform::WindowSpec& spec, int x, int y);

// The outer rectangle after dragging `edges` of `start` by dx, dy, no smaller than a
// caption with its boxes and one menu row.
gdi::Rect SizedOuter(const platform::WindowSpec& spec, const gdi::Rect& start, int edges, int dx, int dy);
// The spec's surface rectangle made to fit an outer rectangle.
void SetOuter(platform::WindowSpec& spec, const gdi::Rect& outer);
// The outer rectangle moved, as little as needed, so that its caption can be reached
// on a desktop of that size: its top on the desktop and kReachable pixels of it across.
gdi::Rect Reachable(const gdi::Rect& outer, int desktopWidth, int desktopHeight);
// Where a window the program opens goes: moved left and up, as little as needed, so that
// it lies wholly on the desktop (its top left corner first, when it is larger).
gdi::Rect OnDesktop(const gdi::Rect& outer, int desktopWidth, int desktopHeight);

// A maximised window: it fills the desktop with its frame just outside it.
gdi::Rect MaximizedOuter(const platform::WindowSpec& spec, int desktopWidth, int desktopHeight);
// Where a window goes when the desktop shrinks along one side or both: moved along
// those, as little as needed, so that it lies wholly in view there where it fits, and
// with its left or top edge at the desktop's where it does not (its caption in view).
gdi::Rect KeptInView(const gdi::Rect& outer, int desktopWidth, int desktopHeight, bool narrower, bool shorter);

}  // namespace desktop
