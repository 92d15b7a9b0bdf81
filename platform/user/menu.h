// Menus: the program's menu resources made into menu objects, the classic menu bar
// drawn above a window's client area, and the popup drawn over it while open.
#pragma once

#include "platform/backend.h"
#include "platform/look/menu_look.h"
#include "platform/user/window.h"

#include <string>
#include <vector>

namespace user {

// A window's menus are the look's menu data, drawn with the look's popups.
using look::Menu;
using look::MenuItem;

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

}  // namespace user
