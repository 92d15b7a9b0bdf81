// Dialog units to pixels.
#include "platform/user/dialog/dialog_units.h"

namespace user::dialog {
namespace {

// value * numerator / denominator, rounded to nearest with halves away from zero.
int Scale(int value, int numerator, int denominator) {
    long product = long(value) * numerator;
    long half = denominator / 2;
    return int(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

}  // namespace

BaseUnits SystemBaseUnits() {
    const gdi::FontMetrics& font = gdi::SystemFont();
    return {font.aveCharWidth, font.height};
}

int UnitsToPixelsX(int units, BaseUnits base) { return Scale(units, base.x, 4); }

int UnitsToPixelsY(int units, BaseUnits base) { return Scale(units, base.y, 8); }

gdi::Rect UnitsToPixels(int x, int y, int cx, int cy, BaseUnits base) {
    int left = UnitsToPixelsX(x, base), top = UnitsToPixelsY(y, base);
    return {left, top, left + UnitsToPixelsX(cx, base), top + UnitsToPixelsY(cy, base)};
}

}  // namespace user::dialog
