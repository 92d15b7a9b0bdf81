// Dialogs on the headless desktop, driven as a person drives them: mouse and keys go in
// as desktop input, a loop like the program's offers every message to the open dialogs,
// and the layer's clock moves only when a test moves it.
#pragma once

#include "platform/observe.h"
#include "platform/win16.h"

#include <span>
#include <vector>

namespace dialogtest {

// A message the recording dialog procedure saw.
struct Seen {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};
extern std::vector<Seen> gSeen;
// The recorded WM_COMMAND, WM_HSCROLL or WM_VSCROLL messages (wParam and lParam).
std::vector<Seen> SeenOf(UINT msg);

// A dialog procedure that records what it gets and answers WM_INITDIALOG with 1. Scroll
// messages move the bar's thumb as an owner would: lines by 1, pages by 10, the thumb
// to where it is dragged.
BOOL RecordingDialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);

// The clock of the layer, from now on moved only by Advance and Tick.
void UseTestClock();
// Moves the clock on in steps of 10 ms, letting the loop run after each step.
void Advance(int milliseconds);
// Moves the clock on without running the loop (for checks inside the program's own loop).
void Tick(int milliseconds);

// Runs the loop until the queue is empty: each message goes to IsDialogMessage of every
// open dialog first, else it is translated and dispatched.
void Pump();

// A plain owner window, shown, with its client area at a known place on the desktop.
HWND MakeOwner();
// A dialog from a template table of the test (not one of the program's resources).
HWND OpenDialog(const DialogResource& dialog, HWND owner, DLGPROC proc = RecordingDialogProc);

// Queues mouse input at a point of a window's client area for the loop's next poll.
void QueueMouse(HWND hwnd, platform::InputEvent::Type type, int x, int y, int button = 1);
// Mouse input at a point of a control (or dialog) in its client coordinates, then the loop runs.
void MouseMove(HWND hwnd, int x, int y);
void MouseDown(HWND hwnd, int x, int y);
void MouseUp(HWND hwnd, int x, int y);
void Click(HWND hwnd, int x, int y);
void ClickCentre(HWND hwnd);
// A key going down or up for the window with the focus, as the desktop gives it.
void KeyDown(uint16_t vk);
void KeyUp(uint16_t vk);
void Press(uint16_t vk);

// The dialog's client area as the desktop last showed it.
gdi::Surface Shown(HWND dlg);
// A control's pixel at a point of its client area, as shown.
uint32_t ShownPixel(HWND control, int x, int y);

}  // namespace dialogtest
