// Templates into pixel layouts.
#include "platform/user/dialog/dialog_template.h"

namespace user::dialog {
namespace {

// Templates may leave a text pointer null; constructing std::string from null is undefined, so
// null becomes an empty string.
std::string TextOf(const char* text) { return text ? text : ""; }

}  // namespace

DialogLayout LayOutTemplate(const DialogResource& dialog, BaseUnits base) {
    DialogLayout layout;
    layout.caption = TextOf(dialog.caption);
    layout.style = dialog.style;
    layout.client = UnitsToPixels(dialog.x, dialog.y, dialog.cx, dialog.cy, base);
    // Template order is kept. With 8 by 16 base units, an item at (10, 20) sized 50 by 14 becomes
    // left 20, top 40, right 120, bottom 68.
    for (const DialogItemResource& item : dialog.items)
        layout.controls.push_back({TextOf(item.className), TextOf(item.text), item.id, item.style,
                                   UnitsToPixels(item.x, item.y, item.cx, item.cy, base)});
    return layout;
}

}  // namespace user::dialog
