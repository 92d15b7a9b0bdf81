// A recording window procedure and small helpers for driving the window manager on
// the headless desktop the way a person would.
#pragma once

#include "platform/observe.h"
#include "platform/win16.h"

#include <vector>

struct Recorded {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Every message the recording procedure saw, in order.
extern std::vector<Recorded> gLog;
std::vector<Recorded> Messages(UINT msg);
std::vector<UINT> MessagesOf(HWND hwnd);

// Registers the recording class (once) and makes a 400 x 400 overlapped main window,
// shown and painted; with a menu name, the class has that menu.
HWND MakeMain(UINT classStyle = CS_OWNDC, const char* menu = nullptr);
HWND MakeChild(HWND parent, int16_t id, int16_t x, int16_t y, int16_t w, int16_t h,
               DWORD style = WS_VISIBLE, UINT classStyle = 0);

// Runs the message loop until the queue is found empty.
void Pump();

platform::WindowId DesktopId(HWND top);
// Input in the coordinates of the window's surface (menu bar and client area).
void Mouse(HWND top, platform::InputEvent::Type type, int x, int y, int button = 1);
// Input in client coordinates of a top-level window.
void Click(HWND top, int x, int y, int button = 1);
void Key(HWND top, platform::InputEvent::Type type, uint16_t vk, bool repeat = false);
void Press(HWND top, uint16_t vk);
// The surface the desktop was last shown for the window.
const gdi::Surface& Presented(HWND top);
