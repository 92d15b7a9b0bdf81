// Window classes: registered once by name, looked up without regard to case.
#include "platform/user/window.h"

#include "platform/kernel/text.h"

#include <utility>
#include <deque>

namespace user {
namespace {

// A deque keeps every class at its address, so windows may point at their class.
std::deque<WindowClass>& Classes() {
    static std::deque<WindowClass> classes;
    return classes;
}

}  // namespace

const WindowClass* FindClass(std::string_view name) {
    for (const WindowClass& c : Classes())
        if (c.registered && kernel::SameTextIgnoringCase(c.name, name)) return &c;
    return nullptr;
}

bool UnregisterClass(std::string_view name) {
    auto* c = const_cast<WindowClass*>(FindClass(name));
    if (!c) return false;
    c->registered = false;  // windows of the class keep their description
    return true;
}

}  // namespace user

BOOL RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || user::FindClass(wc->lpszClassName)) return FALSE;
    user::WindowClass c;
    c.name = wc->lpszClassName;
    c.style = wc->style;
    c.proc = wc->lpfnWndProc;
    c.icon = wc->hIcon;
    c.background = wc->hbrBackground;
    // A menu named by number is not something the program uses; only names are kept.
    if (wc->lpszMenuName && reinterpret_cast<uintptr_t>(wc->lpszMenuName) > 0xFFFF)
        c.menuName = wc->lpszMenuName;
    user::Classes().push_back(std::move(c));
    return TRUE;
}
