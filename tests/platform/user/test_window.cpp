/*
 * Creates windows whose procedure logs each message before the default handling, and feeds them
 * input through the headless desktop. Window makers get their class from one helper, which
 * registers a class the first time a style and menu pair is asked for. Input helpers queue a
 * desktop event and then run the message loop until it is empty, so its effects are in the shared
 * log when they return. The log only grows here, so tests clear it before the part they check.
 */
#include "tests/platform/user/test_window.h"

#include "platform/observe.h"
#include "tests/support/queued_input.h"

#include <algorithm>

std::vector<Recorded> gLog;

namespace {

LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    gLog.push_back({hwnd, msg, wParam, lParam});
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

const char* ClassFor(UINT style, const char* menu) {
    static std::vector<std::string> names;
    // The name carries the style and the menu, so different pairs give different classes: style 0
    // without a menu is "Recorder0".
    std::string name = "Recorder" + std::to_string(style) + (menu ? menu : "");
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(name);
        WNDCLASS wc{};
        wc.style = style;
        wc.lpfnWndProc = RecordingProc;
        wc.hbrBackground = GetStockObject(WHITE_BRUSH);
        wc.lpszMenuName = menu;
        wc.lpszClassName = names.back().c_str();
        RegisterClass(&wc);
    }
    // The pointer belongs to the static list and may go stale when a later new name makes the list
    // grow. Callers pass it straight to CreateWindow.
    return std::find(names.begin(), names.end(), name)->c_str();
}

}  // namespace

std::vector<Recorded> Messages(UINT msg) {
    std::vector<Recorded> out;
    for (const Recorded& r : gLog)
        if (r.msg == msg) out.push_back(r);
    return out;
}

std::vector<UINT> MessagesOf(HWND hwnd) {
    std::vector<UINT> out;
    for (const Recorded& r : gLog)
        if (r.hwnd == hwnd) out.push_back(r.msg);
    return out;
}

HWND MakeMain(UINT classStyle, const char* menu) {
    HWND h = CreateWindow(ClassFor(classStyle, menu), "Main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                          CW_USEDEFAULT, 400, 400, 0, 0, 0, nullptr);
    ShowWindow(h, SW_SHOWNORMAL);
    UpdateWindow(h);
    return h;
}

HWND MakeChild(HWND parent, int16_t id, int16_t x, int16_t y, int16_t w, int16_t h, DWORD style,
               UINT classStyle) {
    return CreateWindow(ClassFor(classStyle, nullptr), "", WS_CHILD | style, x, y, w, h, parent,
                        HMENU(id), 0, nullptr);
}

void Pump() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// The window is dereferenced without a check, so it must be a live top-level window.
platform::WindowId DesktopId(HWND top) { return user::Find(top)->top->backendId; }

void Mouse(HWND top, platform::InputEvent::Type type, int x, int y, int button) {
    platform::InputEvent e;
    e.type = type;
    e.window = DesktopId(top);
    e.x = x;
    e.y = y;
    e.button = button;
    QueueInput(e);
    Pump();
}

void Click(HWND top, int x, int y, int button) {
    // Desktop events count from the top of the surface, menu bar included. With a 19-pixel bar,
    // client y 5 is sent as 24.
    int menu = user::Find(top)->top->menuHeight;
    Mouse(top, platform::InputEvent::Type::MouseMove, x, y + menu, 0);
    Mouse(top, platform::InputEvent::Type::ButtonDown, x, y + menu, button);
    Mouse(top, platform::InputEvent::Type::ButtonUp, x, y + menu, button);
}

void Key(HWND top, platform::InputEvent::Type type, uint16_t vk, bool repeat) {
    platform::InputEvent e;
    e.type = type;
    e.window = DesktopId(top);
    e.vk = vk;
    e.repeat = repeat;
    QueueInput(e);
    Pump();
}

void Press(HWND top, uint16_t vk) {
    Key(top, platform::InputEvent::Type::KeyDown, vk);
    Key(top, platform::InputEvent::Type::KeyUp, vk);
}

const gdi::Surface& Presented(HWND top) {
    // The desktop is shown changes when the queue runs empty, so pumping first brings the
    // presented surface up to date with earlier drawing.
    Pump();
    return platform::Headless().window(DesktopId(top))->presented;
}
