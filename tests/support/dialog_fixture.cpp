/*
 * Turns clicks and key presses into platform input events, queues them and runs the message loop
 * until it is empty, so a helper such as Click returns with its messages already handled. What
 * reaches RecordingDialogProc piles up in gSeen, which grows until a test empties it. Tick and
 * Advance share one tick count, which the layer reads only after UseTestClock has installed it.
 * Shown and ShownPixel run the loop first and then read the presented surface.
 */
#include "tests/support/dialog_fixture.h"

#include "platform/observe.h"
#include "tests/support/queued_input.h"

namespace dialogtest {
namespace {

DWORD now = 1000;

LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void Inject(HWND hwnd, platform::InputEvent::Type type, int x, int y, int button) {
    QueueMouse(hwnd, type, x, y, button);
    Pump();
}

void InjectKey(platform::InputEvent::Type type, uint16_t vk) {
    user::Window* focus = user::Find(GetFocus());
    platform::InputEvent e;
    e.type = type;
    // Keys are addressed to the top-level window that holds the focus, not to the focused control;
    // with no focus the event carries window 0.
    e.window = focus ? user::TopLevelOf(*focus).top->backendId : 0;
    e.vk = vk;
    QueueInput(e);
    Pump();
}

int16_t Step(WPARAM code) {
    switch (code) {
    case SB_LINEUP: return -1;
    case SB_LINEDOWN: return 1;
    case SB_PAGEUP: return -10;
    case SB_PAGEDOWN: return 10;
    default: return 0;
    }
}

}  // namespace

std::vector<Seen> gSeen;

std::vector<Seen> SeenOf(UINT msg) {
    std::vector<Seen> out;
    for (const Seen& s : gSeen)
        if (s.msg == msg) out.push_back(s);
    return out;
}

BOOL RecordingDialogProc(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        gSeen.push_back({msg, wParam, lParam});
        return TRUE;
    case WM_COMMAND:
        gSeen.push_back({msg, wParam, lParam});
        return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL: {
        gSeen.push_back({msg, wParam, lParam});
        HWND bar = HIWORD(lParam);
        // lParam holds the bar in its high word and the dragged position in its low word. The
        // int16_t cast keeps negative positions, so 0xFFFB reads as -5. Codes that Step does not
        // list add 0 and leave the thumb where it is.
        int pos = wParam == SB_THUMBTRACK ? int16_t(LOWORD(lParam)) : GetScrollPos(bar, SB_CTL) + Step(wParam);
        SetScrollPos(bar, SB_CTL, int16_t(pos), TRUE);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void QueueMouse(HWND hwnd, platform::InputEvent::Type type, int x, int y, int button) {
    user::Window& w = *user::Find(hwnd);
    gdi::Rect client = user::ClientInSurface(w);
    platform::InputEvent e;
    e.type = type;
    e.window = user::TopLevelOf(w).top->backendId;
    // Events use the surface coordinates of the top-level window: with a client area starting at
    // (40, 60), the point (5, 5) goes out as (45, 65). The window must exist.
    e.x = client.left + x;
    e.y = client.top + y;
    e.button = button;
    QueueInput(e);
}

void Tick(int milliseconds) { now += DWORD(milliseconds); }

void UseTestClock() {
    // The lambda reads the count at each call, so later steps show without installing it again.
    user::SetTickSource([] { return now; });
}

void Advance(int milliseconds) {
    // Whole steps only: 25 moves the clock by 30 ms, and 0 or less does nothing.
    for (int done = 0; done < milliseconds; done += 10) {
        now += 10;
        Pump();
    }
}

void Pump() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        bool taken = false;
        // Listed afresh for each message, since handling the one before may have opened or closed
        // a dialog.
        std::vector<HWND> tops = user::TopLevelWindows();
        for (HWND h : tops)
            if (!taken && user::dialog::IsDialog(h)) taken = IsDialogMessage(h, &msg);
        // IsDialogMessage has already dispatched what it takes; going on would deliver it twice.
        if (taken) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

HWND MakeOwner() {
    // The class outlives the window, so only the first call registers it.
    if (!user::FindClass("DialogTestOwner")) {
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.hbrBackground = GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = "DialogTestOwner";
        RegisterClass(&wc);
    }
    HWND h = CreateWindow("DialogTestOwner", "Owner", WS_OVERLAPPEDWINDOW, 30, 20, 400, 400, 0, 0, 0, nullptr);
    ShowWindow(h, SW_SHOWNORMAL);
    Pump();
    return h;
}

HWND OpenDialog(const DialogResource& dialog, HWND owner, DLGPROC proc) {
    HWND h = user::dialog::CreateDialogFromTemplate(dialog, owner, 0, proc);
    Pump();
    return h;
}

void MouseMove(HWND hwnd, int x, int y) { Inject(hwnd, platform::InputEvent::Type::MouseMove, x, y, 0); }
void MouseDown(HWND hwnd, int x, int y) { Inject(hwnd, platform::InputEvent::Type::ButtonDown, x, y, 1); }
void MouseUp(HWND hwnd, int x, int y) { Inject(hwnd, platform::InputEvent::Type::ButtonUp, x, y, 1); }

void Click(HWND hwnd, int x, int y) {
    MouseMove(hwnd, x, y);
    MouseDown(hwnd, x, y);
    MouseUp(hwnd, x, y);
}

void ClickCentre(HWND hwnd) {
    gdi::Rect client = user::ClientInSurface(*user::Find(hwnd));
    Click(hwnd, client.width() / 2, client.height() / 2);
}

void KeyDown(uint16_t vk) { InjectKey(platform::InputEvent::Type::KeyDown, vk); }
void KeyUp(uint16_t vk) { InjectKey(platform::InputEvent::Type::KeyUp, vk); }

void Press(uint16_t vk) {
    KeyDown(vk);
    KeyUp(vk);
}

gdi::Surface Shown(HWND dlg) {
    Pump();
    user::Window& w = *user::Find(dlg);
    // Uses the window's own top-level data, so `dlg` must be a top-level window; ShownPixel looks
    // it up and also takes controls.
    const gdi::Surface& presented = platform::Headless().window(w.top->backendId)->presented;
    gdi::Rect client = user::ClientInSurface(w);
    gdi::Surface out(client.width(), client.height());
    gdi::Blit(out, out.bounds(), 0, 0, client.width(), client.height(), presented, client.left, client.top);
    return out;
}

uint32_t ShownPixel(HWND control, int x, int y) {
    Pump();
    user::Window& w = *user::Find(control);
    const gdi::Surface& presented = platform::Headless().window(user::TopLevelOf(w).top->backendId)->presented;
    gdi::Rect client = user::ClientInSurface(w);
    return presented.at(client.left + x, client.top + y);
}

}  // namespace dialogtest
