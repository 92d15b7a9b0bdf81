// The door into the layer for everything that is not the program: the player and its
// scripts (platform/host), the tests, the fuzzers, the soak run and the benchmarks.
// What they may inspect (windows and their surfaces, focus, the menu in use, the queue's
// state, dialogs, the help viewer, live GDI objects, the accessibility tree), the one way
// in for synthetic input, and the entry points that exist for them only (a clock, faults,
// hooks).
// The program never includes it: it sees the layer through platform/win16.h alone.
#pragma once

#include "platform/access/access.h"       // the accessibility tree, the picture in words, actions
#include "platform/backend.h"                     // InputEvent, WindowId, SetBackend
#include "platform/backends/headless/headless_backend.h"   // the in-memory desktop, Headless()
#include "platform/desktop/desktop.h"   // the layer's own desktop: z-order, frames, composed surface
#include "platform/gdi/device.h"          // SurfaceOf, LiveObjectCount, palette and line hooks
#include "platform/gdi/image_files.h"     // the .bmp and .ico decoders
#include "platform/gdi/objects.h"         // live pens, brushes, palettes and bitmaps
#include "platform/gdi/surface.h"         // Surface, Rect, Rgb
#include "platform/kernel/faults.h"       // memory faults on demand
#include "platform/kernel/text.h"         // names compared without regard to case
#include "platform/user/controls/scroll_bar_geometry.h"
#include "platform/user/dialog/dialog_manager.h"   // IsDialog, dialogs from test templates
#include "platform/user/menu.h"           // menus and their items
#include "platform/user/window.h"         // the window table: Find, Window, MainWindow
#include "platform/win16.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// ---- Synthetic input: the one way in ------------------------------------------------
namespace user {

// A source of input besides the desktop (a script, a test, a fuzzer), asked each time
// the pump polls. Its events go the same way as the desktop's, through the host's hooks.
class InputDriver {
public:
    virtual ~InputDriver() = default;
    virtual void poll(std::vector<platform::InputEvent>& out) = 0;
    // True while the source may have input without any coming from the desktop (a script
    // with steps left, a signal to notice): a quiet pump then looks again within 10 ms.
    // Otherwise the desktop may sleep until its own input comes.
    virtual bool needsTime() const { return true; }
};

// Sets the input source (null removes it) and gives back the one it replaces, so that a
// source can be put in front of another. The source being asked may be replaced from
// inside its own poll: it stays alive with whoever took it.
std::unique_ptr<InputDriver> SetInputDriver(std::unique_ptr<InputDriver> driver);

}  // namespace user

// ---- The host: what the player may see and hold back --------------------------------
namespace user {

struct HostHooks {
    // Sees each desktop event first; true keeps it from the program.
    std::function<bool(const platform::InputEvent&)> takeInput;
    // Called after a top-level window's surface has been shown.
    std::function<void(HWND, const gdi::Surface&)> presented;
    // False holds the program's idle time back: PeekMessage then waits for a message.
    std::function<bool()> idleAllowed;
    // Sees each menu command as it is chosen: the window and the item's text (with its &).
    std::function<void(HWND, std::string_view)> menuChosen;
};

void SetHostHooks(HostHooks hooks);

}  // namespace user

// ---- The queue and the screen ---------------------------------------------------------
namespace user {

// How many times PeekMessage (or the GetMessage of a nested loop, such as a message
// box's) has found nothing to return: the program's idle frames.
uint64_t IdleFrames();
// The next shown window that needs painting, parents before children; 0 when none.
HWND NextToPaint(HWND filter);
// The window's surface as it is shown: with the open menu popup drawn over it.
void ComposeForPresent(HWND top, gdi::Surface& out);

// Milliseconds since the layer started, or from a source a test sets (null restores the clock).
void SetTickSource(std::function<DWORD()> source);
// True while a window timer is set (a held scroll arrow repeats by one): then the clock
// decides what happens next.
bool TimersWaiting();

// Moves or resizes a child window (rect in its parent's client coordinates).
void SetChildRect(HWND hwnd, const gdi::Rect& rect);

}  // namespace user

// ---- The menu in use --------------------------------------------------------------------
namespace user {

// The window whose menu is in use, or 0.
HWND ActiveMenuWindow();
// The highlighted bar item of the window's menu, or -1; the highlighted item of its open
// popup, or -1.
int SelectedBarItem(const Window& top);
int SelectedPopupItem(const Window& top);
bool PopupOpen(const Window& top);
// Where a person would click to reach a menu item (surface coordinates), for scripts:
// a bar item by its shown text, or an item of the open popup.
std::optional<gdi::Rect> BarItemRect(Window& top, std::string_view text);
std::optional<gdi::Rect> PopupItemRect(Window& top, std::string_view text);

}  // namespace user

// ---- Dialogs, controls and the help viewer ------------------------------------------
namespace user::dialog {

// The open dialog with this caption (without regard to case), or 0.
HWND FindDialogByCaption(std::string_view caption);

}  // namespace user::dialog

namespace user {

// True for the layer's own message box (MessageBox), a dialog of its own making.
bool IsMessageBox(HWND hwnd);

}  // namespace user

namespace user::controls {

// A scroll bar control as those who point at its parts see it: its geometry and where
// its thumb stands.
struct ScrollBarView {
    ScrollBarGeometry geometry;
    int pos;
};

// Nothing for a window that is not a scroll bar control.
std::optional<ScrollBarView> ViewOfScrollBar(HWND hwnd);

}  // namespace user::controls

namespace help {

class Viewer;  // platform/help/help_viewer_state.h
// The open viewer's window and state; 0 and null while none is open.
HWND HelpViewerWindow();
const Viewer* OpenHelpViewer();

}  // namespace help
