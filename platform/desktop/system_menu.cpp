/*
 * Turns a window's state into a list of items and a matching list of rectangles when the menu
 * opens, then answers keys and pointer events from those two lists. An index means the same item
 * in both, and the highlight is such an index, or -1 for none. Arrow keys and pointer moves only
 * shift the highlight; Enter, a letter or a button release goes through one check that refuses
 * grey items and separators. The state is read once, so a later change to the window does not
 * alter what is grey.
 */
#include "platform/desktop/system_menu.h"

#include "platform/kernel/text.h"

#include <algorithm>
#include <cctype>

namespace desktop {
namespace {

constexpr uint16_t kEnter = 0x0D, kEscape = 0x1B, kAlt = 0x12, kUp = 0x26, kDown = 0x28, kF10 = 0x79;

struct Entry {
    const char* text;
    Command command;
};
// The entry without text becomes the separator; its Close is only a filler, since choose refuses
// separators.
constexpr Entry kEntries[] = {
    {"&Restore", Command::Restore},   {"&Move", Command::Move},         {"&Size", Command::Size},
    {"Mi&nimize", Command::Minimize}, {"Ma&ximize", Command::Maximize}, {nullptr, Command::Close},
    {"&Close\tAlt+F4", Command::Close},
};

look::Menu MenuFor(const WindowState& state) {
    look::Menu menu;
    for (const Entry& e : kEntries) {
        look::MenuItem item;
        item.id = UINT(e.command);
        if (!e.text) item.flags = look::kMenuSeparator;
        else item.text = e.text;
        if (e.text && !Applies(e.command, state)) item.flags |= MF_GRAYED;
        menu.items.push_back(std::move(item));
    }
    return menu;
}

}  // namespace

bool Applies(Command command, const WindowState& s) {
    bool normal = !s.maximized && !s.iconic;
    switch (command) {
    case Command::Restore: return s.maximized || s.iconic;
    case Command::Move: return normal;
    case Command::Size: return normal && s.resizable;
    case Command::Minimize: return s.minimizeBox && !s.iconic;
    // A maximised window that is now an icon passes too, so both Restore and Maximize apply to it.
    case Command::Maximize: return s.maximizeBox && (normal || s.iconic);
    case Command::Close: return true;
    }
    return false;
}

SystemMenu::SystemMenu(const WindowState& state, const gdi::Rect& anchor, int desktopWidth, int desktopHeight,
                       bool byKeyboard)
    : menu_(MenuFor(state)) {
    // The first layout serves only to measure the menu; the second puts it in its final place.
    gdi::Rect size = look::LayoutPopupAt(menu_, 0, 0).frame;
    int left = std::max(0, std::min(anchor.left, desktopWidth - size.width()));
    int top = anchor.bottom + 1;
    // With a desktop 480 high, a menu 130 high and an anchor from 420 to 452, 453 + 130 is too
    // low, so top becomes 420 - 130 = 290.
    if (top + size.height() > desktopHeight) top = std::max(0, anchor.top - size.height());
    layout_ = look::LayoutPopupAt(menu_, left, top);
    if (!byKeyboard) return;
    for (size_t i = 0; i < menu_.items.size() && selected_ < 0; ++i)
        if (!(menu_.items[i].flags & (MF_GRAYED | look::kMenuSeparator))) selected_ = int(i);
}

int SystemMenu::itemAt(int x, int y) const {
    for (size_t i = 0; i < layout_.items.size(); ++i)
        if (layout_.items[i].contains(x, y) && !(menu_.items[i].flags & look::kMenuSeparator)) return int(i);
    return -1;
}

// The next item in that direction, past separators, wrapping round; from -1 (none
// selected) Down gives the first and Up the last.
int SystemMenu::step(int from, int direction) const {
    int n = int(menu_.items.size());
    int at = from >= 0 ? from : direction > 0 ? -1 : n;
    for (int i = 0; i < n; ++i) {
        // Adding n keeps the remainder from going negative: with 7 items, Up from 0 gives 6. Grey
        // items are not skipped.
        at = ((at + direction) % n + n) % n;
        if (!(menu_.items[at].flags & look::kMenuSeparator)) return at;
    }
    return -1;
}

SystemMenu::Outcome SystemMenu::choose(int item) const {
    // An empty outcome leaves the menu open.
    if (item < 0 || (menu_.items[item].flags & (MF_GRAYED | look::kMenuSeparator))) return {};
    return {true, Command(menu_.items[item].id)};
}

SystemMenu::Outcome SystemMenu::key(uint16_t vk) {
    switch (vk) {
    case kUp: selected_ = step(selected_, -1); return {};
    case kDown: selected_ = step(selected_, +1); return {};
    case kEnter: return choose(selected_);
    case kEscape:
    case kAlt:
    case kF10: return {true, std::nullopt};
    default: break;
    }
    // Letter keys have the codes of capital letters, hence the lower case before comparing.
    char letter = char(std::tolower(vk));
    for (size_t i = 0; i < menu_.items.size(); ++i)
        if (letter && look::MnemonicOf(menu_.items[i].text) == letter) return choose(int(i));
    return {};
}

void SystemMenu::point(int x, int y) { selected_ = itemAt(x, y); }

// Goes by the point, not the highlight, so a release off the items chooses nothing.
SystemMenu::Outcome SystemMenu::release(int x, int y) { return choose(itemAt(x, y)); }

gdi::Rect SystemMenu::itemRect(const std::string& text) const {
    for (size_t i = 0; i < menu_.items.size(); ++i) {
        // Cuts off the shortcut after the tab, so the last item is found as "Close".
        std::string shown = look::ShownText(menu_.items[i].text.substr(0, menu_.items[i].text.find('\t')));
        if (!shown.empty() && kernel::SameTextIgnoringCase(shown, text)) return layout_.items[i];
    }
    return {};
}

// The menu lies above everything, so it is drawn whole whatever part was damaged.
void SystemMenu::draw(gdi::Surface& screen, const gdi::Rect& clip) const {
    if (!clip.intersect(layout_.frame).empty()) look::DrawPopup(screen, menu_, layout_, selected_);
}

}  // namespace desktop
