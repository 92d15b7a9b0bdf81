// The menu "ZELPH": Run, Display, the Options popup with the two wave models,
// Physics, About, and Help at the right end of the bar.
#include "platform/win16.h"
#include "resources/resource_ids.h"

static const MenuItemResource optionsItems[] = {
    {"Tolvane", IDM_TOLVANE, MF_CHECKED, {}},
    {"Original", IDM_ORIGINAL, MF_UNCHECKED, {}},
};

static const MenuItemResource zelphItems[] = {
    {"&Run", IDM_RUN, MF_STRING, {}},
    {"&Display", IDM_DISPLAY, MF_STRING, {}},
    {"&Options", 0, MF_POPUP, optionsItems},
    {"&Physics", IDM_PHYSICS, MF_STRING, {}},
    {"&About", IDM_ABOUT, MF_STRING, {}},
    {"&Help", IDM_HELP, MF_HELP, {}},
};

static const MenuResource menus[] = {
    {"ZELPH", zelphItems},
};

const MenuResource* FindMenuResource(const char* name) {
    for (const MenuResource& menu : menus)
        if (name && lstrcmpi(menu.name, name) == 0) return &menu;
    return nullptr;
}
