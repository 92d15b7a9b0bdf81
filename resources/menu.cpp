// The menu "ZELPH": Run, Display, the Options popup with the two wave models,
// Physics, About, and Help at the right end of the bar.
#include "platform/user/resource.h"

#include <strings.h>

static const MenuItemResource optionsItems[] = {
    {"Tolvane", 103, MF_CHECKED, {}},
    {"Original", 101, MF_UNCHECKED, {}},
};

static const MenuItemResource zelphItems[] = {
    {"&Run", 100, MF_STRING, {}},
    {"&Display", 104, MF_STRING, {}},
    {"&Options", 0, MF_POPUP, optionsItems},
    {"&Physics", 102, MF_STRING, {}},
    {"&About", 105, MF_STRING, {}},
    {"&Help", 106, MF_HELP, {}},
};

static const MenuResource menus[] = {
    {"ZELPH", zelphItems},
};

const MenuResource* FindMenuResource(const char* name) {
    for (const MenuResource& menu : menus)
        if (name && strcasecmp(menu.name, name) == 0) return &menu;
    return nullptr;
}
