// The page's own controls (its bar) and the player: the page is told when the player
// holds the animation, which menu commands are chosen and how far the program has zoomed,
// and the bar's requests that are not player keys (help, the zoom) reach the program's
// input first, where the page's mirror is also handed the accessibility tree at each look
// for input.
#pragma once

namespace page {

// Before the player starts (and before a script is read): the player tells the page its
// pause and the menu commands, and scripts take the "page" lines of the page's journal.
void WatchPlayerFromPage();
// Once the player has started: the page's requests go in front of the player's input.
void TakePageRequests();

}  // namespace page
