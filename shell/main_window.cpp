// The main window: its drawing surfaces, the menu commands, zoom and pan by pointer
// and space bar, resizing and clean-up.
#include "dialogs/dialogs.h"
#include "render/render.h"
#include "render/view.h"
#include "resources/resource_ids.h"
#include "shell/open_dialogs.h"
#include "shell/shell.h"
#include "shell/surfaces.h"
#include "sim/sim.h"

// The off-screen picture the renderer draws into, made at the client size and black.
static void MakeOffscreenBitmap() {
    HBITMAP hNew = CreateCompatibleBitmap(hDC, scrnWidth, scrnHeight);
    DeleteObject(SelectObject(hMemDC, hNew));
    hBitmap = hNew;
    BitBlt(hMemDC, 0, 0, scrnWidth, scrnHeight, 0, 0, 0, BLACKNESS);
}

static void OnCreate(HWND hwnd) {
    hDC = GetDC(hwnd);
    hMemDC = CreateCompatibleDC(hDC);
    hMenu = GetMenu(hwnd);
    hBitmap = CreateCompatibleBitmap(hDC, scrnWidth, scrnHeight);
    hStockWhitePen = GetStockObject(WHITE_PEN);
    SelectObject(hMemDC, hBitmap);
    BitBlt(hMemDC, 0, 0, scrnWidth, scrnHeight, 0, 0, 0, BLACKNESS);
    SelectObject(hMemDC, hStockWhitePen);
    InitColor();
    Initialize();
    created = 1;
}

// The bitmap follows the client size from the first size change on, so a window
// enlarged before the first Run still shows the whole mesh.
static void OnSize(LPARAM lParam) {
    scrnWidth = int16_t(LOWORD(lParam));
    scrnHeight = int16_t(HIWORD(lParam));
    if (created) MakeOffscreenBitmap();
}

static void OnDestroy() {
    DeleteDC(hMemDC);
    DeleteObject(hBitmap);
    DeleteObject(hRedPen);
    DeleteObject(hBluePen);
    if (hColorPen) DeleteObject(hColorPen);
    DeleteObject(hPurpleBrush);
    DeleteObject(hPal);
    GlobalUnlock(hPosArray);
    GlobalFree(hPosArray);
    GlobalUnlock(hVelArray);
    GlobalFree(hVelArray);
    if (bPhysicsDialogExists) FreeProcInstance(lpfnPhysicsDialogProc);
    if (bDisplayDialogExists) FreeProcInstance(lpfnDisplayDialogProc);
    PostQuitMessage(0);
}

static void OnRun() {
    if (!running)
        running = 1;
    else
        ReAllocateGrids();
}

// The Original model needs at least 15 rows and 17 columns for its drivers.
static void OnOriginal() {
    if (numRows < 15) {
        numRows = 15;
        if (bDisplayDialogExists) SetDlgItemText(hDisplayDlg, IDC_ROW_LABEL, " rows: 15");
        ReAllocateGrids();
    }
    if (numCols < 17) {
        numCols = 17;
        if (bDisplayDialogExists) SetDlgItemText(hDisplayDlg, IDC_COL_LABEL, " cols: 17");
        ReAllocateGrids();
    }
    CheckMenuItem(hMenu, IDM_ORIGINAL, MF_CHECKED);
    CheckMenuItem(hMenu, IDM_TOLVANE, MF_UNCHECKED);
    bOrigWave = 1;
}

static void OnTolvane() {
    CheckMenuItem(hMenu, IDM_ORIGINAL, MF_UNCHECKED);
    CheckMenuItem(hMenu, IDM_TOLVANE, MF_CHECKED);
    bOrigWave = 0;
}

// Opens a modeless dialog unless it is open already; true when it was made now.
static BOOL OpenDialog(int16_t& bExists, DLGPROC& lpfn, HWND& hDlg, DLGPROC proc, LPCSTR name) {
    if (bExists) return FALSE;
    lpfn = MakeProcInstance(proc, ghInstance);
    hDlg = CreateDialog(ghInstance, name, hWnd, lpfn);
    bExists = 1;
    return TRUE;
}

static void OnDisplay() {
    if (!OpenDialog(bDisplayDialogExists, lpfnDisplayDialogProc, hDisplayDlg, DISPLAYDIALOGPROC,
                    IDD_DISPLAY))
        return;
    int16_t id = bStereo ? IDC_STEREO : (bColor ? IDC_LIGHTING : IDC_MONO);
    CheckRadioButton(hDisplayDlg, IDC_MONO, IDC_LIGHTING, id);
}

static void OnCommand(WPARAM id) {
    switch (id) {
    case IDM_RUN: OnRun(); break;
    case IDM_ORIGINAL: OnOriginal(); break;
    case IDM_PHYSICS:
        OpenDialog(bPhysicsDialogExists, lpfnPhysicsDialogProc, hPhysicsDlg, PHYSICSDIALOGPROC,
                   IDD_PHYSICS);
        break;
    case IDM_TOLVANE: OnTolvane(); break;
    case IDM_DISPLAY: OnDisplay(); break;
    case IDM_ABOUT:
        OpenDialog(bAboutDialogExists, lpfnAboutDialogProc, hAboutDlg, ABOUTDIALOGPROC, IDD_ABOUT);
        break;
    case IDM_HELP: ShowHelpIndex(); break;
    }
}

// Panning starts at the pointer; a repeated key-down while panning keeps the anchor.
static void StartPan(int16_t x, int16_t y) {
    if (mouseState == 0) {
        lastx = x;
        lasty = y;
    }
    mouseState = 2;
}

static void StepPan(int16_t x, int16_t y) {
    px = int16_t(px + (x - lastx));
    py = int16_t(py + (y - lasty));
    lastx = x;
    lasty = y;
}

static void OnSpaceDown(HWND hwnd) {
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(hwnd, &pt);
    StartPan(pt.x, pt.y);
}

// A held button keeps the pointer (capture), so a release outside the window still
// ends the zoom or the pan.
static void OnButtonDown(HWND hwnd, int16_t state) {
    SetCapture(hwnd);
    mouseState = state;
}

static void OnButtonUp() {
    ReleaseCapture();
    mouseState = 0;
}

LRESULT WNDPROC(HWND hwnd, UINT iMessage, WPARAM wParam, LPARAM lParam) {
    int16_t x = int16_t(LOWORD(lParam));
    int16_t y = int16_t(HIWORD(lParam));
    switch (iMessage) {
    case WM_CREATE: OnCreate(hwnd); break;
    case WM_SIZE: OnSize(lParam); break;
    case WM_DESTROY: OnDestroy(); break;
    case WM_COMMAND: OnCommand(wParam); break;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) OnSpaceDown(hwnd);
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE) mouseState = 0;
        break;
    case WM_KILLFOCUS: mouseState = 0; break;
    case WM_MOUSEMOVE:
        if (mouseState == 2) StepPan(x, y);
        break;
    case WM_LBUTTONDOWN: OnButtonDown(hwnd, 1); break;
    case WM_RBUTTONDOWN: OnButtonDown(hwnd, 3); break;
    case WM_MBUTTONDOWN:
        SetCapture(hwnd);
        StartPan(x, y);
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: OnButtonUp(); break;
    default: return DefWindowProc(hwnd, iMessage, wParam, lParam);
    }
    return 0;
}
