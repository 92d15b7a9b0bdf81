// Minimised windows as icons on the desktop's bottom row, from the left in the order
// they were minimised: the window's class icon (32 x 32) with its title centred under it,
// white on the desktop's colour, on a navy box while the icon is active.
#pragma once

#include "platform/gdi/surface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

inline constexpr int kIconSide = 32;
// Each icon has a slot this wide on the bottom row; the row is this high.
inline constexpr int kIconSlotWidth = 76;
inline constexpr int kIconRowHeight = 62;

// An icon's picture: 0xAARRGGBB pixels, any size (drawn at 32 x 32); none draws the
// plain icon of a window without one.
struct IconPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
};

// The picture and the title of the icon in slot `index` on a desktop `desktopHeight` high.
gdi::Rect IconPictureRect(int index, int desktopHeight);
gdi::Rect IconTitleRect(int index, int desktopHeight, const std::string& title);
// The bottom row holding every icon, for redrawing it.
gdi::Rect IconRow(int desktopWidth, int desktopHeight);

void DrawIcon(gdi::Surface& screen, const gdi::Rect& clip, int index, const IconPicture& picture,
              const std::string& title, bool active);

}  // namespace desktop
