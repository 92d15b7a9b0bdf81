// Dialog units: a quarter of the system font's average character width across and an
// eighth of its height down, so that templates keep their shape with the font.
#pragma once

#include "platform/gdi/surface.h"

namespace user::dialog {

struct BaseUnits {
    int x = 8, y = 16;
};

// The system font's base units (8 by 16: two pixels per dialog unit both ways).
BaseUnits SystemBaseUnits();

// x * base.x / 4 and y * base.y / 8, rounded to nearest (halves away from zero).
int UnitsToPixelsX(int units, BaseUnits base);
int UnitsToPixelsY(int units, BaseUnits base);
// A template rectangle (x, y, width, height in dialog units) in pixels.
gdi::Rect UnitsToPixels(int x, int y, int cx, int cy, BaseUnits base);

}  // namespace user::dialog
