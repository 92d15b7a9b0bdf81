// The default window procedure: background erase with the class brush, closing, and
// keyboard access to the menu (Alt alone or F10, Alt with a mnemonic).
#include "platform/user/input.h"
#include "platform/user/menu_tracking.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

#include <cctype>

namespace {

LRESULT EraseWithClassBrush(user::Window& w, HDC dc) {
    if (!w.cls->background || !dc) return 0;
    RECT client;
    GetClientRect(w.handle, &client);
    HGDIOBJ oldBrush = SelectObject(dc, w.cls->background);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    // One pixel beyond the client area on every side, so that the outline (not drawn) falls outside.
    Rectangle(dc, -1, -1, int16_t(client.right + 1), int16_t(client.bottom + 1));
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    return 1;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
    user::Window* w = user::Find(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_ERASEBKGND:
        return EraseWithClassBrush(*w, HDC(wParam));
    case WM_PAINT:
        w->needsPaint = false;
        user::ErasePending(*w);
        return 0;
    case WM_CANCELMODE:  // a mode such as a held button ends: the window lets the pointer go
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F10) user::EnterMenuByKeyboard(user::TopLevelOf(*w));
        return 0;
    case WM_SYSKEYUP:
        if (wParam == VK_MENU && user::AltReleasedAlone()) user::EnterMenuByKeyboard(user::TopLevelOf(*w));
        return 0;
    case WM_SYSCHAR:
        user::ChooseByMnemonic(user::TopLevelOf(*w), char(std::tolower(wParam & 0xFF)));
        return 0;
    default:
        return 0;
    }
}
