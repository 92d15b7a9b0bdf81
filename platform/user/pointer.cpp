/*
 * Holds one pointer position for the whole program, (0, 0) until first set; GetCursorPos narrows
 * it to 16 bits.
 */
#include "platform/user/pointer.h"

#include "platform/win16.h"

namespace user {
namespace {
int pointerX = 0, pointerY = 0;
}  // namespace

void SetPointerOnScreen(int x, int y) {
    pointerX = x;
    pointerY = y;
}

void PointerOnScreen(int& x, int& y) {
    x = pointerX;
    y = pointerY;
}

}  // namespace user

void GetCursorPos(POINT* pt) {
    if (!pt) return;
    pt->x = int16_t(user::pointerX);
    pt->y = int16_t(user::pointerY);
}
