// What the web backend asks of the page (library_page.js): the canvas, the input the page
// has gathered, the browser's turn, and the downloads and messages the page shows.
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
// Offers a w x h RGBA picture as a PNG download named `name`, encoded by the browser.
void zelph_page_download_png(const uint8_t* rgba, int w, int h, const char* name);
// Offers the file at `path` of the page's file system as a download named `name`, and
// removes it from there.
void zelph_page_download_file(const char* path, const char* name, const char* type);
// How far a script has replayed: `done` of `total` lines, and the idle frames and polls
// its lines still wait for of all they ask.
void zelph_page_script_progress(int done, int total, double waitsLeft, double waits);
// Whether the visitor chose to skip the replay to its end: nothing is shown until then.
int zelph_page_skipping();
void zelph_page_set_title(const char* title);
// Tells the page where a window's surface is (for its tests and tools); gone when closed.
void zelph_page_window(unsigned id, const char* title, int x, int y, int width, int height, int visible);
void zelph_page_window_closed(unsigned id);
// The player held the animation (1) or let it go (0).
void zelph_page_paused(int paused);
// A menu command was chosen in the main window (the item's text without its &).
void zelph_page_menu_chosen(const char* item);
// The next request of the page's own controls (a PageRequest), or 0 when there is none.
int zelph_page_take_request();
// Closes the hint by the main window, as its close button does.
void zelph_page_close_hint();
}

namespace platform::web {

// The layout of one event from the page: type, x, y, button, key code, repeat, modifiers,
// wheel notches. Types are those of PageEvent.
inline constexpr int kPageEventInts = 8;
enum class PageEvent { MouseMove, ButtonDown, ButtonUp, Wheel, KeyDown, KeyUp, Resize, Blur };
// What the page's bar asks of the player besides its keys, and the hint's close, which
// only the journal needs to hear.
enum class PageRequest { None, Help, Hint };

}  // namespace platform::web
