// The classic popup menu: white, a black 1-pixel frame, rows of the font height plus 2,
// a 14-pixel left column holding the check mark of checked items.
#include "platform/user/menu.h"

#include <algorithm>
#include <array>

namespace user {
namespace {

// The check mark starts 3 pixels into the row and is 7 wide, so it ends at 10, clear of the text
// that starts at 14.
constexpr int kCheckColumn = 14;
constexpr int kRightMargin = 16;

// The check mark, drawn pixel by pixel: '#' marks a pixel.
constexpr std::array<const char*, 7> kCheckMark = {
    "      #",
    "     ##",
    "#   ## ",
    "## ##  ",
    " ###   ",
    "  #    ",
    "       ",
};

// Text is drawn 1 pixel below the row's top, so the extra 2 leave a pixel above and below it.
// Layout and drawing must both use this height, or marks and text drift from their rows.
int RowHeight() { return gdi::SystemFont().height + 2; }

void DrawCheck(gdi::Surface& s, const gdi::Rect& clip, int x, int y, uint32_t colour) {
    for (int row = 0; row < int(kCheckMark.size()); ++row)
        for (int col = 0; kCheckMark[row][col]; ++col)
            if (kCheckMark[row][col] == '#') gdi::FillRect(s, clip, {x + col, y + row, x + col + 1, y + row + 1}, colour);
}

void DrawFrame(gdi::Surface& s, const gdi::Rect& f) {
    gdi::FillRect(s, f, {f.left, f.top, f.right, f.top + 1}, kMenuText);
    gdi::FillRect(s, f, {f.left, f.bottom - 1, f.right, f.bottom}, kMenuText);
    gdi::FillRect(s, f, {f.left, f.top, f.left + 1, f.bottom}, kMenuText);
    gdi::FillRect(s, f, {f.right - 1, f.top, f.right, f.bottom}, kMenuText);
}

}  // namespace

PopupLayout LayoutPopup(const Menu& popup, const gdi::Rect& barItem, int surfaceWidth) {
    int textWidth = 0;
    // Measured as shown, since an & that only marks the mnemonic takes no room.
    for (const MenuItem& item : popup.items) textWidth = std::max(textWidth, gdi::TextWidth(ShownText(item.text)));
    // The two 1s are the frame's side lines: a widest text of 100 gives 1 + 14 + 100 + 16 + 1 =
    // 132.
    int width = 1 + kCheckColumn + textWidth + kRightMargin + 1;
    // With width 132 on a surface of 300, a bar item at 200 gets its popup at 168. The outer max
    // wins for a popup wider than the surface: it starts at 0 and is cut at the right.
    int left = std::max(0, std::min(barItem.left, surfaceWidth - width));
    int top = barItem.bottom + 1;
    PopupLayout layout;
    layout.frame = {left, top, left + width, top + 2 + int(popup.items.size()) * RowHeight()};
    for (size_t i = 0; i < popup.items.size(); ++i) {
        int y = top + 1 + int(i) * RowHeight();
        layout.items.push_back({left + 1, y, left + width - 1, y + RowHeight()});
    }
    return layout;
}

void DrawPopup(gdi::Surface& s, const Menu& popup, const PopupLayout& layout, int selected) {
    gdi::Rect all = layout.frame;
    gdi::FillRect(s, all, all, kMenuBackground);
    DrawFrame(s, all);
    int checkTop = (RowHeight() - int(kCheckMark.size())) / 2;
    // Rows are paired by index, so the layout must come from this same popup with its present
    // number of items.
    for (size_t i = 0; i < popup.items.size(); ++i) {
        const MenuItem& item = popup.items[i];
        const gdi::Rect& r = layout.items[i];
        bool lit = int(i) == selected;
        if (lit) gdi::FillRect(s, all, r, kMenuHighlight);
        // The highlight is tested first, so a grayed item that is selected shows the highlight's
        // text colour.
        uint32_t colour = lit ? kMenuHighlightText : (item.flags & MF_GRAYED) ? kMenuGrayText : kMenuText;
        if (item.flags & MF_CHECKED) DrawCheck(s, r, r.left + 3, r.top + checkTop, colour);
        DrawItemText(s, r, r.left + kCheckColumn, r.top + 1, item.text, colour);
    }
    s.touch();
}

}  // namespace user
