// Start-up and the message loop, which is also the animation's clock: whenever the
// queue is empty and the animation has been started, one frame is drawn.
#include "shell/open_dialogs.h"
#include "shell/shell.h"
#include "sim/sim.h"

// A message that belongs to an open modeless dialog goes to that dialog first.
static BOOL IsForOpenDialog(MSG* msg) {
    if (bPhysicsDialogExists && IsDialogMessage(hPhysicsDlg, msg)) return TRUE;
    if (bDisplayDialogExists && IsDialogMessage(hDisplayDlg, msg)) return TRUE;
    if (bAboutDialogExists && IsDialogMessage(hAboutDlg, msg)) return TRUE;
    return FALSE;
}

static BOOL RegisterMainClass() {
    WNDCLASS wndclass;
    wndclass.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
    wndclass.lpfnWndProc = WNDPROC;
    wndclass.cbClsExtra = 0;
    wndclass.cbWndExtra = 0;
    wndclass.hInstance = ghInstance;
    wndclass.hIcon = LoadIcon(ghInstance, gszAppName);
    wndclass.hCursor = LoadCursor(0, IDC_ARROW);
    wndclass.hbrBackground = GetStockObject(WHITE_BRUSH);
    wndclass.lpszMenuName = gszAppName;
    wndclass.lpszClassName = gszAppName;
    return RegisterClass(&wndclass);
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int16_t nCmdShow) {
    MSG msg;
    HINSTANCE hDLL = LoadLibrary("BWCC.DLL");
    ghInstance = hInstance;
    if (!hPrevInstance && !RegisterMainClass()) return 0;

    hWnd = CreateWindow(gszAppName, gszAppName, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        400, 400, 0, 0, ghInstance, nullptr);
    ShowWindow(hWnd, nCmdShow);
    UpdateWindow(hWnd);

    for (;;) {
        if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) break;
            if (IsForOpenDialog(&msg)) continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        } else if (created && running) {
            RunZelph();
        }
    }

    if (hDLL) FreeLibrary(hDLL);
    return msg.wParam;
}
