// The pointer's last known desktop position, as input last saw it: messages are stamped
// with it, and GetCursorPos reads it.
#pragma once

namespace user {

void SetPointerOnScreen(int x, int y);
void PointerOnScreen(int& x, int& y);

}  // namespace user
