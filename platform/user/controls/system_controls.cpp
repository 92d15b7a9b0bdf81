// The system's control classes, registered once, before the first dialog is made.
#include "platform/user/controls/control_classes.h"
#include "platform/user/window.h"

namespace user::controls {
namespace {

struct SystemClass {
    const char* name;
    WNDPROCFN proc;
};

const SystemClass kSystemClasses[] = {
    {"STATIC", StaticProc},
    {"BUTTON", PushButtonProc},
    {"SCROLLBAR", ScrollBarProc},
};

}  // namespace

void RegisterSystemControls() {
    for (const SystemClass& c : kSystemClasses) {
        if (FindClass(c.name)) continue;
        WNDCLASS wc{};
        wc.lpfnWndProc = c.proc;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.lpszClassName = c.name;
        RegisterClass(&wc);
    }
}

}  // namespace user::controls
