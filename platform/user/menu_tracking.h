// The menu while it is in use: the selected bar item, the open popup, and the keyboard
// and mouse input it takes. The program keeps running meanwhile: nothing here waits.
#pragma once

#include "platform/backends/backend.h"
#include "platform/user/window.h"

#include <optional>
#include <string_view>

namespace user {

// The window whose menu is in use, or 0.
HWND ActiveMenuWindow();
// Offers input to the menu; true when the menu took it. Events for other windows
// close the menu when they are presses.
bool MenuTakesKey(const platform::InputEvent& e);
bool MenuTakesMouse(Window& top, const platform::InputEvent& e);
// Keyboard entry: Alt alone or F10 selects the first bar item; a mnemonic opens or chooses.
void EnterMenuByKeyboard(Window& top);
bool ChooseByMnemonic(Window& top, char letter);
// The highlighted bar item of the window's menu, or -1.
int SelectedBarItem(const Window& top);
// A menu's items changed (a check mark): the bar and an open popup are drawn again.
void MenuChanged(HMENU menu);
// Ends menu use without a choice (the window is destroyed, hidden or resized).
void CancelMenu(HWND hwnd);

// The open popup, drawn over the surface when the window is presented.
bool HasOverlay(const Window& top);
uint64_t OverlayVersion();
void DrawOverlay(const Window& top, gdi::Surface& target);

// Where a person would click to reach a menu item (surface coordinates), for scripts:
// a bar item by its shown text, or an item of the open popup.
std::optional<gdi::Rect> BarItemRect(Window& top, std::string_view text);
std::optional<gdi::Rect> PopupItemRect(Window& top, std::string_view text);
bool PopupOpen(const Window& top);

}  // namespace user
