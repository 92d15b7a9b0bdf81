// Desktop input made into messages. Keys go to the focus window as WM_KEYDOWN/WM_KEYUP
// (WM_SYSKEY* while Alt is held, and for F10), with the repeat count, the previous-state
// bit 30 and the transition bit 31 in lParam. The mouse goes to the capture window or to
// the deepest visible, enabled window under the pointer, in its client coordinates; the
// wheel goes the same way as WM_MOUSEWHEEL.
#include "platform/user/input.h"

#include "platform/kernel/clock.h"
#include "platform/user/focus_capture.h"
#include "platform/user/menu_tracking.h"
#include "platform/user/message_queue.h"
#include "platform/user/pointer.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"
#include "platform/user/window_lifetime.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>

namespace user {
namespace {

using platform::InputEvent;

std::bitset<256> keys;
bool altAlone = false;          // Alt is down and no other key went down since
bool altReleasedAlone = false;
WORD buttons = 0;               // MK_LBUTTON, MK_MBUTTON, MK_RBUTTON

// The last press, for double-clicks in classes that ask for them.
struct Press {
    HWND hwnd = 0;
    int button = 0;
    DWORD time = 0;
    int x = 0, y = 0;
};
Press lastPress;
using kernel::kDoubleClickDistance;
using kernel::kDoubleClickTime;

MSG Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int x, y;
    PointerOnScreen(x, y);
    return {hwnd, message, wParam, lParam, TickCount(), {int16_t(x), int16_t(y)}};
}

WORD ButtonBit(int button) {
    switch (button) {
    case 1: return MK_LBUTTON;
    case 2: return MK_MBUTTON;
    case 3: return MK_RBUTTON;
    default: return 0;
    }
}

UINT ButtonMessage(int button, bool down) {
    switch (button) {
    case 1: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case 2: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    }
}

// Double-click messages follow their button's down message: WM_xBUTTONDOWN + 2.
UINT PressMessage(Window& target, int button, int x, int y) {
    UINT down = ButtonMessage(button, true);
    DWORD now = TickCount();
    bool twice = (target.cls->style & CS_DBLCLKS) && lastPress.hwnd == target.handle &&
                 lastPress.button == button && now - lastPress.time <= kDoubleClickTime &&
                 std::abs(x - lastPress.x) <= kDoubleClickDistance &&
                 std::abs(y - lastPress.y) <= kDoubleClickDistance;
    lastPress = twice ? Press{} : Press{target.handle, button, now, x, y};
    return twice ? down + 2 : down;
}

Window* MouseTarget(Window* top, int x, int y) {
    if (Window* captured = Find(GetCapture())) return captured;
    if (!top || !top->enabled) return nullptr;
    gdi::Rect client = ClientInSurface(*top);
    if (!client.contains(x, y)) return nullptr;
    return &ChildAt(*top, x - client.left, y - client.top);
}

void Mouse(const InputEvent& e) {
    Window* top = FindByBackendId(e.window);
    if (top) {
        int sx, sy;
        platform::CurrentBackend().position(e.window, sx, sy);
        SetPointerOnScreen(sx + e.x, sy + e.y);
    }
    if (e.type == InputEvent::Type::ButtonDown) buttons |= ButtonBit(e.button);
    if (e.type == InputEvent::Type::ButtonUp) buttons &= ~ButtonBit(e.button);
    if (top && MenuTakesMouse(*top, e)) return;

    Window* target = MouseTarget(top, e.x, e.y);
    if (!target) return;
    int cx, cy;
    ClientOriginOnScreen(*target, cx, cy);
    int px, py;
    PointerOnScreen(px, py);
    int x = px - cx, y = py - cy;
    WORD state = buttons | ((e.mods & InputEvent::Shift) ? MK_SHIFT : 0) |
                 ((e.mods & InputEvent::Ctrl) ? MK_CONTROL : 0);
    if (e.type == InputEvent::Type::Wheel) {
        // The turn in 120ths of a notch (positive away from the user); the pointer on screen.
        int delta = std::clamp(e.wheel, -273, 273) * 120;
        PostInput(Message(target->handle, WM_MOUSEWHEEL, WPARAM(int16_t(delta)),
                          MAKELONG(int16_t(px), int16_t(py))));
        return;
    }
    UINT message = WM_MOUSEMOVE;
    if (e.type == InputEvent::Type::ButtonDown) {
        if (!ButtonBit(e.button)) return;
        HWND pressed = target->handle;
        Activate(TopLevelOf(*target));
        target = Find(pressed);  // the focus messages may have closed it
        if (!target) return;
        message = PressMessage(*target, e.button, x, y);
    } else if (e.type == InputEvent::Type::ButtonUp) {
        if (!ButtonBit(e.button)) return;
        message = ButtonMessage(e.button, false);
    }
    PostInput(Message(target->handle, message, state, MAKELONG(int16_t(x), int16_t(y))));
}

// The window that gets a key: the focus window, once the event's window has been activated.
// A key for a window that has just closed (the release of the Enter that closed a message
// box) goes to where the focus went.
Window* KeyTarget(const InputEvent& e) {
    Window* top = FindByBackendId(e.window);
    Window* focused = Find(GetFocus());
    if (!top && e.window && focused) top = &TopLevelOf(*focused);
    if (!top) top = Find(MainWindow());
    Window* focus = focused;
    if (top && (!focus || &TopLevelOf(*focus) != top)) {
        Activate(*top);
        focus = Find(GetFocus());
    }
    return focus && focus->enabled ? focus : nullptr;
}

void Key(const InputEvent& e) {
    uint16_t vk = e.vk & 0xFF;
    bool down = e.type == InputEvent::Type::KeyDown;
    bool wasDown = keys[vk];
    keys[vk] = down;
    altReleasedAlone = false;
    if (down && vk == VK_MENU && !wasDown) altAlone = true;
    else if (down && vk != VK_MENU) altAlone = false;
    if (!down && vk == VK_MENU) {
        altReleasedAlone = altAlone;
        altAlone = false;
    }
    if (MenuTakesKey(e)) {
        if (down) altAlone = false;  // the Alt that closes a menu does not open it again
        return;
    }

    Window* target = KeyTarget(e);
    if (!target) return;
    bool system = keys[VK_MENU] || vk == VK_MENU || vk == VK_F10;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    bool previous = down ? (wasDown || e.repeat) : true;
    DWORD lParam = 1u | (keys[VK_MENU] ? 1u << 29 : 0u) | (previous ? 1u << 30 : 0u) | (down ? 0u : 1u << 31);
    PostInput(Message(target->handle, message, vk, LPARAM(lParam)));
}

// The keyboard went away with a button perhaps still held, whose release may never come
// here: the press ends. The window holding the capture hears WM_CANCELMODE (a control
// lets its press go: a held scroll arrow stops repeating, a push button comes up
// unclicked) and the capture is released.
void EndPress(Window& top) {
    Window* captured = Find(GetCapture());
    if (!captured || &TopLevelOf(*captured) != &top) return;
    buttons = 0;
    SendMessage(captured->handle, WM_CANCELMODE, 0, 0);
    if (Window* still = Find(GetCapture()); still && &TopLevelOf(*still) == &top) ReleaseCapture();
}

void WindowEvent(const InputEvent& e) {
    Window* top = FindByBackendId(e.window);
    switch (e.type) {
    case InputEvent::Type::CloseRequest:
        if (top) PostMessage(top->handle, WM_CLOSE, 0, 0);
        break;
    case InputEvent::Type::Quit:
        if (HWND main = MainWindow()) PostMessage(main, WM_CLOSE, 0, 0);
        break;
    case InputEvent::Type::Resized:
        if (top) ResizeSurface(*top, e.width, e.height, e.maximized);
        break;
    case InputEvent::Type::Minimized:
        if (top) ReportMinimized(*top);
        break;
    case InputEvent::Type::Restored:
        if (top) ReportRestored(*top);
        break;
    case InputEvent::Type::FocusGained:
        if (top) Activate(*top);
        break;
    case InputEvent::Type::FocusLost:
        if (top) EndPress(*top);
        if (Window* f = Find(GetFocus()); top && f && &TopLevelOf(*f) == top) {
            CancelMenu(top->handle);
            SetFocus(0);
            // Keys released while another desktop window had the keyboard never come back up.
            keys.reset();
            altAlone = false;
        }
        break;
    case InputEvent::Type::Exposed:
        if (top) {  // the desktop lost the window's pixels: show them all again
            top->top->presentedGeneration = ~uint64_t(0);
            top->top->surface.damage = top->top->surface.bounds();
        }
        break;
    default:
        break;
    }
}

char CharacterOf(WPARAM vk) {
    bool shift = keys[VK_SHIFT], control = keys[VK_CONTROL];
    if (vk >= 'A' && vk <= 'Z') {
        if (control) return char(vk - 'A' + 1);
        return char(shift ? vk : vk - 'A' + 'a');
    }
    if (vk >= '0' && vk <= '9') return char(vk);
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    case VK_BACK: return 0x08;
    default: return 0;
    }
}

}  // namespace

void TranslateInput(const InputEvent& e) {
    switch (e.type) {
    case InputEvent::Type::MouseMove:
    case InputEvent::Type::ButtonDown:
    case InputEvent::Type::ButtonUp:
    case InputEvent::Type::Wheel:
        Mouse(e);
        break;
    case InputEvent::Type::KeyDown:
    case InputEvent::Type::KeyUp:
        Key(e);
        break;
    default:
        WindowEvent(e);
        break;
    }
}

bool KeyIsDown(uint16_t vk) { return keys[vk & 0xFF]; }

bool AltReleasedAlone() { return altReleasedAlone; }

}  // namespace user

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    char c = user::CharacterOf(msg->wParam);
    if (!c) return FALSE;
    UINT message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    user::PostNext({msg->hwnd, message, WPARAM(static_cast<unsigned char>(c)), msg->lParam, msg->time, msg->pt});
    return TRUE;
}

int16_t GetKeyState(int16_t vk) { return user::KeyIsDown(uint16_t(vk)) ? int16_t(0x8000) : 0; }

void ScreenToClient(HWND hwnd, POINT* pt) {
    user::Window* w = user::Find(hwnd);
    if (!w || !pt) return;
    int x, y;
    user::ClientOriginOnScreen(*w, x, y);
    pt->x = int16_t(pt->x - x);
    pt->y = int16_t(pt->y - y);
}

void ClientToScreen(HWND hwnd, POINT* pt) {
    user::Window* w = user::Find(hwnd);
    if (!w || !pt) return;
    int x, y;
    user::ClientOriginOnScreen(*w, x, y);
    pt->x = int16_t(pt->x + x);
    pt->y = int16_t(pt->y + y);
}
