// The menu while it is in use: the selected bar item, the open popup, and the keyboard
// and mouse input it takes. The program keeps running meanwhile: nothing here waits.
#pragma once

#include "platform/backend.h"
#include "platform/user/window.h"

#include <optional>
#include <string_view>

namespace user {

// Offers input to the menu; true when the menu took it. Events for other windows
// close the menu when they are presses.
bool MenuTakesKey(const platform::InputEvent& e);
bool MenuTakesMouse(Window& top, const platform::InputEvent& e);
// Keyboard entry: Alt alone or F10 selects the first bar item; a mnemonic opens or chooses.
void EnterMenuByKeyboard(Window& top);
bool ChooseByMnemonic(Window& top, char letter);
// A menu's items changed (a check mark): the bar and an open popup are drawn again.
void MenuChanged(HMENU menu);
// Ends menu use without a choice (the window is destroyed, hidden or resized).
void CancelMenu(HWND hwnd);

// The open popup, drawn over the surface when the window is presented.
bool HasOverlay(const Window& top);
uint64_t OverlayVersion();
void DrawOverlay(const Window& top, gdi::Surface& target);

}  // namespace user
