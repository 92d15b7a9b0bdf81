// A dialog template laid out in pixels: where the dialog's client area goes relative
// to its owner's client area, and its controls in template order.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/user/dialog/dialog_units.h"
#include "platform/win16.h"

#include <string>
#include <vector>

namespace user::dialog {

struct ControlLayout {
    std::string className;
    std::string text;
    int16_t id = 0;
    DWORD style = 0;
    gdi::Rect rect;  // in the dialog's client coordinates
};

struct DialogLayout {
    std::string caption;
    DWORD style = 0;
    gdi::Rect client;  // from the owner's client-area origin
    std::vector<ControlLayout> controls;
};

DialogLayout LayOutTemplate(const DialogResource& dialog, BaseUnits base);

}  // namespace user::dialog
