// BorBtn, the picture button of the built-in control library: its face is the bitmap
// resource numbered 1000 above its control id; pressed, the picture moves one pixel
// down and right. Without such a bitmap it is drawn as a push button.
#include "platform/gdi/image_files.h"
#include "platform/user/controls/button_behaviour.h"
#include "platform/user/controls/control_classes.h"
#include "platform/win16.h"

#include <cstdio>
#include <string>

namespace user::controls {
namespace {

constexpr int kPictureBase = 1000;

void LoadPicture(HWND hwnd) {
    Window* w = Find(hwnd);
    ButtonState* s = StateOf<ButtonState>(hwnd);
    if (!w || !s) return;
    int id = kPictureBase + w->id;
    size_t size = 0;
    const unsigned char* bytes = FindBitmapResource(id, &size);
    if (!bytes) return;
    std::string error;
    if (!gdi::DecodeBmp(bytes, size, s->picture, error))
        std::fprintf(stderr, "Zelph: picture button %d is drawn without its picture (bitmap %d): %s\n", w->id,
                     id, error.c_str());
}

}  // namespace

void PaintPictureButton(Window& w, ButtonState& s, look::Canvas& c) {
    if (s.picture.pixels.empty()) {
        PaintPushButton(w, s, c);
        return;
    }
    int shift = s.pressed ? 1 : 0;
    c.fill(c.bounds(), look::kFace);
    c.picture(s.picture, shift, shift);
    if (s.pressed) {
        c.hline(0, c.width(), 0, look::kShadow);
        c.vline(0, 0, c.height(), look::kShadow);
    }
    if (HasFocus(w)) look::FocusRect(c, look::Inflate(c.bounds(), -3, -3));
}

LRESULT PictureButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = ButtonProc(hwnd, msg, wParam, lParam, ButtonKind::Picture);
    if (msg == WM_CREATE) LoadPicture(hwnd);
    return result;
}

}  // namespace user::controls
