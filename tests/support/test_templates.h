// Dialog templates of the tests, laid out like the program's but with every kind of
// control and group the dialog keyboard knows.
#pragma once

#include "platform/win16.h"

namespace dialogtest {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION;

// Push buttons 1 (default) and 2, auto radios 10..12, an auto check box 20, a label 21,
// a horizontal bar 30, a vertical bar 31 and a disabled tab stop 40.
inline const DialogItemResource kKeysItems[] = {
    {1, "BUTTON", "OK", 10, 10, 40, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {2, "BUTTON", "Cancel", 60, 10, 40, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {10, "BorRadio", "One", 10, 30, 40, 10, kChild | BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
    {11, "BorRadio", "Two", 10, 42, 40, 10, kChild | BS_AUTORADIOBUTTON},
    {12, "BorRadio", "Three", 10, 54, 40, 10, kChild | BS_AUTORADIOBUTTON},
    {20, "BorCheck", "Four", 60, 30, 40, 10, kChild | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
    {21, "STATIC", "label", 60, 42, 40, 8, kChild | SS_LEFT},
    {30, "SCROLLBAR", "", 10, 70, 100, 11, kChild | SBS_HORZ},
    {31, "SCROLLBAR", "", 115, 10, 9, 60, kChild | SBS_VERT},
    {40, "BUTTON", "Off", 60, 54, 40, 14, kChild | WS_TABSTOP | WS_DISABLED},
};
inline const DialogResource kKeys{"KEYS", "Keys", 10, 10, 130, 90, kDialogStyle, kKeysItems};

}  // namespace dialogtest
