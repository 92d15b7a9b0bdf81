// BorCheck and BorRadio, the check box and radio button of the built-in control
// library: a small box with an X, or a diamond with a black centre when selected, on
// the button face, with the text to the right.
#include "platform/user/controls/button_behaviour.h"
#include "platform/user/controls/control_classes.h"

#include <algorithm>

namespace user::controls {
namespace {

constexpr int kBoxSize = 12;      // 6 x 6 dialog units
constexpr int kDiamondSize = 11;  // odd, so that the diamond has a middle row and column
constexpr int kTextGap = 4;

// The text to the right of the mark, with the focus rectangle around it when focused.
void PaintText(Window& w, look::Canvas& c, int markWidth) {
    int lineHeight = gdi::SystemFont().height;
    int x = markWidth + kTextGap, y = (c.height() - lineHeight) / 2;
    int end = c.text(x, y, w.text, w.enabled ? look::kText : look::kGrayText);
    gdi::Rect text{x, y, end, y + lineHeight};
    if (HasFocus(w)) look::FocusRect(c, look::Inflate(text, 1, 1).intersect(c.bounds()));
}

}  // namespace

void PaintCheckBox(Window& w, ButtonState& s, look::Canvas& c) {
    c.fill(c.bounds(), look::kFace);
    int size = std::min({kBoxSize, c.width(), c.height()});
    int top = (c.height() - size) / 2;
    gdi::Rect box{0, top, size, top + size};
    look::Outline(c, box, look::kFrame);
    c.fill(look::Inflate(box, -1, -1), s.pressed ? look::kFace : look::kWindow);
    if (s.checked) look::CrossMark(c, look::Inflate(box, -3, -3), look::kText);
    // A box without text shows the focus as a dotted ring just inside its outline, clear of the X.
    if (!w.text.empty()) PaintText(w, c, size);
    else if (HasFocus(w)) look::FocusRect(c, look::Inflate(box, -1, -1));
}

void PaintRadioButton(Window& w, ButtonState& s, look::Canvas& c) {
    c.fill(c.bounds(), look::kFace);
    int size = std::min({kDiamondSize, c.width(), c.height()});
    int top = (c.height() - size) / 2;
    look::Diamond(c, 0, top, size, look::kFrame, s.pressed ? look::kFace : look::kWindow);
    if (s.checked) look::Diamond(c, 3, top + 3, size - 6, look::kText, look::kText);
    PaintText(w, c, size);
}

LRESULT CheckBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return ButtonProc(hwnd, msg, wParam, lParam, ButtonKind::CheckBox);
}

LRESULT RadioButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return ButtonProc(hwnd, msg, wParam, lParam, ButtonKind::RadioButton);
}

}  // namespace user::controls
