// The STATIC class: text in black on the window colour (SS_LEFT, SS_CENTER, SS_SIMPLE,
// one line), a grey rectangle (SS_GRAYRECT) or a black frame (SS_BLACKFRAME).
#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/control_window.h"

namespace user::controls {
namespace {

void LeftText(Window& w, look::Canvas& c) {
    c.fill(c.bounds(), look::kWindow);
    c.text(0, 0, w.text, w.enabled ? look::kText : look::kGrayText);
}

void CentredText(Window& w, look::Canvas& c) {
    c.fill(c.bounds(), look::kWindow);
    c.text((c.width() - gdi::TextWidth(w.text)) / 2, 0, w.text, w.enabled ? look::kText : look::kGrayText);
}

void GrayRect(Window&, look::Canvas& c) { c.fill(c.bounds(), look::kFace); }

// Only the frame: what lies inside it shows through.
void BlackFrame(Window&, look::Canvas& c) { look::Outline(c, c.bounds(), look::kFrame); }

constexpr DWORD kStaticTypeMask = 0x0F;  // the SS_ type of the style

struct StaticType {
    DWORD type;
    void (*paint)(Window&, look::Canvas&);
};

const StaticType kTypes[] = {
    {SS_LEFT, LeftText},     {SS_CENTER, CentredText},     {SS_SIMPLE, LeftText},
    {SS_GRAYRECT, GrayRect}, {SS_BLACKFRAME, BlackFrame},
};

void Paint(HWND hwnd) {
    Window& w = *Find(hwnd);
    look::Canvas canvas = BeginPaint(hwnd);
    DWORD type = w.style & kStaticTypeMask;
    for (const StaticType& t : kTypes)
        if (t.type == type) return t.paint(w, canvas);
    LeftText(w, canvas);  // other text styles show as left-aligned text
}

}  // namespace

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        if (Find(hwnd)) Paint(hwnd);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_ENABLE:
        Redraw(hwnd);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace user::controls
