// The system menu of a desktop window: Restore, Move, Size, Minimize, Maximize, a
// separator and Close (with its Alt+F4), each grey where it cannot apply to the window
// as it is now. It is drawn in the look of the layer's popup menus and works by mouse
// (a release on an item chooses it) and by keyboard (Up and Down, Enter, Esc, the
// underlined letters). What it does with a choice is the desktop's business.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/look/menu_look.h"

#include <optional>

namespace desktop {

enum class Command { Restore, Move, Size, Minimize, Maximize, Close };

// What the menu needs to know of its window to grey what cannot apply.
struct WindowState {
    bool resizable = false, minimizeBox = false, maximizeBox = false;
    bool maximized = false, iconic = false;
};

// Whether a command can apply to a window in that state.
bool Applies(Command command, const WindowState& state);

class SystemMenu {
public:
    // Opens below `anchor` (the system-menu box, an icon), or above it where the desktop
    // has no room below; byKeyboard selects the first item that applies.
    SystemMenu(const WindowState& state, const gdi::Rect& anchor, int desktopWidth, int desktopHeight, bool byKeyboard);

    // What the menu did with an input: nothing, closed, or closed with a choice.
    struct Outcome {
        bool closed = false;
        std::optional<Command> chosen;
    };
    Outcome key(uint16_t vk);
    // The pointer moved to x, y (with the button held or not): the item under it lights up.
    void point(int x, int y);
    // The left button came up at x, y: an item that applies is chosen.
    Outcome release(int x, int y);

    const gdi::Rect& frame() const { return layout_.frame; }
    int selected() const { return selected_; }
    // Where the item of that shown text (without &, any case) lies; empty when none.
    gdi::Rect itemRect(const std::string& text) const;
    void draw(gdi::Surface& screen, const gdi::Rect& clip) const;

private:
    int itemAt(int x, int y) const;
    int step(int from, int direction) const;
    Outcome choose(int item) const;

    look::Menu menu_;
    look::PopupLayout layout_;
    int selected_ = -1;
};

}  // namespace desktop
