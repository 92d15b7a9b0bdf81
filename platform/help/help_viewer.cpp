// The help viewer's window: its class, its procedure and the one viewer there is.
#include "platform/help/help_viewer.h"

#include "platform/observe.h"

#include <algorithm>
#include <limits>

namespace help {
namespace {

// Runs the single help window and turns its messages into calls on a Viewer. ShowHelpViewer makes
// the window if none is open, hands it the document and then shows it; after that, messages reach
// ViewerProc, which finds the Viewer kept in the window's extra and passes it to Handle. The
// public functions share viewerWindow and test it through ViewerOf. WM_CREATE attaches the Viewer,
// so messages before it get default handling.
constexpr const char* kClassName = "ZelphHelpViewer";
constexpr const char* kCaption = "Zelph Help";
constexpr int16_t kWidth = 420, kHeight = 460;
constexpr int kGapToOwner = 8;

// Zero while no viewer is open; WM_DESTROY resets it, so the next ShowHelpViewer makes a new
// window.
HWND viewerWindow = 0;

// Gives null both for a handle Find does not know and for a window whose extra is not a Viewer, so
// callers need one test.
Viewer* ViewerOf(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? dynamic_cast<Viewer*>(w->extra.get()) : nullptr;
}

// The cast restores the sign: under capture the pointer may be left of the window, and a low word
// of 0xFFFB must read as -5, not 65531.
int16_t X(LPARAM l) { return int16_t(LOWORD(l)); }
int16_t Y(LPARAM l) { return int16_t(HIWORD(l)); }

LRESULT Handle(Viewer& v, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE: v.resize(LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_ERASEBKGND: return 1;  // painting covers the whole window
    case WM_PAINT: {
        Window& w = *Find(hwnd);
        w.needsPaint = false;
        w.needsErase = false;
        v.paint(w);
        return 0;
    }
    case WM_KEYDOWN: v.key(wParam); return 0;
    case WM_SYSKEYDOWN:
        if (v.systemKey(wParam)) return 0;
        break;
    case WM_LBUTTONDOWN: v.mouseDown(X(lParam), Y(lParam)); return 0;
    case WM_MOUSEMOVE: v.mouseMove(X(lParam), Y(lParam)); return 0;
    case WM_LBUTTONUP: v.mouseUp(X(lParam), Y(lParam)); return 0;
    case WM_MOUSEWHEEL: v.wheel(int16_t(wParam)); return 0;
    case WM_TIMER: v.timer(); return 0;
    case WM_CANCELMODE: v.cancelPress(); return 0;
    case WM_DESTROY:
        if (hwnd == viewerWindow) viewerWindow = 0;
        return 0;
    default: break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT ViewerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        Find(hwnd)->extra = std::make_unique<Viewer>(hwnd);
        return 0;
    }
    Viewer* v = ViewerOf(hwnd);
    return v ? Handle(*v, hwnd, msg, wParam, lParam) : DefWindowProc(hwnd, msg, wParam, lParam);
}

bool RegisterViewerClass() {
    if (user::FindClass(kClassName)) return true;
    WNDCLASS wc{};
    wc.lpfnWndProc = ViewerProc;
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = kClassName;
    return RegisterClass(&wc);
}

// -32768 is kept out because 16-bit Windows reads it as CW_USEDEFAULT, which would discard the
// computed place.
int16_t ToCoordinate(int v) {
    return int16_t(std::clamp<int>(v, std::numeric_limits<int16_t>::min() + 1, std::numeric_limits<int16_t>::max()));
}

// A start that keeps `size` within lo .. hi; the near edge stays in view when it cannot.
int KeptWithin(int start, int size, int lo, int hi) { return std::max(lo, std::min(start, hi - size)); }

// Just right of the owner's frame, level with its top, moved as little as needed to lie
// wholly inside the desktop's work area, as dialogs do; the desktop's choice without an owner.
void PlaceBeside(Window* owner, int16_t& x, int16_t& y) {
    x = y = CW_USEDEFAULT;
    if (!owner) return;
    int surfaceX, surfaceY;
    platform::CurrentBackend().position(owner->top->backendId, surfaceX, surfaceY);
    user::FrameMetrics f = user::FrameOf(owner->style);
    gdi::Rect area = platform::CurrentBackend().workArea();
    // With the surface at 100, 300 wide, and a frame of 4, the wanted start is 412; a work area
    // from 0 to 800 allows 380 at most, so the viewer then overlaps its owner.
    x = ToCoordinate(KeptWithin(surfaceX + owner->top->surface.width + f.frame + kGapToOwner, kWidth, area.left,
                                area.right));
    y = ToCoordinate(KeptWithin(surfaceY - f.frame - f.caption, kHeight, area.top, area.bottom));
}

HWND CreateViewer(HWND owner) {
    if (!RegisterViewerClass()) return 0;
    Window* ownerWindow = Find(owner);
    // PlaceBeside reads owner->top, so a child is first exchanged for its top-level window.
    if (ownerWindow) ownerWindow = &user::TopLevelOf(*ownerWindow);
    int16_t x, y;
    PlaceBeside(ownerWindow, x, y);
    return CreateWindow(kClassName, kCaption, WS_OVERLAPPEDWINDOW, x, y, kWidth, kHeight,
                        ownerWindow ? ownerWindow->handle : 0, 0, 0, nullptr);
}

}  // namespace

HWND ShowHelpViewer(HWND owner, HelpDocument doc, std::string_view topic) {
    if (!ViewerOf(viewerWindow)) viewerWindow = CreateViewer(owner);
    Viewer* v = ViewerOf(viewerWindow);
    if (!v) return 0;
    // The document goes in before the window is shown, so that showing it finds a topic to paint.
    v->open(std::move(doc), topic);
    ShowWindow(viewerWindow, SW_SHOW);
    return viewerWindow;
}

void CloseHelpViewer() {
    if (ViewerOf(viewerWindow)) DestroyWindow(viewerWindow);
}

HWND HelpViewerWindow() { return ViewerOf(viewerWindow) ? viewerWindow : 0; }

const Viewer* OpenHelpViewer() { return ViewerOf(viewerWindow); }

}  // namespace help
