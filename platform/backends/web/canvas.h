// What the web backend asks of the page (library_canvas.js): the canvas, the input the
// page has gathered and the browser's turn.
#pragma once

#include <cstdint>

extern "C" {
// Sizes the canvas to the desktop (in desktop pixels; the page scales it crisply).
void zelph_page_set_screen(int width, int height);
// The desktop's width and height that fit the page now, in desktop pixels, at `scale`
// device pixels per desktop pixel (0: the page's own choice for its screen).
void zelph_page_fit_screen(int scale, int* width, int* height);
// Copies a w x h block of RGBA pixels to the canvas at (x, y).
void zelph_page_paint(const uint8_t* rgba, int x, int y, int w, int h);
// Moves up to `max` gathered input events of kPageEventInts ints each into `to`.
int zelph_page_take_events(int32_t* to, int max);
// Gives the browser its turn until its next animation frame (an Asyncify import).
void zelph_page_next_frame();
// Gives the browser a turn and comes back as soon as it has had it (an Asyncify import).
void zelph_page_yield();
// Gives the browser its turn until input comes or the time is up (an Asyncify import).
void zelph_page_idle(int milliseconds);
// Whether the visitor chose to skip the replay to its end: nothing is shown until then.
int zelph_page_skipping();
void zelph_page_set_title(const char* title);
// Tells the page where a window's surface is (for its tests and tools); gone when closed.
void zelph_page_window(unsigned id, const char* title, int x, int y, int width, int height, int visible);
void zelph_page_window_closed(unsigned id);
}

namespace platform::web {

// The layout of one event from the page: type, x, y, button, key code, repeat, modifiers,
// and the wheel's notches or a pinch's share of the fingers' first distance (in
// thousandths). Types are those of PageEvent.
inline constexpr int kPageEventInts = 8;
enum class PageEvent { MouseMove, ButtonDown, ButtonUp, Wheel, KeyDown, KeyUp, Resize, Blur, Pinch };

}  // namespace platform::web
