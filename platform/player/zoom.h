// The zoom the player steers to. The program zooms only while a mouse button is held
// over its picture, a step a frame; the wheel over the picture, two fingers pinching or
// spreading there and the page's zoom controls set a target zoom instead, and the player
// holds the program's own button (the right one in, the left one out) over the picture
// until the program's zoom reaches it. The user's own keys and buttons take over at once.
#pragma once

#include "platform/observe.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace host {

// A zoom a control asks for (the page's bar, a slider): `value` notches in (out when
// negative), or the zoom `value` itself.
struct ZoomRequest {
    enum class Kind { By, To };
    Kind kind = Kind::By;
    int value = 0;
};
// What a request may ask (more is asked as this much), so that the journal's line of it
// reads back.
inline constexpr int kMostZoomNotches = 1000;
inline constexpr int kMostZoomAsked = 100000;
// Carried out in the poll under way, after that poll's input, and written in the journal
// where it came: `index` is the number of the poll's events before it.
void RequestZoom(ZoomRequest request, size_t index);
// The request as a script writes it: "zoom in", "zoom out 3", "zoom to 20".
std::string ZoomLine(const ZoomRequest& request);

// The program's zoom, the target the player steers it to (the zoom itself when none) and
// the largest zoom, told whenever one of them changes.
using ZoomWatch = std::function<void(int zoom, int target, int most)>;

// Puts the zoom in front of the input driver (which may be null): it takes the wheel and
// the pinches over the main window's picture from each poll, and gives the buttons it holds.
std::unique_ptr<user::InputDriver> ZoomInput(std::unique_ptr<user::InputDriver> inner, ZoomWatch watch);

// A frame went by that the program could draw (the player let its idle time go).
void ZoomFrameGone();

// The zoom `notches` wheel notches from `zoom`: each a quarter larger in, a fifth smaller
// out, and at least a step; within 1 to `most`.
int ZoomNotches(int zoom, int notches, int most);

}  // namespace host
