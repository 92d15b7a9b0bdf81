// Menus: the program's menu resources made into menu objects, the classic menu bar
// drawn above a window's client area, and the popup drawn over it while open.
#pragma once

#include "platform/backends/backend.h"
#include "platform/user/window.h"

#include <string>
#include <vector>

namespace user {

struct Menu;

struct MenuItem {
    std::string text;               // with & before the mnemonic
    UINT id = 0;
    UINT flags = 0;                 // MF_CHECKED, MF_GRAYED, MF_HELP, MF_POPUP
    std::unique_ptr<Menu> popup;    // the items of a popup
};

struct Menu {
    std::vector<MenuItem> items;
};

// Makes the menu resource of that name into a menu; 0 when there is none.
HMENU LoadMenuNamed(const std::string& name);
Menu* FindMenu(HMENU menu);
void DestroyMenuHandle(HMENU menu);

// The menu bar's height for a surface width: 19 pixels per row, 0 without a menu.
int MenuBarHeight(HMENU menu, int width);
// Draws the bar into the top of the window's surface, with the selected item highlighted.
void DrawMenuBar(Window& top);

// Bar item rectangles in surface coordinates, one per item: rows of 19 pixels, an item
// its text plus 8 pixels on each side, the MF_HELP item and those after it at the right.
std::vector<gdi::Rect> LayoutBar(const Menu& menu, int width);

// A popup below its bar item: a 1-pixel frame around rows of the font height plus 2.
struct PopupLayout {
    gdi::Rect frame;
    std::vector<gdi::Rect> items;
};
PopupLayout LayoutPopup(const Menu& popup, const gdi::Rect& barItem, int surfaceWidth);
void DrawPopup(gdi::Surface& s, const Menu& popup, const PopupLayout& layout, int selected);

// Draws an item text at x, y with its mnemonic underlined.
void DrawItemText(gdi::Surface& s, const gdi::Rect& clip, int x, int y, const std::string& text,
                  uint32_t colour);

// The menu colours of the classic look.
inline constexpr uint32_t kMenuBackground = gdi::Rgb(255, 255, 255);
inline constexpr uint32_t kMenuText = gdi::Rgb(0, 0, 0);
inline constexpr uint32_t kMenuGrayText = gdi::Rgb(128, 128, 128);
inline constexpr uint32_t kMenuHighlight = gdi::Rgb(0, 0, 128);
inline constexpr uint32_t kMenuHighlightText = gdi::Rgb(255, 255, 255);

// The mnemonic of an item text (the letter after &, lower case), or 0.
char MnemonicOf(const std::string& text);
// The text as shown: & removed ("&&" shows one &).
std::string ShownText(const std::string& text);

}  // namespace user
