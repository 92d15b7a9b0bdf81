// The system menu in use: opened from a window's system-menu box (below it), from its
// icon (above it) or by Alt+Space, it takes the pointer and the keys until it closes.
// A press outside it closes it; a choice is carried out on its window.
#include "platform/desktop/desktop.h"

namespace desktop {

void Desktop::openSystemMenu(Window& w, bool byKeyboard) {
    if (menu_) closeSystemMenu();
    gdi::Rect anchor = w.iconic ? iconRect(w.id) : SystemBoxRect(w.spec);
    if (anchor.empty()) return;
    menu_ = OpenMenu{w.id, SystemMenu(stateOf(w), anchor, width(), height(), byKeyboard)};
    damage(menu_->menu.frame());
}

void Desktop::closeSystemMenu() {
    if (!menu_) return;
    damage(menu_->menu.frame());
    menu_.reset();
}

void Desktop::carryOut(Window& w, Command command, std::vector<InputEvent>& out) {
    switch (command) {
    case Command::Restore:
        if (w.iconic) unminimize(w, out);
        else if (w.restore) toggleMaximized(w, out);
        break;
    case Command::Move: startKeyTracking(w, false); break;
    case Command::Size: startKeyTracking(w, true); break;
    case Command::Minimize: minimize(w, out); break;
    case Command::Maximize:
        unminimize(w, out);
        if (!w.restore) toggleMaximized(w, out);
        break;
    case Command::Close: requestClose(w, out); break;
    }
}

// A press while the menu is open: on the menu it lights its item; anywhere else it
// closes the menu and goes no further, except the second press of a double-click on
// the box or icon the menu came from.
bool Desktop::menuTakesPress(const InputEvent& e, Window* target, Part part, bool twice) {
    if (!menu_) return false;
    if (menu_->menu.frame().contains(e.x, e.y)) {
        damage(menu_->menu.frame());
        menu_->menu.point(e.x, e.y);
        return true;
    }
    bool fromHere = target && target->id == menu_->id && (part == Part::SystemBox || part == Part::Icon);
    closeSystemMenu();
    return !(fromHere && twice);
}

void Desktop::menuPointer(const InputEvent& e, std::vector<InputEvent>& out) {
    damage(menu_->menu.frame());
    if (e.type == InputEvent::Type::MouseMove) return menu_->menu.point(e.x, e.y);
    if (e.type != InputEvent::Type::ButtonUp || e.button != 1) return;
    SystemMenu::Outcome outcome = menu_->menu.release(e.x, e.y);
    if (!outcome.closed) return;
    WindowId id = menu_->id;
    closeSystemMenu();
    if (Window* w = find(id); w && outcome.chosen) carryOut(*w, *outcome.chosen, out);
}

void Desktop::menuKey(uint16_t vk, std::vector<InputEvent>& out) {
    damage(menu_->menu.frame());
    SystemMenu::Outcome outcome = menu_->menu.key(vk);
    if (!outcome.closed) return;
    WindowId id = menu_->id;
    closeSystemMenu();
    if (Window* w = find(id); w && outcome.chosen) carryOut(*w, *outcome.chosen, out);
}

WindowId Desktop::systemMenuWindow() const { return menu_ ? menu_->id : 0; }

gdi::Rect Desktop::systemMenuItem(const std::string& text) const {
    return menu_ ? menu_->menu.itemRect(text) : gdi::Rect{};
}

}  // namespace desktop
