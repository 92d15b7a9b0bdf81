// What the tests of the program on the layer's own desktop share: the headless desktop
// of a size, its windows by their handles, and clicks at desktop points given to it as
// its own input.
#pragma once

#include "platform/observe.h"
#include "tests/support/queued_input.h"

#include <cctype>
#include <memory>
#include <string>

namespace desktop_program {

// The program's next run is on a headless desktop of the layer's own of this size.
inline void UseDesktop(int width, int height) {
    platform::SetBackend(std::make_unique<platform::HeadlessBackend>(width, height));
}

inline desktop::Desktop& Desk() { return *platform::CurrentBackend().desktop(); }
inline platform::WindowId IdOf(HWND hwnd) { return user::Find(hwnd)->top->backendId; }

// A left click at a desktop point, or at the middle of a desktop rectangle.
inline void ClickOnDesktop(int x, int y) {
    for (auto type : {platform::InputEvent::Type::ButtonDown, platform::InputEvent::Type::ButtonUp}) {
        platform::InputEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.button = 1;
        QueueInputOnDesktop(e);
    }
}
inline void ClickOnDesktop(const gdi::Rect& r) { ClickOnDesktop((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// A test name made of a case's words: their letters and digits, each word capitalised.
// The program runs once a process, so each case of a table of runs is a test of its own.
inline std::string CaseName(const std::string& words) {
    std::string name;
    bool start = true;
    for (char c : words) {
        bool word = std::isalnum(static_cast<unsigned char>(c)) != 0;
        if (word) name += start ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        start = !word;
    }
    return name;
}

}  // namespace desktop_program
