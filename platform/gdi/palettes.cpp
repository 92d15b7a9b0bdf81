// Logical palettes: made from a LOGPALETTE, selected into a context, realised.
#include "platform/gdi/device.h"
#include "platform/gdi/objects.h"

#include <algorithm>

namespace gdi {
namespace {
bool failNextSelectPalette = false;
}

// One-shot: the next SelectPalette call clears the flag and returns 0 before looking at its
// handles, so even a call with bad handles uses it up.
void FailNextSelectPalette() { failNextSelectPalette = true; }

}  // namespace gdi

HPALETTE CreatePalette(const LOGPALETTE* lp) {
    if (!lp || lp->palVersion != 0x300 || lp->palNumEntries == 0) return 0;
    const PALETTEENTRY* first = lp->palPalEntry;
    // The entries are copied into the palette's own vector, so lp need not outlive this call.
    return gdi::AddObject(gdi::Palette({first, first + lp->palNumEntries}));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE hpal, BOOL) {
    if (gdi::failNextSelectPalette) {
        gdi::failNextSelectPalette = false;
        return 0;
    }
    gdi::DeviceContext* dc = gdi::Find<gdi::DeviceContext>(hdc);
    gdi::Object* palette = gdi::Objects().get(hpal);
    if (!dc || !palette || !std::holds_alternative<gdi::Palette>(palette->body)) return 0;
    HPALETTE previous = dc->palette;
    // The counts keep DeleteObject from removing a palette a context holds; reselecting the
    // current one takes one off and adds it back.
    if (gdi::Object* old = gdi::Objects().get(previous)) --old->selections;
    ++palette->selections;
    dc->palette = hpal;
    gdi::ResolveContextColours(*dc);
    return previous;
}

// The number of logical entries that found a place in the display's free entries.
UINT RealizePalette(HDC hdc) {
    gdi::DeviceContext* dc = gdi::Find<gdi::DeviceContext>(hdc);
    const gdi::Palette* palette = dc ? gdi::Find<gdi::Palette>(dc->palette) : nullptr;
    if (!palette || dc->palette == gdi::DefaultPalette()) return 0;
    // A negative free count becomes 0 before the cast, which would otherwise make it huge; 16
    // entries with 10 free give 10.
    return UINT(std::min<size_t>(palette->entries.size(), size_t(std::max(0, gdi::DisplayFreeEntries()))));
}
