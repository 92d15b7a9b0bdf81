// The platform header of the program: the types, constants and services of the
// 16-bit desktop platform that Zelph was written for, provided by our own layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// ---- Basic types --------------------------------------------------------------
typedef int16_t BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint16_t UINT;
typedef int32_t LONG;
// Only 16 bits wide, so a message that carries two values, such as a mouse position, has to pack
// them into the 32-bit lParam with MAKELPARAM.
typedef WORD WPARAM;
typedef LONG LPARAM;
typedef LONG LRESULT;
typedef DWORD COLORREF;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;

#define FAR
#define NEAR
#define PASCAL
#define TRUE 1
#define FALSE 0

// Every handle is a 16-bit number; 0 means none.
typedef uint16_t HANDLE;
// The handle types below are all the same 16-bit integer, so the compiler accepts a pen where a
// brush is meant. It also lets SelectObject's result go straight into an HPEN without a cast, as
// UseColor does.
typedef HANDLE HWND;
typedef HANDLE HDC;
typedef HANDLE HGDIOBJ;
typedef HANDLE HPEN;
typedef HANDLE HBRUSH;
typedef HANDLE HPALETTE;
typedef HANDLE HBITMAP;
typedef HANDLE HFONT;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
typedef HANDLE HMENU;
typedef HANDLE HINSTANCE;
typedef HANDLE HMODULE;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;

// Window and dialog procedures, and procedure instances of dialog procedures.
typedef LRESULT (*WNDPROCFN)(HWND, UINT, WPARAM, LPARAM);
// Unlike a window procedure, a dialog procedure answers with a BOOL that says whether it handled
// the message; it doesn't call DefWindowProc itself.
typedef BOOL (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT, DWORD);

struct POINT {
    int16_t x;
    int16_t y;
};
// By GDI convention right and bottom lie just outside the area, so the width is right - left with
// no + 1.
struct RECT {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct WNDCLASS {
    UINT style;
    WNDPROCFN lpfnWndProc;
    int16_t cbClsExtra;
    int16_t cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
// A header followed by a run of entries: palPalEntry[1] only marks where they start, and
// palNumEntries says how many follow. The block must therefore be allocated by hand with at least
// 4 + 4 * n bytes, which is 948 for 236 entries; sizeof covers just one entry.
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};

// ---- Word and colour helpers --------------------------------------------------
#define LOWORD(l) ((WORD)((DWORD)(l) & 0xFFFF))
// Both halves come out unsigned. A signed coordinate has to be cast back to int16_t: -100 is
// packed as 0xFF9C and reads as 65436 until then.
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
// Each half is cut to a WORD before it is joined, so the sign bits of a negative low half can't
// spill into the high one: MAKELONG(-100, 5) is 0x0005FF9C.
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))
#define MAKELPARAM(lo, hi) MAKELONG(lo, hi)
// Carries a resource number in a pointer-typed argument. The result points at nothing, so it must
// be recognised by its small value before anyone reads it as a string.
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)((WORD)(i)))

// Red sits in the lowest byte, the reverse of the usual web order: RGB(200, 0, 0) is 0x000000C8
// and RGB(0, 0, 255) is 0x00FF0000. The top byte stays 0, which marks a plain colour.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
// Top byte 2 asks for the closest entry of the palette selected into the device context, so the
// result depends on SelectPalette having run: PALETTERGB(156, 0, 255) is 0x02FF009C.
#define PALETTERGB(r, g, b) (0x02000000UL | RGB(r, g, b))
// Top byte 1 makes the low word an entry number in the selected palette instead of a colour: entry
// 100 is 0x01000064. GetRValue and its companions give no real colour for such a value.
#define PALETTEINDEX(i) ((COLORREF)(0x01000000UL | (DWORD)(WORD)(i)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

// ---- Messages -----------------------------------------------------------------
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_CANCELMODE 0x001F
#define WM_GETDLGCODE 0x0087
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
// In the 16-bit layout wParam is the id, the low word of lParam the control's window (0 from a
// menu) and the high word the notification code. BN_CLICKED is 0 as well, so the code alone can't
// tell a click from a menu choice.
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
// First number free for a window class's own messages. Their meaning depends on the receiving
// class: BM_GETCHECK below is this very number, so it must go only to a button.
#define WM_USER 0x0400

// WM_SIZE's wParam: how the window came to its size.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// Mouse key state in wParam of mouse messages.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// ---- Window classes, styles and creation ----------------------------------------
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
// Gives each window of the class a device context of its own, which keeps its selected pens,
// brushes and palette between GetDC calls.
#define CS_OWNDC 0x0020

#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
// Two bits, one of which is WS_BORDER. Test for a caption with (style & WS_CAPTION) == WS_CAPTION,
// since a plain border also gives a nonzero result.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
// WS_GROUP and WS_TABSTOP share their bits with WS_MINIMIZEBOX and WS_MAXIMIZEBOX. The first pair
// applies to controls in a dialog, the second to framed windows, so look at the kind of window
// before reading them.
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)

#define CW_USEDEFAULT ((int16_t)0x8000)

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5

// Static, button and scroll bar control styles.
#define SS_LEFT 0x00000000L
// The SS_ values are numbered kinds held in the low bits, not flags to combine: SS_BLACKFRAME (7)
// contains the bits of SS_GRAYRECT (5). Mask the kind out and compare it whole.
#define SS_CENTER 0x00000001L
#define SS_GRAYRECT 0x00000005L
#define SS_BLACKFRAME 0x00000007L
#define SS_SIMPLE 0x0000000BL

#define BS_PUSHBUTTON 0x00000000L
// Button kinds are numbered in the same way: BS_AUTORADIOBUTTON (9) includes the bit of
// BS_DEFPUSHBUTTON (1), so a test with & alone would confuse them.
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_AUTORADIOBUTTON 0x00000009L

#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L

// Button notifications and messages.
#define BN_CLICKED 0
#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)

// Scroll bars.
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_LINEUP 0
// The horizontal names repeat the vertical values, so one switch can serve both directions, but
// naming both of a pair in it gives a duplicate case label.
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

// Dialog keyboard codes (WM_GETDLGCODE) and the standard command ids.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000
#define IDOK 1
#define IDCANCEL 2

// Menus.
#define MF_BYCOMMAND 0x0000
#define MF_STRING 0x0000
#define MF_UNCHECKED 0x0000
#define MF_GRAYED 0x0001
#define MF_CHECKED 0x0008
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_HELP 0x4000

// Message boxes.
#define MB_OK 0x0000
#define MB_ICONEXCLAMATION 0x0030

// Message retrieval.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

// Help viewer commands.
#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003

// Cursors and icons.
#define IDC_ARROW MAKEINTRESOURCE(32512)
// Same number as IDC_ARROW; what tells them apart is whether it is passed to LoadIcon or
// LoadCursor.
#define IDI_APPLICATION MAKEINTRESOURCE(32512)

// Virtual keys.
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F10 0x79
#define VK_F12 0x7B

// ---- GDI constants --------------------------------------------------------------
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13

#define PS_SOLID 0
#define PS_NULL 5

#define SRCCOPY 0x00CC0020L
// Needs no source, which is why PlotMeshPosition can pass 0 as the source context when it clears
// the picture.
#define BLACKNESS 0x00000042L
#define WHITENESS 0x00FF0062L

#define NUMCOLORS 24
#define RASTERCAPS 38
#define SIZEPALETTE 104
// InitColor subtracts this from SIZEPALETTE to get the entries it may fill: 256 with 20 reserved
// leaves 236, well above the 16 below which it sets bNotEnoughColors.
#define NUMRESERVED 106
#define RC_PALETTE 0x0100

#define TRANSPARENT 1
#define OPAQUE 2

// ---- KERNEL memory --------------------------------------------------------------
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
LPVOID GlobalLock(HGLOBAL h);
BOOL GlobalUnlock(HGLOBAL h);
// Takes the size before the flags, the reverse of GlobalAlloc; both are integers, so swapped
// arguments compile.
HGLOBAL GlobalReAlloc(HGLOBAL h, DWORD bytes, UINT flags);
HGLOBAL GlobalFree(HGLOBAL h);
DWORD GlobalSize(HGLOBAL h);

// The size is 16 bits here, against 32 in GlobalAlloc, so one request can't exceed 65535 bytes.
HLOCAL LocalAlloc(UINT flags, UINT bytes);
LPVOID LocalLock(HLOCAL h);
BOOL LocalUnlock(HLOCAL h);
HLOCAL LocalFree(HLOCAL h);

HINSTANCE LoadLibrary(LPCSTR name);
void FreeLibrary(HINSTANCE h);
DLGPROC MakeProcInstance(DLGPROC proc, HINSTANCE h);
void FreeProcInstance(DLGPROC proc);

// Strings: compared without regard to case (ASCII letters fold); negative, 0 or positive.
int16_t lstrcmpi(LPCSTR a, LPCSTR b);

// ---- GDI ------------------------------------------------------------------------
HGDIOBJ GetStockObject(int16_t index);
HPEN CreatePen(int16_t style, int16_t width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
// The block is needed only during the call; MakePalette frees it straight afterwards.
HPALETTE CreatePalette(const LOGPALETTE* lp);
HPALETTE SelectPalette(HDC hdc, HPALETTE hpal, BOOL background);
UINT RealizePalette(HDC hdc);
// Returns the object it displaces, and that result is how the renderer finds the old shading pen
// to delete. An object must be out of the context before DeleteObject, hence UseColor selects the
// new pen first.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
BOOL DeleteObject(HGDIOBJ obj);
HDC CreateCompatibleDC(HDC hdc);
HBITMAP CreateCompatibleBitmap(HDC hdc, int16_t width, int16_t height);
BOOL DeleteDC(HDC hdc);
int16_t GetDeviceCaps(HDC hdc, int16_t index);

DWORD MoveTo(HDC hdc, int16_t x, int16_t y);
// Stops short of the end point: from (0, 0) to (10, 0) it sets x 0 to 9. The current position
// still moves to the end. DrawLine takes a 0 result as failure.
BOOL LineTo(HDC hdc, int16_t x, int16_t y);
// Outlines with the selected pen and fills with the selected brush; PlotMeshPosition relies on the
// fill to wipe the picture in Stereo.
BOOL Rectangle(HDC hdc, int16_t left, int16_t top, int16_t right, int16_t bottom);
BOOL BitBlt(HDC dst, int16_t x, int16_t y, int16_t width, int16_t height, HDC src, int16_t xSrc,
            int16_t ySrc, DWORD rop);
BOOL TextOut(HDC hdc, int16_t x, int16_t y, LPCSTR text, int16_t length);
COLORREF SetPixel(HDC hdc, int16_t x, int16_t y, COLORREF colour);
COLORREF GetPixel(HDC hdc, int16_t x, int16_t y);
COLORREF SetTextColor(HDC hdc, COLORREF colour);
COLORREF SetBkColor(HDC hdc, COLORREF colour);
int16_t SetBkMode(HDC hdc, int16_t mode);

// ---- USER -----------------------------------------------------------------------
BOOL RegisterClass(const WNDCLASS* wc);
HWND CreateWindow(LPCSTR className, LPCSTR caption, DWORD style, int16_t x, int16_t y,
                  int16_t width, int16_t height, HWND parent, HMENU menu, HINSTANCE inst,
                  LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int16_t cmdShow);
void UpdateWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
void GetClientRect(HWND hwnd, RECT* rect);
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
void SetWindowText(HWND hwnd, LPCSTR text);
int16_t GetWindowText(HWND hwnd, LPSTR buf, int16_t max);
BOOL EnableWindow(HWND hwnd, BOOL enable);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
HICON LoadIcon(HINSTANCE inst, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE inst, LPCSTR name);

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove);
// Returns 0 for WM_QUIT, which ends a message loop; PeekMessage instead returns at once and uses 0
// for an empty queue.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int16_t exitCode);

HDC GetDC(HWND hwnd);
int16_t ReleaseDC(HWND hwnd, HDC hdc);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();
void GetCursorPos(POINT* pt);
void ScreenToClient(HWND hwnd, POINT* pt);
void ClientToScreen(HWND hwnd, POINT* pt);

// The top bit means the key is down, so the signed result is negative then; the lowest bit is the
// toggle state.
int16_t GetKeyState(int16_t vk);
UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT id);

HMENU GetMenu(HWND hwnd);
BOOL CheckMenuItem(HMENU menu, UINT id, UINT flags);

int16_t MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// Does not know the buffer's size, so the caller must allow for the longest text plus its
// terminator: DrawLine's 40 characters need 41 bytes of debugBUF's 48. The result leaves out the
// terminator and can go to TextOut as the length.
int16_t wsprintf(LPSTR buf, LPCSTR format, ...);

HWND CreateDialog(HINSTANCE inst, LPCSTR templateName, HWND owner, DLGPROC proc);
// A dialog made by CreateDialog has no message loop of its own. The program's loop offers messages
// here first and must skip Translate and Dispatch for those it reports as handled.
BOOL IsDialogMessage(HWND dlg, MSG* msg);
HWND GetDlgItem(HWND dlg, int16_t id);
void SetDlgItemText(HWND dlg, int16_t id, LPCSTR text);
int16_t GetDlgItemText(HWND dlg, int16_t id, LPSTR buf, int16_t max);
void CheckDlgButton(HWND dlg, int16_t id, UINT check);
UINT IsDlgButtonChecked(HWND dlg, int16_t id);
// Clears every button from first to last and then sets check, so the ids of a group must be
// consecutive with no other control's id between them.
void CheckRadioButton(HWND dlg, int16_t first, int16_t last, int16_t check);
void SetScrollRange(HWND hwnd, int16_t bar, int16_t min, int16_t max, BOOL redraw);
int16_t SetScrollPos(HWND hwnd, int16_t bar, int16_t pos, BOOL redraw);
int16_t GetScrollPos(HWND hwnd, int16_t bar);

BOOL WinHelp(HWND owner, LPCSTR file, UINT command, DWORD data);

// The program's entry point, called by the layer's main().
int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine,
                   int16_t nCmdShow);

// ---- Resources ------------------------------------------------------------------
// The program's resources as the loader reads them from the module: menus, dialog
// templates, bitmaps, icons and the module's name. resources/ defines the tables and
// the lookups; the layer reads them.
struct MenuItemResource {
    const char* text;                        // with & before the mnemonic
    UINT id;                                 // command id; 0 for a popup
    UINT flags;                              // MF_POPUP, MF_CHECKED, MF_HELP
    std::span<const MenuItemResource> popup; // the items of a popup
};

struct MenuResource {
    const char* name;
    std::span<const MenuItemResource> items;
};

struct DialogItemResource {
    int16_t id;          // -1 for a control the program never addresses
    const char* className;
    const char* text;
    int16_t x, y, cx, cy;  // dialog units
    DWORD style;
};

struct DialogResource {
    const char* name;
    const char* caption;
    int16_t x, y, cx, cy;  // dialog units, from the owner's client-area origin
    DWORD style;
    // A view, not a copy: the array behind it must outlive every use, which the static tables in
    // resources/ do.
    std::span<const DialogItemResource> items;
};

// Looked up without regard to case; null when there is no such resource.
const MenuResource* FindMenuResource(const char* name);
const DialogResource* FindDialogResource(const char* name);
// The bytes of a .bmp file (bitmaps by number) or an .ico file (icons by name).
const unsigned char* FindBitmapResource(int id, size_t* size);
// size must point to a variable: it is set to 0 when no icon has that name.
const unsigned char* FindIconResource(const char* name, size_t* size);

// The names of a dialog template's controls (IDC_STEREO and the like), which scripts
// may write instead of the numbers; empty for a template without any.
struct ControlName {
    const char* name;
    int16_t id;
};
std::span<const ControlName> FindControlNames(const char* dialogName);

// What the layer's accessibility tree needs of a template that its controls do not say:
// the name of a control without text (a pin box beside the mesh picture), the name of the
// radio group that a button starts, and the static text beside a control that shows its
// value (a scroll bar's label). Empty for a template without any.
struct ControlLabel {
    int16_t id;             // the control
    const char* name;       // its name; null to keep its own text
    const char* groupName;  // for the first radio button of a group: the group's name, else null
    int16_t valueLabel;     // the static control showing its value; 0 for none
};
std::span<const ControlLabel> FindControlLabels(const char* dialogName);

// The program's state as plain values, read only, for the layer's words about the main
// window's picture. The program defines it (shell/).
struct ProgramState {
    bool running;          // the animation has been started with Run
    bool originalModel;    // the Original wave model; else the spring mesh ("Tolvane")
    int rows, cols;        // the mesh size
    bool stereo, lighting; // the display mode; neither is Mono
    int zoom, zoomMost;    // the grid's spacing, 1 .. zoomMost
    int perspective;
    bool topPinned, bottomPinned, leftPinned, rightPinned;
    double springConst, dampFactor;  // the Tolvane model's physics
    int panX, panY;                  // the grid's offset in the window
    bool displayOpen, physicsOpen, aboutOpen;  // the modeless dialogs open now
};
ProgramState ReadProgramState();

// The module definition.
extern const char* const gszModuleName;         // "QUORVEX"
extern const char* const gszModuleDescription;  // "Zelph for Windows"
