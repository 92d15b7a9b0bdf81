// Menu objects made from the program's menu resources, GetMenu and CheckMenuItem.
#include "platform/kernel/handle_table.h"
#include "platform/user/menu.h"
#include "platform/user/menu_tracking.h"
#include "platform/win16.h"

#include <cctype>

namespace user {
namespace {

// Owns the loaded menus; the pointers FindMenu gives out are borrowed from it.
kernel::HandleTable<Menu>& Menus() {
    static kernel::HandleTable<Menu> table(0x0001);
    return table;
}

void Fill(Menu& menu, std::span<const MenuItemResource> items) {
    for (const MenuItemResource& r : items) {
        MenuItem item;
        item.text = r.text ? r.text : "";
        item.id = r.id;
        item.flags = r.flags;
        // Either the flag or a non-empty child list makes a popup. Both then hold: MF_POPUP is set
        // and item.popup exists, perhaps with no items, so other code can test the pointer alone.
        if ((r.flags & MF_POPUP) || !r.popup.empty()) {
            item.flags |= MF_POPUP;
            item.popup = std::make_unique<Menu>();
            Fill(*item.popup, r.popup);
        }
        menu.items.push_back(std::move(item));
    }
}

// Searches depth first in item order, so the first of two equal ids wins. The id of a popup item
// itself is never matched.
MenuItem* FindCommand(Menu& menu, UINT id) {
    for (MenuItem& item : menu.items) {
        if (item.popup) {
            if (MenuItem* found = FindCommand(*item.popup, id)) return found;
        } else if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace

HMENU LoadMenuNamed(const std::string& name) {
    if (name.empty()) return 0;
    const MenuResource* resource = FindMenuResource(name.c_str());
    if (!resource) return 0;
    auto menu = std::make_unique<Menu>();
    Fill(*menu, resource->items);
    // Two loads of one name give two separate menus, each with its own check marks.
    return Menus().add(std::move(menu));
}

Menu* FindMenu(HMENU menu) { return menu ? Menus().get(menu) : nullptr; }

void DestroyMenuHandle(HMENU menu) {
    if (menu) Menus().remove(menu);
}

}  // namespace user

HMENU GetMenu(HWND hwnd) {
    user::Window* w = user::Find(hwnd);
    return w && w->top ? w->top->menu : 0;
}

BOOL CheckMenuItem(HMENU hmenu, UINT id, UINT flags) {
    look::Menu* menu = user::FindMenu(hmenu);
    look::MenuItem* item = menu ? user::FindCommand(*menu, id) : nullptr;
    // -1 means no such command, which stays distinct from the previous state, 0 or MF_CHECKED.
    if (!item) return -1;
    UINT previous = item->flags & MF_CHECKED;
    // Only the check bit is taken from flags; a grayed item stays grayed.
    item->flags = (item->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    user::MenuChanged(hmenu);
    return BOOL(previous);
}
