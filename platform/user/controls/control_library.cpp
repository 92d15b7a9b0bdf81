// The built-in control library: LoadLibrary("BWCC.DLL") registers its classes BorBtn,
// BorCheck and BorRadio, and the last FreeLibrary withdraws them. No other library
// exists, so any other name gives 0.
#include "platform/kernel/text.h"
#include "platform/user/controls/control_classes.h"
#include "platform/user/window.h"

#include <string_view>

namespace user::controls {
namespace {

constexpr std::string_view kLibraryName = "BWCC.DLL";
constexpr HINSTANCE kLibraryModule = 0x0B00;

struct LibraryClass {
    const char* name;
    WNDPROCFN proc;
};

const LibraryClass kLibraryClasses[] = {
    {"BorBtn", PictureButtonProc},
    {"BorCheck", CheckBoxProc},
    {"BorRadio", RadioButtonProc},
};

int loadCount = 0;

void RegisterLibraryClasses() {
    for (const LibraryClass& c : kLibraryClasses) {
        WNDCLASS wc{};
        wc.lpfnWndProc = c.proc;
        wc.hInstance = kLibraryModule;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.lpszClassName = c.name;
        RegisterClass(&wc);
    }
}

}  // namespace
}  // namespace user::controls

HINSTANCE LoadLibrary(LPCSTR name) {
    using namespace user::controls;
    if (!name || !kernel::SameTextIgnoringCase(name, kLibraryName)) return 0;
    if (loadCount++ == 0) RegisterLibraryClasses();
    return kLibraryModule;
}

void FreeLibrary(HINSTANCE h) {
    using namespace user::controls;
    if (h != kLibraryModule || loadCount == 0) return;
    if (--loadCount == 0)
        for (const LibraryClass& c : kLibraryClasses) user::UnregisterClass(c.name);
}
