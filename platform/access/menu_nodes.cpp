// The menu bar of a window and its open popup: a menu bar of items, the open popup as a
// menu below its bar item, radio items where a popup's items carry check marks.
#include "platform/access/tree_parts.h"

#include "platform/observe.h"

#include <algorithm>
#include <cctype>

namespace accessibility {
namespace {

using user::MenuItem;

// What the menu in use highlights in this window's menu.
struct Highlight {
    bool inUse = false;
    int bar = -1;
    bool open = false;
    int item = -1;
};

// The shown text before any accelerator after a tab.
std::string NameOf(const MenuItem& item) {
    std::string shown = look::ShownText(item.text);
    return shown.substr(0, shown.find('\t'));
}

std::string Mnemonic(const MenuItem& item) {
    char letter = look::MnemonicOf(item.text);
    return letter ? std::string(1, char(std::toupper(static_cast<unsigned char>(letter)))) : "";
}

Node ItemNode(const Node& parent, Role role, const MenuItem& item, int position) {
    Node n = ChildOf(parent, role, std::to_string(position));
    n.name = NameOf(item);
    n.part = position;
    bool grayed = (item.flags & MF_GRAYED) != 0;
    n.states[size_t(State::Disabled)] = grayed;
    n.states[size_t(State::Checked)] = (item.flags & MF_CHECKED) != 0;
    n.actions[size_t(Action::Press)] = !grayed;
    return n;
}

void AddPopup(Nodes& out, const user::Window& top, const user::Menu& popup, const gdi::Rect& barItem,
              const Node& item, const Highlight& lit) {
    look::PopupLayout layout = look::LayoutPopup(popup, barItem, top.top->surface.width);
    Node menu = ChildOf(item, Role::Menu, "popup");
    menu.name = item.name;
    menu.rect = OnDesktop(top, layout.frame);
    menu.actions[size_t(Action::Close)] = true;
    out.push_back(menu);
    // The classic menu has no radio items: a popup whose items carry check marks offers a choice.
    bool radio = std::any_of(popup.items.begin(), popup.items.end(),
                             [](const MenuItem& i) { return (i.flags & MF_CHECKED) != 0; });
    for (size_t j = 0; j < popup.items.size(); ++j) {
        const MenuItem& entry = popup.items[j];
        if (entry.flags & look::kMenuSeparator) continue;
        Node n = ItemNode(menu, radio ? Role::MenuItemRadio : Role::MenuItem, entry, int(j));
        n.shortcut = Mnemonic(entry);
        n.rect = OnDesktop(top, layout.items[j]);
        bool highlighted = int(j) == lit.item;
        n.states[size_t(State::Selected)] = highlighted;
        n.states[size_t(State::Focused)] = highlighted && lit.inUse;
        out.push_back(n);
    }
}

}  // namespace

void AddMenu(Nodes& out, const user::Window& top, const Node& window) {
    const user::Menu* menu = user::FindMenu(top.top->menu);
    if (!menu || menu->items.empty() || top.top->menuHeight <= 0) return;
    int width = top.top->surface.width;
    Node bar = ChildOf(window, Role::MenuBar, "menu");
    bar.rect = OnDesktop(top, {0, 0, width, top.top->menuHeight});
    out.push_back(bar);
    Highlight lit{user::ActiveMenuWindow() == top.handle, user::SelectedBarItem(top), user::PopupOpen(top),
                  user::SelectedPopupItem(top)};
    std::vector<gdi::Rect> rects = user::LayoutBar(*menu, width);
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        Node n = ItemNode(bar, Role::MenuItem, item, int(i));
        if (std::string letter = Mnemonic(item); !letter.empty()) n.shortcut = std::string("Alt+").append(letter);
        n.rect = OnDesktop(top, rects[i]);
        bool highlighted = int(i) == lit.bar;
        bool expanded = highlighted && lit.open && item.popup;
        n.states[size_t(State::Selected)] = highlighted;
        // The keyboard is on the bar item until an item of its popup is highlighted.
        n.states[size_t(State::Focused)] = highlighted && lit.inUse && !(expanded && lit.item >= 0);
        n.states[size_t(State::HasPopup)] = item.popup != nullptr;
        n.states[size_t(State::Expanded)] = expanded;
        out.push_back(n);
        if (expanded) AddPopup(out, top, *item.popup, rects[i], n, lit);
    }
}

}  // namespace accessibility
