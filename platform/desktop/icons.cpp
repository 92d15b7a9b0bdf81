#include "platform/desktop/icons.h"

#include "platform/desktop/frame_drawing.h"
#include "platform/look/classic_look.h"

namespace desktop {
namespace {

namespace look = look;

constexpr int kRowMargin = 6;      // between the row and the desktop's bottom edge
constexpr int kTitleGap = 3;       // between the picture and its title
constexpr int kTitlePadding = 2;   // the navy box reaches this far around the title

int TitleHeight() { return gdi::SystemFont().height + 2; }

int PictureTop(int desktopHeight) { return desktopHeight - kRowMargin - TitleHeight() - kTitleGap - kIconSide; }

// A window without an icon shows a plain one: a white window with a navy caption.
void DrawPlainIcon(gdi::Surface& screen, const gdi::Rect& clip, const gdi::Rect& r) {
    gdi::FillFramed(screen, clip, {r.left + 2, r.top + 4, r.right - 2, r.bottom - 4}, look::kFrame, look::kWindow);
    gdi::FillRect(screen, clip, {r.left + 3, r.top + 5, r.right - 3, r.top + 11}, kActiveCaption);
    gdi::FillRect(screen, clip, {r.left + 2, r.top + 11, r.right - 2, r.top + 12}, look::kFrame);
}

// The picture scaled to the icon's square; pixels more than half transparent let the
// desktop show through.
void DrawPicture(gdi::Surface& screen, const gdi::Rect& clip, const gdi::Rect& r, const IconPicture& p) {
    if (p.width <= 0 || p.height <= 0 || p.argb.size() < size_t(p.width) * p.height) return DrawPlainIcon(screen, clip, r);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            uint32_t argb = p.argb[size_t(y * p.height / r.height()) * p.width + x * p.width / r.width()];
            if ((argb >> 24) >= 0x80)
                gdi::FillRect(screen, clip, {r.left + x, r.top + y, r.left + x + 1, r.top + y + 1}, argb & 0xFFFFFF);
        }
}

}  // namespace

gdi::Rect IconPictureRect(int index, int desktopHeight) {
    int left = index * kIconSlotWidth + (kIconSlotWidth - kIconSide) / 2;
    int top = PictureTop(desktopHeight);
    return {left, top, left + kIconSide, top + kIconSide};
}

gdi::Rect IconTitleRect(int index, int desktopHeight, const std::string& title) {
    gdi::Rect picture = IconPictureRect(index, desktopHeight);
    int width = gdi::TextWidth(title) + 2 * kTitlePadding;
    int left = (picture.left + picture.right - width) / 2;
    int top = picture.bottom + kTitleGap;
    return {left, top, left + width, top + TitleHeight()};
}

gdi::Rect IconRow(int desktopWidth, int desktopHeight) {
    return {0, desktopHeight - kIconRowHeight, desktopWidth, desktopHeight};
}

void DrawIcon(gdi::Surface& screen, const gdi::Rect& clip, int index, const IconPicture& picture,
              const std::string& title, bool active) {
    DrawPicture(screen, clip, IconPictureRect(index, screen.height), picture);
    gdi::Rect box = IconTitleRect(index, screen.height, title);
    if (active) gdi::FillRect(screen, clip, box, kActiveCaption);
    gdi::DrawText(screen, clip.intersect(box), box.left + kTitlePadding, box.top + 1, title, look::kHighlight);
}

}  // namespace desktop
