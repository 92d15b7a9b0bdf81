// What the page's player asks of the page (library_player.js): the downloads it offers,
// the replay's progress, the player's news for the bar, the bar's requests and the
// accessibility tree for the page's mirror.
#pragma once

#include <cstdint>

extern "C" {
// Offers a w x h RGBA picture as a PNG download named `name`, encoded by the browser.
void zelph_page_download_png(const uint8_t* rgba, int w, int h, const char* name);
// Offers the file at `path` of the page's file system as a download named `name`, and
// removes it from there.
void zelph_page_download_file(const char* path, const char* name, const char* type);
// How far a script has replayed: `done` of `total` lines, and the idle frames and polls
// its lines still wait for of all they ask.
void zelph_page_script_progress(int done, int total, double waitsLeft, double waits);
// The player held the animation (1) or let it go (0).
void zelph_page_paused(int paused);
// A menu command was chosen in the main window (the item's text without its &).
void zelph_page_menu_chosen(const char* item);
// The next request of the page's own controls (a PageRequest), or 0 when there is none.
int zelph_page_take_request();
// Closes the hint by the main window, as its close button does.
void zelph_page_close_hint();
// The next zoom the page's controls ask for (a PageZoom) with its number at `value`, or 0
// when there is none.
int zelph_page_take_zoom(int* value);
// The program's zoom, the target the player steers it to, and the largest zoom.
void zelph_page_zoomed(int zoom, int target, int most);
// The player has started: the bar's keys and requests reach it from now on.
void zelph_page_player_start();
// The accessibility tree as JSON (page_access.cpp), for the page's mirror of it.
void zelph_page_access_tree(const char* json);
}

namespace page {

// What the page's bar asks of the player besides its keys, and the hint's close, which
// only the journal needs to hear.
enum class PageRequest { None, Help, Hint };
// A zoom asked for by the page's controls: by notches (in when positive), or to a zoom.
enum class PageZoom { None, By, To };

}  // namespace page
