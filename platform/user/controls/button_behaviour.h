// What every kind of button shares: pressing with the mouse or the space bar, the
// click on release, automatic check boxes and radio buttons, the BM_ messages and the
// dialog codes. Each kind is drawn by its own painter.
#pragma once

#include "platform/user/controls/control_window.h"

namespace user::controls {

enum class ButtonKind { Push, CheckBox, RadioButton, Picture };

// The BS_ type of a button's style (BS_PUSHBUTTON .. BS_AUTORADIOBUTTON).
inline DWORD ButtonType(DWORD style) { return style & 0x0F; }

struct ButtonState : WindowExtra {
    ButtonKind kind = ButtonKind::Push;
    bool automatic = false;  // BS_AUTOCHECKBOX, BS_AUTORADIOBUTTON: checks itself when clicked
    bool isDefault = false;  // BS_DEFPUSHBUTTON
    bool checked = false;
    bool held = false;       // the left mouse button went down on it and is still down
    bool spaceHeld = false;  // the space bar went down while it had the focus
    bool pressed = false;    // drawn pressed
    gdi::Surface picture;    // the face of a picture button
};

// The shared window procedure; `kind` is what WM_CREATE makes the button.
LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, ButtonKind kind);

// Clicks the button as a release over it does: an automatic button checks itself (a
// radio button clearing the others of its group), then the parent hears BN_CLICKED.
void ClickButton(HWND hwnd);

// True for push buttons and picture buttons, which Enter can press.
bool IsPushKind(ButtonKind kind);
// A push button looks like the default one while it has the focus, and a BS_DEFPUSHBUTTON
// does while no other push button has it.
bool ShowsAsDefault(const Window& w, const ButtonState& s);
bool HasFocus(const Window& w);

// The painters of the four kinds.
void PaintPushButton(Window& w, ButtonState& s, look::Canvas& c);
void PaintCheckBox(Window& w, ButtonState& s, look::Canvas& c);
void PaintRadioButton(Window& w, ButtonState& s, look::Canvas& c);
void PaintPictureButton(Window& w, ButtonState& s, look::Canvas& c);

}  // namespace user::controls
