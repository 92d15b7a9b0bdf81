// The player around the program: it chooses the display, runs a script, records the
// main window, keeps a few keys for itself (F12 screenshots, Pause), and zooms the
// picture by the wheel, pinches and the page's controls (platform/player/zoom.h).
#pragma once

#include "platform/player/options.h"

#include <functional>
#include <string>

namespace host {

// What the player tells the page around it: the pause held or let go, each menu command
// chosen in the main window, by the item's text without its &, and the program's zoom
// with the target the player steers it to (platform/player/zoom.h).
struct PlayerWatch {
    std::function<void(bool paused)> paused;
    std::function<void(const std::string& item)> menuChosen;
    std::function<void(int zoom, int target, int most)> zoomed;
};
// Set before StartPlayer.
void WatchPlayer(PlayerWatch watch);

// Sets everything up before WinMain runs; false with error when something can't be had.
bool StartPlayer(const Options& options, std::string& error);
// Finishes a recording and writes the journal; false with error when one could not be written.
bool StopPlayer(std::string& error);

// Ends the run with status 2 after a failure, said in `message`: what was recorded so far
// is finished and the journal of what ran is written, as at any end of the run.
[[noreturn]] void EndRunAfterFailure(const std::string& message);

// A recording started and stopped while the program runs (the page's Record button):
// the same recording as --record. StopRecording finishes it and names its file.
bool StartRecording(const std::string& path, std::string& error);
bool StopRecording(std::string& path, std::string& error);
bool Recording();
// Whether the player holds the animation (Pause).
bool Paused();

}  // namespace host
