// The control names of each dialog template, from the lists of resources/resource_ids.h,
// and the names the templates lack, for the layer's accessibility tree.
#include "platform/win16.h"
#include "resources/resource_ids.h"

namespace {

// The list supplies only the name: #name spells it as text and the bare name gives the constant's
// number, so IDC_MONO becomes {"IDC_MONO", 107}. The trailing comma lets two lists stand side by
// side in one array.
#define ZELPH_NAME_ENTRY(name, value) {#name, name},

const ControlName displayNames[] = {
    ZELPH_DISPLAY_CONTROL_IDS(ZELPH_NAME_ENTRY) ZELPH_SETTINGS_BUTTON_IDS(ZELPH_NAME_ENTRY)};
const ControlName physicsNames[] = {
    ZELPH_PHYSICS_CONTROL_IDS(ZELPH_NAME_ENTRY) ZELPH_SETTINGS_BUTTON_IDS(ZELPH_NAME_ENTRY)};
// Names are kept per dialog because numbers repeat: 103 is IDC_OK here but IDC_DEFAULTS in the two
// arrays above.
const ControlName aboutNames[] = {ZELPH_ABOUT_CONTROL_IDS(ZELPH_NAME_ENTRY)};

#undef ZELPH_NAME_ENTRY

// id, name, group name, value label
const ControlLabel displayLabels[] = {
    {IDC_ROW_SCROLL, "rows", nullptr, IDC_ROW_LABEL},
    {IDC_COL_SCROLL, "cols", nullptr, IDC_COL_LABEL},
    {IDC_PERSP_SCROLL, "perspective", nullptr, IDC_PERSP_LABEL},
    {IDC_MESH_PICTURE, "the mesh", nullptr, 0},
    {IDC_PIN_TOP, "pin top", nullptr, 0},
    {IDC_PIN_BOTTOM, "pin bottom", nullptr, 0},
    {IDC_PIN_LEFT, "pin left", nullptr, 0},
    {IDC_PIN_RIGHT, "pin right", nullptr, 0},
    {IDC_MONO, nullptr, "display mode", 0},
};
const ControlLabel physicsLabels[] = {
    {IDC_SPRING_SCROLL, "Spring Constant", nullptr, IDC_SPRING_LABEL},
    {IDC_DAMP_SCROLL, "Damp Factor", nullptr, IDC_DAMP_LABEL},
};
const ControlLabel aboutLabels[] = {
    {IDC_TITLE_PICTURE, "Zelph for Windows", nullptr, 0},
};

// The spans only view the static arrays above, so copies handed out stay valid while the program
// runs.
struct DialogControlNames {
    const char* dialog;
    std::span<const ControlName> names;
    std::span<const ControlLabel> labels;
};
// A dialog without a row here gets empty spans from both lookups below.
const DialogControlNames dialogNames[] = {
    {IDD_DISPLAY, displayNames, displayLabels},
    {IDD_PHYSICS, physicsNames, physicsLabels},
    {IDD_ABOUT, aboutNames, aboutLabels},
};

const DialogControlNames* Find(const char* dialogName) {
    // Case is ignored, so "display" finds the DISPLAY row; a null name matches no row and never
    // reaches lstrcmpi.
    for (const DialogControlNames& dialog : dialogNames)
        if (dialogName && lstrcmpi(dialog.dialog, dialogName) == 0) return &dialog;
    return nullptr;
}

}  // namespace

std::span<const ControlName> FindControlNames(const char* dialogName) {
    const DialogControlNames* dialog = Find(dialogName);
    // An unknown dialog yields an empty span, which a caller can loop over without a check.
    return dialog ? dialog->names : std::span<const ControlName>{};
}

std::span<const ControlLabel> FindControlLabels(const char* dialogName) {
    const DialogControlNames* dialog = Find(dialogName);
    return dialog ? dialog->labels : std::span<const ControlLabel>{};
}
