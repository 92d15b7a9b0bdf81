// The control names of each dialog template, from the lists of resources/resource_ids.h.
#include "platform/win16.h"
#include "resources/resource_ids.h"

namespace {

// Turns one list entry into a table row: #name keeps the spelling and the second name yields the
// number, as in {"IDC_STEREO", IDC_STEREO}. The value argument is unused; the trailing comma lets
// entries follow one another.
#define ZELPH_NAME_ENTRY(name, value) {#name, name},

const ControlName displayNames[] = {
    ZELPH_DISPLAY_CONTROL_IDS(ZELPH_NAME_ENTRY) ZELPH_SETTINGS_BUTTON_IDS(ZELPH_NAME_ENTRY)};
const ControlName physicsNames[] = {
    ZELPH_PHYSICS_CONTROL_IDS(ZELPH_NAME_ENTRY) ZELPH_SETTINGS_BUTTON_IDS(ZELPH_NAME_ENTRY)};
const ControlName aboutNames[] = {ZELPH_ABOUT_CONTROL_IDS(ZELPH_NAME_ENTRY)};

#undef ZELPH_NAME_ENTRY

struct DialogControlNames {
    const char* dialog;
    std::span<const ControlName> names;
};
const DialogControlNames dialogNames[] = {
    {IDD_DISPLAY, displayNames},
    {IDD_PHYSICS, physicsNames},
    {IDD_ABOUT, aboutNames},
};

}  // namespace

// A null or unknown name gives an empty span, so callers can loop without a check. The result
// views static arrays and stays valid throughout the run.
std::span<const ControlName> FindControlNames(const char* dialogName) {
    for (const DialogControlNames& dialog : dialogNames)
        if (dialogName && lstrcmpi(dialog.dialog, dialogName) == 0) return dialog.names;
    return {};
}
