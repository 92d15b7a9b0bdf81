/*
 * Plays the user for the help viewer tests: each action becomes a backend input event addressed to
 * the viewer's window, and is queued and dispatched before the helper returns, so a test can check
 * the result at once. Links, buttons and the text area are found through the viewer's own
 * geometry, not fixed coordinates. The input helpers need an open viewer. A scratch directory
 * becomes the current directory for as long as it lives, so help files can be asked for by bare
 * name.
 */
#include "tests/platform/help/viewer_driver.h"

#include "platform/observe.h"
#include "tests/support/queued_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

using Type = platform::InputEvent::Type;

// Shared by every main window in the process and not reset here, so compare the counts before and
// after an action.
int mainClicks = 0;

LRESULT MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN) ++mainClicks;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

platform::WindowId ViewerId() { return user::Find(Viewer())->top->backendId; }

// The window is looked up for each event, so a viewer that was closed and opened again still gets
// its input.
void Inject(platform::InputEvent e) {
    e.window = ViewerId();
    QueueInput(e);
    Pump();
}

void Mouse(Type type, int x, int y) {
    platform::InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = type == Type::MouseMove ? 0 : 1;
    Inject(e);
}

// Halves are cut to whole pixels: edges 10 and 15 give 12.
void Centre(const gdi::Rect& r, int& x, int& y) {
    x = (r.left + r.right) / 2;
    y = (r.top + r.bottom) / 2;
}

}  // namespace

HWND MakeMainWindow() {
    WNDCLASS wc{};
    wc.lpfnWndProc = MainProc;
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "HelpTestMain";
    RegisterClass(&wc);
    HWND main = CreateWindow("HelpTestMain", "Main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 400,
                             400, 0, 0, 0, nullptr);
    ShowWindow(main, SW_SHOWNORMAL);
    UpdateWindow(main);
    Pump();
    return main;
}

int MainWindowClicks() { return mainClicks; }

// PeekMessage returns at once when the queue is empty, where GetMessage would wait. Messages
// posted by the handlers are drained too.
void Pump() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

BOOL AskForHelp(HWND owner, const char* file) {
    BOOL result = WinHelp(owner, file, HELP_INDEX, 0);
    Pump();
    return result;
}

HWND Viewer() { return help::HelpViewerWindow(); }

// Throwing ends the test with a clear reason instead of reading through a null pointer.
const help::Viewer& ViewerState() {
    const help::Viewer* v = help::OpenHelpViewer();
    if (!v) throw std::runtime_error("no help viewer is open");
    return *v;
}

std::string ViewerCaption() {
    char text[64];
    GetWindowText(Viewer(), text, sizeof text);
    return text;
}

void MoveTo(int x, int y) { Mouse(Type::MouseMove, x, y); }
void Press(int x, int y) { Mouse(Type::ButtonDown, x, y); }
void Release(int x, int y) { Mouse(Type::ButtonUp, x, y); }

void Click(int x, int y) {
    MoveTo(x, y);
    Press(x, y);
    Release(x, y);
}

// A failed ASSERT returns from this helper without clicking, and the calling test goes on.
void ClickLink(const std::string& text) {
    auto box = ViewerState().linkBox(text);
    ASSERT_TRUE(box) << "no link '" << text << "' in view";
    int x, y;
    Centre(*box, x, y);
    Click(x, y);
}

void ClickButton(help::ViewerButton button) {
    int x, y;
    Centre(help::Viewer::buttonRect(button), x, y);
    Click(x, y);
}

void Wheel(int notches) {
    platform::InputEvent e;
    e.type = Type::Wheel;
    gdi::Rect area = ViewerState().textArea();
    Centre(area, e.x, e.y);
    e.wheel = notches;
    Inject(e);
}

void Key(uint16_t vk, uint16_t mods) {
    auto key = [&](Type type, uint16_t code) {
        platform::InputEvent e;
        e.type = type;
        e.vk = code;
        e.mods = mods;
        Inject(e);
    };
    // One modifier key at most is pressed around the key, Alt before Shift when both are set,
    // while every event carries the full mods.
    uint16_t modifier = (mods & platform::InputEvent::Alt) ? VK_MENU : (mods & platform::InputEvent::Shift) ? VK_SHIFT : 0;
    if (modifier) key(Type::KeyDown, modifier);
    key(Type::KeyDown, vk);
    key(Type::KeyUp, vk);
    if (modifier) key(Type::KeyUp, modifier);
}

void ResizeViewer(int width, int height) {
    platform::InputEvent e;
    e.type = Type::Resized;
    e.width = width;
    e.height = height;
    Inject(e);
}

void CloseViewerByItsFrame() {
    platform::InputEvent e;
    e.type = Type::CloseRequest;
    Inject(e);
}

void TakeTheKeyboardAway() {
    platform::InputEvent e;
    e.type = Type::FocusLost;
    Inject(e);
}

// Waiting paint messages are handled first, so the surface shows the latest state.
const gdi::Surface& PresentedViewer() {
    Pump();
    return platform::Headless().window(ViewerId())->presented;
}

std::string ShownText() {
    std::string text;
    for (const HelpParagraph& p : ViewerState().topic().paragraphs) {
        // Each paragraph ends with a newline, which lets a test match a path up to the end of its
        // line.
        for (const HelpRun& run : p.runs) text += run.text;
        text += '\n';
    }
    return text;
}

// The process id and test name keep test processes running side by side apart; leftovers under the
// same name are removed first.
ScratchDirectory::ScratchDirectory() : previous_(std::filesystem::current_path()) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("zelph-help-" + std::to_string(getpid()) + "-" + (info ? info->name() : "test"));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
}

// The old directory is restored before the scratch one is deleted. The error codes keep a failure
// from throwing out of the destructor.
ScratchDirectory::~ScratchDirectory() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path ScratchDirectory::write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path file = path_ / name;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}
