// The ids of the program's resources, shared by the menu, the dialog templates, the
// window procedure and the dialog procedures. Each list gives a name and its number;
// the lists also give scripts the control names (resources/control_names.cpp).
#pragma once

#include <cstdint>

// Menu "ZELPH": the command of each entry.
#define ZELPH_MENU_IDS(X) \
    X(IDM_RUN, 100)       \
    X(IDM_ORIGINAL, 101)  \
    X(IDM_PHYSICS, 102)   \
    X(IDM_TOLVANE, 103)   \
    X(IDM_DISPLAY, 104)   \
    X(IDM_ABOUT, 105)     \
    X(IDM_HELP, 106)

// Control ids are unique within one template only: 103 is the Defaults button of
// Display and Physics and the "ok" button of About.

// Both settings dialogs, Display and Physics.
#define ZELPH_SETTINGS_BUTTON_IDS(X) \
    X(IDC_DEFAULTS, 103)             \
    X(IDC_DONE, 203)

// Dialog "DISPLAY".
#define ZELPH_DISPLAY_CONTROL_IDS(X) \
    X(IDC_ROW_LABEL, 250)            \
    X(IDC_COL_LABEL, 251)            \
    X(IDC_ROW_SCROLL, 110)           \
    X(IDC_COL_SCROLL, 111)           \
    X(IDC_PERSP_SCROLL, 104)         \
    X(IDC_PERSP_LABEL, 999)          \
    X(IDC_MESH_PICTURE, 105)         \
    X(IDC_PIN_RIGHT, 106)            \
    X(IDC_PIN_TOP, 112)              \
    X(IDC_PIN_LEFT, 113)             \
    X(IDC_PIN_BOTTOM, 114)           \
    X(IDC_MONO, 107)                 \
    X(IDC_STEREO, 108)               \
    X(IDC_LIGHTING, 109)

// Dialog "PHYSICS".
#define ZELPH_PHYSICS_CONTROL_IDS(X) \
    X(IDC_SPRING_SCROLL, 101)        \
    X(IDC_SPRING_LABEL, 206)         \
    X(IDC_DAMP_SCROLL, 200)          \
    X(IDC_DAMP_LABEL, 205)

// Dialog "ABOUT".
#define ZELPH_ABOUT_CONTROL_IDS(X) \
    X(IDC_TITLE_PICTURE, 101)      \
    X(IDC_OK, 103)

// Bitmaps. A picture button shows the bitmap numbered 1000 above its control id.
#define ZELPH_BITMAP_IDS(X) \
    X(IDB_TITLE, 1101)      \
    X(IDB_MESH, 1105)

#define ZELPH_DEFINE_ID(name, value) constexpr int16_t name = value;
ZELPH_MENU_IDS(ZELPH_DEFINE_ID)
ZELPH_SETTINGS_BUTTON_IDS(ZELPH_DEFINE_ID)
ZELPH_DISPLAY_CONTROL_IDS(ZELPH_DEFINE_ID)
ZELPH_PHYSICS_CONTROL_IDS(ZELPH_DEFINE_ID)
ZELPH_ABOUT_CONTROL_IDS(ZELPH_DEFINE_ID)
ZELPH_BITMAP_IDS(ZELPH_DEFINE_ID)
#undef ZELPH_DEFINE_ID

// A control the procedures never address.
constexpr int16_t IDC_STATIC = -1;

// The dialog templates, matched without regard to case.
#define IDD_DISPLAY "DISPLAY"
#define IDD_PHYSICS "PHYSICS"
#define IDD_ABOUT "ABOUT"

static_assert(IDB_TITLE == 1000 + IDC_TITLE_PICTURE, "the About picture button shows the title bitmap");
static_assert(IDB_MESH == 1000 + IDC_MESH_PICTURE, "the Display picture button shows the mesh bitmap");
