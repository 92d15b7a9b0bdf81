// The classic popup menu: white, a black 1-pixel frame, rows of the font height plus 2,
// a 14-pixel left column holding the check mark of checked items, an accelerator (the
// text after a tab) right-aligned, and separators as a black line in a half-height row.
#include "platform/look/menu_look.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace look {
namespace {

// Measures, lays out and draws a popup, and reads the & and tab marks in item texts. LayoutPopup
// picks a position and leaves the rows to LayoutPopupAt; DrawPopup then takes that layout and
// paints background, frame and rows in turn. Measuring and drawing both split the text with Parts
// and drop the & through ShownText, so the width reserved matches what is drawn. A change to the
// row metrics or the text marks therefore has to hold for both sides.
constexpr int kCheckColumn = 14;
constexpr int kRightMargin = 16;
constexpr int kAcceleratorGap = 16;  // at least this much between an item and its accelerator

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

int RowHeight() { return gdi::SystemFont().height + 2; }

int HeightOf(const MenuItem& item) { return (item.flags & kMenuSeparator) ? RowHeight() / 2 : RowHeight(); }

// An item text split at its tab: the item itself and its accelerator.
std::pair<std::string, std::string> Parts(const std::string& text) {
    // Only the first tab splits; a later one stays in the accelerator.
    size_t tab = text.find('\t');
    if (tab == std::string::npos) return {text, ""};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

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

int PopupWidth(const Menu& popup) {
    int textWidth = 0, acceleratorWidth = 0;
    for (const MenuItem& item : popup.items) {
        auto [text, accelerator] = Parts(item.text);
        // The widest text and the widest accelerator may come from different rows; taking each
        // maximum separately keeps the two columns apart in every row.
        textWidth = std::max(textWidth, gdi::TextWidth(ShownText(text)));
        acceleratorWidth = std::max(acceleratorWidth, gdi::TextWidth(accelerator));
    }
    if (acceleratorWidth) textWidth += kAcceleratorGap + acceleratorWidth;
    // The outer ones are the frame's sides. Text 60 wide and accelerators 30 wide give 60 + 16 +
    // 30 = 106, and a popup 138 wide.
    return 1 + kCheckColumn + textWidth + kRightMargin + 1;
}

void DrawRow(gdi::Surface& s, const gdi::Rect& clip, const MenuItem& item, const gdi::Rect& r, bool lit) {
    // Returns before the highlight, so a separator is never lit even when it is the selected row.
    if (item.flags & kMenuSeparator) {
        int y = r.top + r.height() / 2;
        gdi::FillRect(s, clip, {r.left, y, r.right, y + 1}, kMenuText);
        return;
    }
    if (lit) gdi::FillRect(s, clip, r, kMenuHighlight);
    // Lit wins over grayed: a grayed item under the highlight takes the highlight's text colour.
    uint32_t colour = lit ? kMenuHighlightText : (item.flags & MF_GRAYED) ? kMenuGrayText : kMenuText;
    // The mark is 7 by 7 pixels; in a row 18 high it starts (18 - 7) / 2 = 5 down.
    if (item.flags & MF_CHECKED)
        DrawCheck(s, r.intersect(clip), r.left + 3, r.top + (RowHeight() - int(kCheckMark.size())) / 2, colour);
    auto [text, accelerator] = Parts(item.text);
    DrawItemText(s, r.intersect(clip), r.left + kCheckColumn, r.top + 1, text, colour);
    if (!accelerator.empty())
        gdi::DrawText(s, r.intersect(clip), r.right - kRightMargin - gdi::TextWidth(accelerator) + 1, r.top + 1,
                      accelerator, colour);
}

}  // namespace

PopupLayout LayoutPopupAt(const Menu& popup, int left, int top) {
    int width = PopupWidth(popup);
    PopupLayout layout;
    // Rows start below the frame's top line, and the frame ends one pixel after the last row. With
    // rows of 18, item, separator, item take 18 + 9 + 18 = 45 and the frame is 47 high.
    int y = top + 1;
    for (const MenuItem& item : popup.items) {
        layout.items.push_back({left + 1, y, left + width - 1, y + HeightOf(item)});
        y += HeightOf(item);
    }
    layout.frame = {left, top, left + width, y + 1};
    return layout;
}

PopupLayout LayoutPopup(const Menu& popup, const gdi::Rect& barItem, int surfaceWidth) {
    // The outer max lets the left edge win. A popup 138 wide on a surface of 300 moves from 200 to
    // 162; one wider than the surface starts at 0.
    int left = std::max(0, std::min(barItem.left, surfaceWidth - PopupWidth(popup)));
    return LayoutPopupAt(popup, left, barItem.bottom + 1);
}

void DrawPopup(gdi::Surface& s, const Menu& popup, const PopupLayout& layout, int selected) {
    const gdi::Rect& all = layout.frame;
    gdi::FillRect(s, all, all, kMenuBackground);
    DrawFrame(s, all);
    // Rows and items are matched by index, so the layout must come from this popup with its items
    // unchanged since.
    for (size_t i = 0; i < popup.items.size(); ++i) DrawRow(s, all, popup.items[i], layout.items[i], int(i) == selected);
    s.touch();
}

void DrawItemText(gdi::Surface& s, const gdi::Rect& clip, int x, int y, const std::string& text, uint32_t colour) {
    std::string shown = ShownText(text);
    gdi::DrawText(s, clip, x, y, shown, colour);
    // i walks the raw text and at the shown one. In "A&&B &C" the pair counts as one shown
    // character, so the & before C is met with at = 4, the place of C in "A&B C". A lone & at the
    // end has no letter to underline.
    for (size_t i = 0, at = 0; i + 1 < text.size(); ++i, ++at) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        int left = x + gdi::TextWidth(std::string_view(shown).substr(0, at));
        int right = left + gdi::TextWidth(std::string_view(shown).substr(at, 1));
        int underline = y + gdi::SystemFont().ascent + 1;
        gdi::DrawLine(s, clip, left, underline, right, underline, colour);
        // Only the first mnemonic counts, as in MnemonicOf.
        return;
    }
}

char MnemonicOf(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        // The cast matters: tolower is undefined for negative values, which bytes above 0x7F can
        // be as plain char.
        if (text[i + 1] != '&') return char(std::tolower(static_cast<unsigned char>(text[i + 1])));
        // Steps over the second & of a pair, so that "R&&D" has no mnemonic.
        ++i;
    }
    return 0;
}

std::string ShownText(const std::string& text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // Whatever follows the & is taken as it is, which turns "&&" into one &; an & at the very
        // end is kept.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

}  // namespace look
