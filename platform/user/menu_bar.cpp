// The classic menu bar: white rows of 19 pixels above the client area, black text with
// the mnemonic underlined, the selected item in the highlight colour.
#include "platform/observe.h"
#include "platform/user/menu.h"
#include "platform/user/menu_tracking.h"

#include <algorithm>

namespace user {
namespace {

constexpr int kItemPadding = 8;
constexpr int kItemHeight = kMenuRowHeight - 1;  // the last pixel row of the bar is its frame line

int ItemWidth(const MenuItem& item) { return gdi::TextWidth(look::ShownText(item.text)) + 2 * kItemPadding; }

gdi::Rect ItemRect(int x, int row, int width) {
    return {x, row * kMenuRowHeight, x + width, row * kMenuRowHeight + kItemHeight};
}

}  // namespace

std::vector<gdi::Rect> LayoutBar(const Menu& menu, int width) {
    std::vector<gdi::Rect> rects(menu.items.size());
    size_t help = menu.items.size();
    for (size_t i = 0; i < menu.items.size(); ++i)
        if (menu.items[i].flags & MF_HELP) {
            help = i;
            break;
        }
    int x = 0, row = 0;
    for (size_t i = 0; i < help; ++i) {
        int w = ItemWidth(menu.items[i]);
        if (x > 0 && x + w > width) {
            ++row;
            x = 0;
        }
        rects[i] = ItemRect(x, row, w);
        x += w;
    }
    // The help group goes to the right end of the last row, or of a row of its own.
    int groupWidth = 0;
    for (size_t i = help; i < menu.items.size(); ++i) groupWidth += ItemWidth(menu.items[i]);
    if (help < menu.items.size() && x > 0 && x + groupWidth > width) ++row;
    x = std::max(0, width - groupWidth);
    for (size_t i = help; i < menu.items.size(); ++i) {
        int w = ItemWidth(menu.items[i]);
        rects[i] = ItemRect(x, row, w);
        x += w;
    }
    return rects;
}

int MenuBarHeight(HMENU hmenu, int width) {
    const Menu* menu = FindMenu(hmenu);
    if (!menu || menu->items.empty()) return 0;
    int bottom = 0;
    for (const gdi::Rect& r : LayoutBar(*menu, width)) bottom = std::max(bottom, r.bottom);
    return bottom + 1;
}

void DrawMenuBar(Window& top) {
    const Menu* menu = FindMenu(top.top->menu);
    gdi::Surface& s = top.top->surface;
    int height = top.top->menuHeight;
    if (!menu || height <= 0) return;
    gdi::Rect bar{0, 0, s.width, height};
    gdi::FillRect(s, bar, bar, look::kMenuBackground);
    gdi::FillRect(s, bar, {0, height - 1, s.width, height}, look::kMenuText);
    std::vector<gdi::Rect> rects = LayoutBar(*menu, s.width);
    int selected = SelectedBarItem(top);
    int textTop = (kItemHeight - gdi::SystemFont().height) / 2;
    for (size_t i = 0; i < rects.size(); ++i) {
        const MenuItem& item = menu->items[i];
        bool lit = int(i) == selected;
        gdi::Rect clip = rects[i].intersect(bar);
        if (lit) gdi::FillRect(s, bar, rects[i], look::kMenuHighlight);
        uint32_t colour = lit ? look::kMenuHighlightText : (item.flags & MF_GRAYED) ? look::kMenuGrayText : look::kMenuText;
        look::DrawItemText(s, clip, rects[i].left + kItemPadding, rects[i].top + textTop, item.text, colour);
    }
    s.touch();
}

}  // namespace user
