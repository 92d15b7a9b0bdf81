// The program's resources as the window manager reads them: menus, dialog templates,
// bitmaps, icons and the module's name. The program's resources/ folder defines them.
#pragma once

#include "platform/win16.h"

#include <cstddef>
#include <span>

struct MenuItemResource {
    const char* text;                        // with & before the mnemonic
    UINT id;                                 // command id; 0 for a popup
    UINT flags;                              // MF_POPUP, MF_CHECKED, MF_HELP
    std::span<const MenuItemResource> popup; // the items of a popup
};

struct MenuResource {
    const char* name;
    std::span<const MenuItemResource> items;
};

struct DialogItemResource {
    int16_t id;          // -1 for a control the program never addresses
    const char* className;
    const char* text;
    int16_t x, y, cx, cy;  // dialog units
    DWORD style;
};

struct DialogResource {
    const char* name;
    const char* caption;
    int16_t x, y, cx, cy;  // dialog units, from the owner's client-area origin
    DWORD style;
    std::span<const DialogItemResource> items;
};

// Looked up without regard to case; null when there is no such resource.
const MenuResource* FindMenuResource(const char* name);
const DialogResource* FindDialogResource(const char* name);
// The bytes of a .bmp file (bitmaps by number) or an .ico file (icons by name).
const unsigned char* FindBitmapResource(int id, size_t* size);
const unsigned char* FindIconResource(const char* name, size_t* size);

// The names of a dialog template's controls (IDC_STEREO and the like), which scripts
// may write instead of the numbers; empty for a template without any.
struct ControlName {
    const char* name;
    int16_t id;
};
std::span<const ControlName> FindControlNames(const char* dialogName);

// The module definition.
extern const char* const gszModuleName;         // "QUORVEX"
extern const char* const gszModuleDescription;  // "Zelph for Windows"
