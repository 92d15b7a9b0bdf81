// The look of the classic menus, shared by the menus of windows and the desktop's
// system menu: menu items as data, the popup's rows (text with its mnemonic underlined,
// a check mark, a right-aligned accelerator after a tab, separators) and its colours.
// It needs nothing but the drawing of gdi, so the desktop draws its menus with it too.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/look/classic_look.h"
#include "platform/win16.h"

#include <memory>
#include <string>
#include <vector>

namespace look {

struct Menu;

// A separator row: a line between groups of items, never chosen.
inline constexpr UINT kMenuSeparator = 0x0800;

struct MenuItem {
    std::string text;               // with & before the mnemonic; a tab before the accelerator
    UINT id = 0;
    UINT flags = 0;                 // MF_CHECKED, MF_GRAYED, MF_HELP, MF_POPUP, kMenuSeparator
    std::unique_ptr<Menu> popup;    // the items of a popup
};

struct Menu {
    std::vector<MenuItem> items;
};

// The menu colours: those of the classic look, and the navy of a lit item.
inline constexpr uint32_t kMenuBackground = look::kWindow;
inline constexpr uint32_t kMenuText = look::kText;
inline constexpr uint32_t kMenuGrayText = look::kGrayText;
inline constexpr uint32_t kMenuHighlight = gdi::Rgb(0, 0, 128);
inline constexpr uint32_t kMenuHighlightText = look::kWindow;

// A popup's frame and its rows, in the coordinates it is drawn in.
struct PopupLayout {
    gdi::Rect frame;
    std::vector<gdi::Rect> items;
};
// The popup with its top left corner at left, top.
PopupLayout LayoutPopupAt(const Menu& popup, int left, int top);
// A popup below its bar item, moved left where it would pass the surface's right edge.
PopupLayout LayoutPopup(const Menu& popup, const gdi::Rect& barItem, int surfaceWidth);
// Draws the popup with row `selected` highlighted (-1 for none), clipped to its frame.
void DrawPopup(gdi::Surface& s, const Menu& popup, const PopupLayout& layout, int selected);

// Draws an item text at x, y with its mnemonic underlined.
void DrawItemText(gdi::Surface& s, const gdi::Rect& clip, int x, int y, const std::string& text,
                  uint32_t colour);
// The mnemonic of an item text (the letter after &, lower case), or 0.
char MnemonicOf(const std::string& text);
// The text as shown: & removed ("&&" shows one &).
std::string ShownText(const std::string& text);

}  // namespace look
