// What the program's dialog tests look at: the texts and marks of dialog controls, the
// grids and the main window's picture.
#pragma once

#include "platform/observe.h"
#include "resources/resource_ids.h"
#include "shell/open_dialogs.h"
#include "shell/shell.h"
#include "sim/sim.h"

#include <string>

namespace programtest {

inline std::string ItemText(HWND dlg, int16_t id) {
    char buf[64];
    GetDlgItemText(dlg, id, buf, sizeof buf);
    return buf;
}

inline int16_t ThumbOf(HWND dlg, int16_t id) { return GetScrollPos(GetDlgItem(dlg, id), SB_CTL); }

inline int16_t FocusId() {
    user::Window* w = user::Find(GetFocus());
    return w ? w->id : 0;
}

inline int ReAllocations() { return kernel::Calls(kernel::Fault::GlobalReAlloc); }

// Puts something into both grids, so that a later reallocation shows as flat grids.
inline void StirGrids() {
    pPos[0] = 7;
    pVel[0] = 3;
}

inline bool GridsAreFlat() {
    for (int i = 0; i < 2 * numRows * numCols; ++i)
        if (pPos[i] != 0 || pVel[i] != 0) return false;
    return true;
}

// A window's client area as the desktop showed it last.
inline gdi::Surface ShownClient(HWND hwnd) {
    user::Window& w = *user::Find(hwnd);
    const gdi::Surface& shown = platform::Headless().window(w.top->backendId)->presented;
    gdi::Rect client = user::ClientInSurface(w);
    gdi::Surface out(client.width(), client.height());
    gdi::Blit(out, out.bounds(), 0, 0, client.width(), client.height(), shown, client.left, client.top);
    return out;
}

// How many pixels of a colour the main window's client area showed last.
inline int ShownInMain(uint32_t colour) {
    user::Window* main = user::Find(hWnd);
    const gdi::Surface& shown = platform::Headless().window(main->top->backendId)->presented;
    gdi::Rect client = user::ClientInSurface(*main);
    int n = 0;
    for (int y = client.top; y < client.bottom; ++y)
        for (int x = client.left; x < client.right; ++x) n += shown.at(x, y) == colour;
    return n;
}

}  // namespace programtest
