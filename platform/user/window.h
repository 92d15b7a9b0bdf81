// The window manager's view of windows: classes, the window table and the geometry
// of top-level and child windows. Everything else in USER builds on it; a window's
// creation and destruction are in window_lifetime.h.
#pragma once

#include "platform/backend.h"
#include "platform/gdi/surface.h"
#include "platform/win16.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace user {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROCFN proc = nullptr;
    HICON icon = 0;
    HBRUSH background = 0;
    std::string menuName;
    bool registered = true;
};

// A registered class by name, without regard to case; null when there is none.
const WindowClass* FindClass(std::string_view name);
// Withdraws a class (a control library being unloaded); its windows keep working.
bool UnregisterClass(std::string_view name);

// State that a control or a dialog keeps with its window; freed with the window.
struct WindowExtra {
    virtual ~WindowExtra() = default;
};

// What only a top-level window has: its surface (menu bar and client area), the
// desktop window that shows it, and its menu.
struct TopLevel {
    platform::WindowId backendId = 0;
    gdi::Surface surface;
    HMENU menu = 0;
    int menuHeight = 0;                // rows of the menu bar times 19
    HWND lastFocus = 0;                // given the focus back when the window is activated
    uint64_t presentedGeneration = ~uint64_t(0);
    uint64_t presentedOverlay = ~uint64_t(0);
    bool iconic = false;               // minimised on the desktop: no WM_SIZE until restored
    bool maximized = false;            // filling the desktop: WM_SIZE says SIZE_MAXIMIZED
};

struct Window {
    HWND handle = 0;
    const WindowClass* cls = nullptr;
    WNDPROCFN proc = nullptr;          // the class procedure unless replaced
    DWORD style = 0;
    std::string text;
    HWND parent = 0;                   // child windows
    HWND owner = 0;                    // owned top-level windows (dialogs)
    int16_t id = 0;                    // child id, for GetDlgItem
    gdi::Rect rect;                    // children: in the parent's client coordinates
    std::vector<HWND> children;        // in creation order (tab order)
    bool visible = false;
    bool enabled = true;
    int sizedWidth = -1;               // the client size last reported by WM_SIZE
    int sizedHeight = -1;
    bool needsPaint = false;
    bool needsErase = false;
    bool destroying = false;
    HDC ownDC = 0;                     // CS_OWNDC windows
    std::vector<HDC> commonDCs;        // GetDC contexts not yet released
    std::unique_ptr<WindowExtra> extra;
    std::unique_ptr<TopLevel> top;     // top-level windows only

    bool isChild() const { return (style & WS_CHILD) != 0; }
};

// The window of a handle; null when it names no window (or one being torn down).
Window* Find(HWND hwnd);
Window& TopLevelOf(Window& w);
// The top-level window shown in a desktop window; null when there is none.
Window* FindByBackendId(platform::WindowId id);
// Top-level windows in creation order.
const std::vector<HWND>& TopLevelWindows();
// The program's main window: the first top-level window without an owner still alive.
HWND MainWindow();

// True when the window and all its ancestors are visible.
bool IsShown(const Window& w);
// The client area in the coordinates of the top-level surface.
gdi::Rect ClientInSurface(const Window& w);
// The part of the client area that can be drawn: clipped by every ancestor's client area.
gdi::Rect VisibleClip(const Window& w);
// The client area's origin in desktop (screen) coordinates.
void ClientOriginOnScreen(const Window& w, int& x, int& y);
// The deepest visible, enabled child of `w` under a point in w's client coordinates, or w.
Window& ChildAt(Window& w, int x, int y);

// The frame and caption the desktop draws around a top-level window's surface. They are
// fixed classic metrics: a sizing frame (WS_THICKFRAME) is 4 pixels on each side, a
// thin border 1 pixel, and a caption 20 pixels above the surface.
struct FrameMetrics {
    int frame = 0;
    int caption = 0;
};
FrameMetrics FrameOf(DWORD style);
inline constexpr int kMenuRowHeight = 19;

// True when a message for msgWindow passes a window filter (0, the window or an ancestor).
bool PassesFilter(HWND msgWindow, HWND filter);

// The table's own changes, made by a window's creation and destruction: a new window
// gets its handle and joins its parent's children or the top-level windows (0 when the
// table is full); an unlinked window leaves them but keeps its handle until removed.
HWND AddWindow(std::unique_ptr<Window> w);
void UnlinkWindow(Window& w);
void RemoveWindow(HWND hwnd);

}  // namespace user
