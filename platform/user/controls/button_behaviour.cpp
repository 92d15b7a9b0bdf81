// Button behaviour shared by BUTTON, BorBtn, BorCheck and BorRadio.
#include "platform/user/controls/button_behaviour.h"

#include <memory>

namespace user::controls {
namespace {

using Painter = void (*)(Window&, ButtonState&, look::Canvas&);

// Ties a kind to its painter and its dialog code, so that ButtonProc needs no case of its own for
// a kind when it paints or answers WM_GETDLGCODE.
struct KindTraits {
    ButtonKind kind;
    Painter paint;
    LRESULT dialogCode;  // DLGC_DEFPUSHBUTTON replaces DLGC_UNDEFPUSHBUTTON for the default button
};

// TraitsOf searches by kind, so the order of rows is free except for the first, which also serves
// a kind that has no row.
const KindTraits kKinds[] = {
    {ButtonKind::Push, PaintPushButton, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
    {ButtonKind::CheckBox, PaintCheckBox, DLGC_BUTTON},
    {ButtonKind::RadioButton, PaintRadioButton, DLGC_BUTTON | DLGC_RADIOBUTTON},
    {ButtonKind::Picture, PaintPictureButton, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
};

const KindTraits& TraitsOf(ButtonKind kind) {
    for (const KindTraits& t : kKinds)
        if (t.kind == kind) return t;
    return kKinds[0];
}

// Runs on WM_CREATE and hands the new state to w.extra, which owns it from then on; later messages
// reach it through StateOf.
void MakeState(Window& w, ButtonKind kind) {
    auto s = std::make_unique<ButtonState>();
    DWORD type = ButtonType(w.style);
    s->kind = kind;
    s->automatic = type == BS_AUTOCHECKBOX || type == BS_AUTORADIOBUTTON;
    // A picture button with BS_DEFPUSHBUTTON does not count as default, so it keeps answering
    // DLGC_UNDEFPUSHBUTTON.
    s->isDefault = kind == ButtonKind::Push && type == BS_DEFPUSHBUTTON;
    w.extra = std::move(s);
}

// Redraws on a real change only, so a held press dragged about inside the button does not repaint
// at each mouse move.
void SetPressed(HWND hwnd, ButtonState& s, bool pressed) {
    if (s.pressed == pressed) return;
    s.pressed = pressed;
    Redraw(hwnd);
}

void SetChecked(HWND hwnd, bool checked) {
    ButtonState* s = StateOf<ButtonState>(hwnd);
    if (!s || s->checked == checked) return;
    s->checked = checked;
    Redraw(hwnd);
}

// Clears the automatic radio buttons of the group, then checks this one. Radio buttons that are
// not automatic keep their mark, and hwnd is skipped so that an already checked button is not
// cleared and set again.
void SelectRadio(HWND hwnd) {
    for (HWND other : GroupOf(hwnd)) {
        ButtonState* s = StateOf<ButtonState>(other);
        if (other != hwnd && s && s->kind == ButtonKind::RadioButton && s->automatic) SetChecked(other, false);
    }
    SetChecked(hwnd, true);
}

// The focus moving onto or off a push button moves the default look among its siblings.
void FocusChanged(Window& w, ButtonState& s) {
    Redraw(w.handle);
    // Siblings matter only when a push kind gains or loses the focus, because ShowsAsDefault asks
    // which push kind has it. The button itself is redrawn in any case, for its focus rectangle.
    if (!IsPushKind(s.kind)) return;
    if (Window* parent = Find(w.parent))
        for (HWND sibling : parent->children)
            if (ButtonState* other = StateOf<ButtonState>(sibling); other && other->kind == ButtonKind::Push)
                Redraw(sibling);
}

// The right and bottom edges lie outside: a button 75 wide accepts x from 0 to 74. Negative
// positions arrive while the mouse is captured.
bool Inside(const Window& w, LPARAM lParam) {
    int x = MouseX(lParam), y = MouseY(lParam);
    return x >= 0 && y >= 0 && x < w.rect.width() && y < w.rect.height();
}

// Bit 30 of a key message is set when the key was already down, so auto-repeat gives false.
bool IsFirstPress(LPARAM lParam) { return (DWORD(lParam) & (1u << 30)) == 0; }

}  // namespace

bool IsPushKind(ButtonKind kind) { return kind == ButtonKind::Push || kind == ButtonKind::Picture; }

bool HasFocus(const Window& w) { return GetFocus() == w.handle; }

bool ShowsAsDefault(const Window& w, const ButtonState& s) {
    if (s.kind != ButtonKind::Push) return false;
    if (HasFocus(w)) return true;
    if (!s.isDefault) return false;
    Window* focus = Find(GetFocus());
    ButtonState* focused = focus ? StateOf<ButtonState>(focus->handle) : nullptr;
    // Focus on a check box, or under another parent, leaves the default look in place. A focused
    // picture button takes it away without showing it itself.
    return !(focused && focus->parent == w.parent && IsPushKind(focused->kind));
}

void ClickButton(HWND hwnd) {
    ButtonState* s = StateOf<ButtonState>(hwnd);
    if (!s) return;
    // The mark changes before the parent is told, so a parent that asks BM_GETCHECK on BN_CLICKED
    // gets the new value. A button that is not automatic keeps its mark until BM_SETCHECK.
    if (s->automatic && s->kind == ButtonKind::CheckBox) SetChecked(hwnd, !s->checked);
    if (s->automatic && s->kind == ButtonKind::RadioButton) SelectRadio(hwnd);
    // The parent may destroy the button (a "Done" button closing its dialog).
    NotifyParent(hwnd, BN_CLICKED);
}

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, ButtonKind kind) {
    Window* w = Find(hwnd);
    if (!w) return 0;
    if (msg == WM_CREATE) {
        MakeState(*w, kind);
        return 0;
    }
    ButtonState* s = StateOf<ButtonState>(hwnd);
    // Messages that come while the button has no state, such as those before WM_CREATE, get
    // default handling.
    if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: {
        look::Canvas canvas = BeginPaint(hwnd);
        TraitsOf(s->kind).paint(*w, *s, canvas);
        return 0;
    }
    case WM_GETDLGCODE: {
        LRESULT code = TraitsOf(s->kind).dialogCode;
        return s->isDefault ? (code & ~DLGC_UNDEFPUSHBUTTON) | DLGC_DEFPUSHBUTTON : code;
    }
    case WM_LBUTTONDOWN:
        if (!HasFocus(*w)) SetFocus(hwnd);
        // With the capture, moves and the release still arrive here after the pointer has left the
        // button.
        SetCapture(hwnd);
        s->held = true;
        SetPressed(hwnd, *s, true);
        return 0;
    case WM_MOUSEMOVE:
        // Dragging off the button raises it and dragging back presses it again; held stays true
        // throughout.
        if (s->held) SetPressed(hwnd, *s, Inside(*w, lParam));
        return 0;
    case WM_LBUTTONUP: {
        if (!s->held) return 0;
        s->held = false;
        ReleaseCapture();
        // Decided before the button is redrawn and clicked. ClickButton comes last because w and s
        // may be gone once it returns.
        bool click = Inside(*w, lParam);
        SetPressed(hwnd, *s, false);
        if (click) ClickButton(hwnd);
        return 0;
    }
    case WM_CANCELMODE:  // the press ends without a click
        if (!s->held) return 0;
        s->held = false;
        ReleaseCapture();
        SetPressed(hwnd, *s, false);
        return 0;
    case WM_KEYDOWN:
        // A repeated key, or space during a mouse press, starts nothing, so one press cannot give
        // two clicks.
        if (wParam == VK_SPACE && IsFirstPress(lParam) && !s->held && !s->spaceHeld) {
            s->spaceHeld = true;
            SetPressed(hwnd, *s, true);
        }
        return 0;
    case WM_KEYUP:
        // Without spaceHeld, a space bar pressed in another window and released here would click.
        if (wParam == VK_SPACE && s->spaceHeld) {
            s->spaceHeld = false;
            SetPressed(hwnd, *s, false);
            ClickButton(hwnd);
        }
        return 0;
    case WM_KILLFOCUS:
        if (s->spaceHeld) {
            s->spaceHeld = false;
            // Set directly because FocusChanged redraws just below. The later key release then
            // finds spaceHeld false and does not click.
            s->pressed = false;
        }
        FocusChanged(*w, *s);
        return 0;
    case WM_SETFOCUS:
        FocusChanged(*w, *s);
        return 0;
    case WM_ENABLE:
        Redraw(hwnd);
        return 0;
    case BM_GETCHECK:
        return s->checked ? 1 : 0;
    case BM_SETCHECK:
        SetChecked(hwnd, wParam != 0);
        return 0;
    case BM_GETSTATE:
        // A checked button with the focus that is not pressed gives 0x0001 + 0x0008 = 0x0009.
        return (s->checked ? 0x0001 : 0) | (s->pressed ? 0x0004 : 0) | (HasFocus(*w) ? 0x0008 : 0);
    case BM_SETSTATE:
        // Changes the look alone: no click follows, and held and spaceHeld stay as they were.
        SetPressed(hwnd, *s, wParam != 0);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace user::controls
