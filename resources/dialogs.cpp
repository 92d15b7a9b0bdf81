// The dialog templates "DISPLAY", "PHYSICS" and "ABOUT": controls in template order,
// positions and sizes in dialog units.
#include "platform/win16.h"
#include "resources/resource_ids.h"

namespace {

// Shared by every control below. WS_VISIBLE is needed because controls appear with their dialog
// only if they carry it.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// There is no WS_SYSMENU, so the caption has no close box and the user leaves through the Done or
// ok button. WS_VISIBLE shows the dialog on creation, without a ShowWindow call.
constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION;

// id, class, text, x, y, cx, cy, style
const DialogItemResource displayItems[] = {
    {IDC_STATIC,       "STATIC",    "",              0,   0,   120, 163, kChild | SS_GRAYRECT},
    {IDC_ROW_LABEL,    "STATIC",    " rows:",        59,  11,  42,  8,   kChild | SS_LEFT},
    {IDC_COL_LABEL,    "STATIC",    " cols:",        59,  32,  42,  8,   kChild | SS_LEFT},
    {IDC_ROW_SCROLL,   "SCROLLBAR", "",              102, 6,   9,   18,  kChild | SBS_VERT},
    {IDC_COL_SCROLL,   "SCROLLBAR", "",              102, 27,  9,   17,  kChild | SBS_VERT},
    {IDC_STATIC,       "STATIC",    "",              58,  10,  44,  10,  kChild | SS_BLACKFRAME},
    {IDC_STATIC,       "STATIC",    "",              58,  31,  44,  10,  kChild | SS_BLACKFRAME},
    {IDC_DEFAULTS,     "BUTTON",    "Defaults",      12,  141, 36,  14,  kChild | BS_PUSHBUTTON},
    {IDC_DONE,         "BUTTON",    "Done",          79,  141, 24,  14,  kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {IDC_PERSP_SCROLL, "SCROLLBAR", "",              24,  62,  68,  11,  kChild | SBS_HORZ},
    {IDC_PERSP_LABEL,  "STATIC",    " perspective:", 25,  53,  66,  8,   kChild | SS_LEFT | WS_GROUP},
    {IDC_STATIC,       "STATIC",    "",              8,   6,   41,  37,  kChild | SS_BLACKFRAME},
    {IDC_STATIC,       "STATIC",    "",              24,  52,  68,  10,  kChild | SS_BLACKFRAME},
    {IDC_MESH_PICTURE, "BorBtn",    "",              43,  89,  32,  32,  kChild | BS_PUSHBUTTON},
    {IDC_PIN_RIGHT,    "BorCheck",  "",              73,  100, 6,   6,   kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {IDC_PIN_TOP,      "BorCheck",  "",              56,  87,  6,   6,   kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {IDC_PIN_LEFT,     "BorCheck",  "",              40,  100, 6,   6,   kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {IDC_PIN_BOTTOM,   "BorCheck",  "",              56,  117, 6,   6,   kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {IDC_STATIC,       "STATIC",    "pin",           80,  99,  11,  8,   kChild | SS_SIMPLE | WS_GROUP},
    {IDC_STATIC,       "STATIC",    "pin",           54,  124, 11,  8,   kChild | SS_SIMPLE | WS_GROUP},
    {IDC_STATIC,       "STATIC",    "pin",           29,  99,  11,  8,   kChild | SS_SIMPLE | WS_GROUP},
    {IDC_STATIC,       "STATIC",    "pin",           54,  78,  11,  8,   kChild | SS_SIMPLE | WS_GROUP},
    {IDC_MONO,         "BorRadio",  "Mono",          10,  7,   32,  10,  kChild | BS_AUTORADIOBUTTON},
    {IDC_STEREO,       "BorRadio",  "Stereo",        10,  19,  32,  10,  kChild | BS_AUTORADIOBUTTON},
    {IDC_LIGHTING,     "BorRadio",  "Lighting",      10,  31,  35,  10,  kChild | BS_AUTORADIOBUTTON},
};

// The grey panel runs from (-1, -3) to (103, 88), so it covers the whole 101 by 85 dialog with
// some overlap. Each setting is three controls that must move together: the label at (9, 8) sits
// one unit inside its frame at (8, 7), and the frame's height of 10 puts its lower edge at 17,
// where the scroll bar starts. The damp group repeats this with its frame at 34 and its bar at 44.
const DialogItemResource physicsItems[] = {
    {IDC_STATIC,        "STATIC",    "",                  -1, -3, 104, 91, kChild | SS_GRAYRECT},
    {IDC_SPRING_SCROLL, "SCROLLBAR", "",                  8,  17, 75,  11, kChild | SBS_HORZ},
    {IDC_SPRING_LABEL,  "STATIC",    " Spring Constant:", 9,  8,  73,  8,  kChild | SS_LEFT},
    {IDC_DAMP_LABEL,    "STATIC",    " Damp Factor:",     10, 35, 73,  8,  kChild | SS_LEFT},
    {IDC_DAMP_SCROLL,   "SCROLLBAR", "",                  9,  44, 75,  11, kChild | SBS_HORZ},
    {IDC_STATIC,        "STATIC",    "",                  9,  34, 75,  10, kChild | SS_BLACKFRAME},
    {IDC_STATIC,        "STATIC",    "",                  8,  7,  75,  10, kChild | SS_BLACKFRAME},
    {IDC_DEFAULTS,      "BUTTON",    "Defaults",          12, 66, 34,  14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {IDC_DONE,          "BUTTON",    "Done",              61, 66, 24,  14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};

// The picture fills the full 100 by 99 area, and the ok button lies within it, from (76, 4) to
// (94, 15). Only ok has WS_TABSTOP, so the Tab key passes the picture by. If the dialog's size in
// the table below changes, the picture's must follow.
const DialogItemResource aboutItems[] = {
    {IDC_TITLE_PICTURE, "BorBtn", "",   0,  0, 100, 99, kChild | BS_PUSHBUTTON},
    {IDC_OK,            "BUTTON", "ok", 76, 4, 18,  11, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};

// name, caption, x, y, cx, cy, style, controls
const DialogResource dialogs[] = {
    {IDD_DISPLAY, "Display", 59, 19, 120, 162, kDialogStyle, displayItems},
    {IDD_PHYSICS, "Physics", 97, 28, 101, 85,  kDialogStyle, physicsItems},
    {IDD_ABOUT,   "About",   57, 18, 100, 99,  kDialogStyle, aboutItems},
};

}  // namespace

// Walks the table and compares names without regard to case, so "display" finds "DISPLAY". A null
// name is tested before lstrcmpi sees it and matches nothing. The result points into the static
// table: it stays valid for the whole run and the caller must not free it.
const DialogResource* FindDialogResource(const char* name) {
    for (const DialogResource& dialog : dialogs)
        if (name && lstrcmpi(dialog.name, name) == 0) return &dialog;
    return nullptr;
}
