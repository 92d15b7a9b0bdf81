// The dialog templates "DISPLAY", "PHYSICS" and "ABOUT": controls in template order,
// positions and sizes in dialog units.
#include "platform/user/resource.h"
#include "resources/resource_name.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION;

// id, class, text, x, y, cx, cy, style
const DialogItemResource displayItems[] = {
    {-1,  "STATIC",    "",              0,   0,   120, 163, kChild | SS_GRAYRECT},
    {250, "STATIC",    " rows:",        59,  11,  42,  8,   kChild | SS_LEFT},
    {251, "STATIC",    " cols:",        59,  32,  42,  8,   kChild | SS_LEFT},
    {110, "SCROLLBAR", "",              102, 6,   9,   18,  kChild | SBS_VERT},
    {111, "SCROLLBAR", "",              102, 27,  9,   17,  kChild | SBS_VERT},
    {-1,  "STATIC",    "",              58,  10,  44,  10,  kChild | SS_BLACKFRAME},
    {-1,  "STATIC",    "",              58,  31,  44,  10,  kChild | SS_BLACKFRAME},
    {103, "BUTTON",    "Defaults",      12,  141, 36,  14,  kChild | BS_PUSHBUTTON},
    {203, "BUTTON",    "Done",          79,  141, 24,  14,  kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {104, "SCROLLBAR", "",              24,  62,  68,  11,  kChild | SBS_HORZ},
    {999, "STATIC",    " perspective:", 25,  53,  66,  8,   kChild | SS_LEFT | WS_GROUP},
    {-1,  "STATIC",    "",              8,   6,   41,  37,  kChild | SS_BLACKFRAME},
    {-1,  "STATIC",    "",              24,  52,  68,  10,  kChild | SS_BLACKFRAME},
    {105, "BorBtn",    "",              43,  89,  32,  32,  kChild | BS_PUSHBUTTON},
    {106, "BorCheck",  "",              73,  100, 6,   6,   kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {112, "BorCheck",  "",              56,  87,  6,   6,   kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {113, "BorCheck",  "",              40,  100, 6,   6,   kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {114, "BorCheck",  "",              56,  117, 6,   6,   kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {-1,  "STATIC",    "pin",           80,  99,  11,  8,   kChild | SS_SIMPLE | WS_GROUP},
    {-1,  "STATIC",    "pin",           54,  124, 11,  8,   kChild | SS_SIMPLE | WS_GROUP},
    {-1,  "STATIC",    "pin",           29,  99,  11,  8,   kChild | SS_SIMPLE | WS_GROUP},
    {-1,  "STATIC",    "pin",           54,  78,  11,  8,   kChild | SS_SIMPLE | WS_GROUP},
    {107, "BorRadio",  "Mono",          10,  7,   32,  10,  kChild | BS_AUTORADIOBUTTON},
    {108, "BorRadio",  "Stereo",        10,  19,  32,  10,  kChild | BS_AUTORADIOBUTTON},
    {109, "BorRadio",  "Lighting",      10,  31,  35,  10,  kChild | BS_AUTORADIOBUTTON},
};

const DialogItemResource physicsItems[] = {
    {-1,  "STATIC",    "",                  -1, -3, 104, 91, kChild | SS_GRAYRECT},
    {101, "SCROLLBAR", "",                  8,  17, 75,  11, kChild | SBS_HORZ},
    {206, "STATIC",    " Spring Constant:", 9,  8,  73,  8,  kChild | SS_LEFT},
    {205, "STATIC",    " Damp Factor:",     10, 35, 73,  8,  kChild | SS_LEFT},
    {200, "SCROLLBAR", "",                  9,  44, 75,  11, kChild | SBS_HORZ},
    {-1,  "STATIC",    "",                  9,  34, 75,  10, kChild | SS_BLACKFRAME},
    {-1,  "STATIC",    "",                  8,  7,  75,  10, kChild | SS_BLACKFRAME},
    {103, "BUTTON",    "Defaults",          12, 66, 34,  14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {203, "BUTTON",    "Done",              61, 66, 24,  14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};

const DialogItemResource aboutItems[] = {
    {101, "BorBtn", "",   0,  0, 100, 99, kChild | BS_PUSHBUTTON},
    {103, "BUTTON", "ok", 76, 4, 18,  11, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};

// name, caption, x, y, cx, cy, style, controls
const DialogResource dialogs[] = {
    {"DISPLAY", "Display", 59, 19, 120, 162, kDialogStyle, displayItems},
    {"PHYSICS", "Physics", 97, 28, 101, 85,  kDialogStyle, physicsItems},
    {"ABOUT",   "About",   57, 18, 100, 99,  kDialogStyle, aboutItems},
};

}  // namespace

const DialogResource* FindDialogResource(const char* name) {
    for (const DialogResource& dialog : dialogs)
        if (SameResourceName(dialog.name, name)) return &dialog;
    return nullptr;
}
