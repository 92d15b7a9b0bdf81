// The window procedures of the controls and the registration of their classes: the
// system's STATIC, BUTTON and SCROLLBAR, and the built-in library's BorBtn, BorCheck
// and BorRadio (registered while "BWCC.DLL" is loaded).
#pragma once

#include "platform/win16.h"

namespace user::controls {

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT PushButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CheckBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT RadioButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT PictureButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Registers STATIC, BUTTON and SCROLLBAR the first time it is called.
void RegisterSystemControls();

}  // namespace user::controls
