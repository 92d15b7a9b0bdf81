/*
 * Drains the page's event queue into the caller's list, keeping the order in which events come.
 * TakePageInput fetches them in batches; Translate finds each one's type in kKinds and fills an
 * InputEvent. Resize has no row there and only raises a flag.
 */
#include "platform/backends/web/page_input.h"

#include "platform/backends/web/canvas.h"

namespace platform::web {
namespace {

using Type = InputEvent::Type;

struct Kind {
    PageEvent page;
    Type type;
};

// Page events and the layer's; a lost page focus releases what the layer holds.
constexpr Kind kKinds[] = {
    {PageEvent::MouseMove, Type::MouseMove}, {PageEvent::ButtonDown, Type::ButtonDown},
    {PageEvent::ButtonUp, Type::ButtonUp},   {PageEvent::Wheel, Type::Wheel},
    {PageEvent::KeyDown, Type::KeyDown},     {PageEvent::KeyUp, Type::KeyUp},
    {PageEvent::Blur, Type::FocusLost},      {PageEvent::Pinch, Type::Pinch},
};

bool Translate(const int32_t* e, WindowId window, InputEvent& out) {
    for (const Kind& k : kKinds) {
        if (int(k.page) != e[0]) continue;
        out = InputEvent{};
        out.type = k.type;
        out.window = window;
        out.x = e[1];
        out.y = e[2];
        // Buttons outside 1 to 3 become 0, and the return below drops a press or release with 0: a
        // ButtonDown with button 4 is lost, a MouseMove with 0 passes.
        out.button = e[3] >= 1 && e[3] <= 3 ? e[3] : 0;
        out.vk = uint16_t(e[4]);  // DOM key codes are the classic virtual-key codes
        out.repeat = e[5] != 0;
        out.mods = uint16_t(e[6]);
        (k.type == Type::Pinch ? out.pinch : out.wheel) = e[7];
        return !((k.type == Type::ButtonDown || k.type == Type::ButtonUp) && out.button == 0);
    }
    return false;
}

}  // namespace

void TakePageInput(WindowId window, std::vector<InputEvent>& out, bool* resized) {
    // Room for 64 events of 8 ints, 512 in all; the event at i = 2 starts at int 16.
    int32_t events[64 * kPageEventInts];
    int n = 0;
    while ((n = zelph_page_take_events(events, 64)) > 0) {
        for (int i = 0; i < n; ++i) {
            const int32_t* e = events + i * kPageEventInts;
            InputEvent event;
            if (e[0] == int(PageEvent::Resize)) {
                // Never set back to false here, so the caller must clear it first.
                if (resized) *resized = true;
            } else if (Translate(e, window, event)) {
                out.push_back(event);
            }
        }
    }
}

}  // namespace platform::web
