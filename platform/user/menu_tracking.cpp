// The menu in use: one window's menu at a time, a selected bar item and perhaps its
// open popup. Input reaches it from the pump as it arrives; nothing here runs a loop of
// its own, so the program's idle-time work goes on while a menu is open. A choice closes
// the menu and then posts WM_COMMAND with the item's id.
#include "platform/user/menu_tracking.h"

#include "platform/kernel/text.h"
#include "platform/observe.h"
#include "platform/user/host_hooks.h"
#include "platform/user/menu.h"

#include <cctype>

namespace user {
namespace {

using platform::InputEvent;

// A zero hwnd means no menu is in use. The two indices count from 0, with -1 for none, and item
// has a meaning only while open is true.
struct Tracking {
    HWND hwnd = 0;
    int bar = -1;          // selected bar item
    bool open = false;     // its popup is showing
    int item = -1;         // selected popup item
    bool pressed = false;  // the left button went down on a bar command and is still held
};
Tracking state;
// Goes up whenever the popup's picture may have changed, so a caller can compare OverlayVersion
// with the value it drew last.
uint64_t overlayVersion = 1;

Menu* MenuOf(const Window& top) { return top.top ? FindMenu(top.top->menu) : nullptr; }

Window* TrackedWindow() { return Find(state.hwnd); }

bool IsPopup(const Menu& menu, int i) { return i >= 0 && i < int(menu.items.size()) && menu.items[i].popup; }

void Redraw() {
    ++overlayVersion;
    if (Window* w = TrackedWindow()) DrawMenuBar(*w);
}

// Every change of selection passes through here and clears pressed, so a caller that needs it kept
// must set it again afterwards. When the menu moves to another window, the old window's bar is
// redrawn to lose its highlight.
void Select(Window& top, int bar, bool open, int item) {
    HWND previous = state.hwnd;
    state = {top.handle, bar, open, item, false};
    if (previous && previous != top.handle)
        if (Window* w = Find(previous)) DrawMenuBar(*w);
    Redraw();
}

// The window is looked up before the state is cleared, and its bar drawn after, when
// SelectedBarItem already answers -1.
void Close() {
    Window* w = TrackedWindow();
    state = {};
    ++overlayVersion;
    if (w) DrawMenuBar(*w);
}

// Closes the menu, then tells the window the command (also when no menu was open:
// Alt+letter chooses a bar command at once).
void Choose(Window& top, const MenuItem& item) {
    // A grayed item does nothing at all: an open menu stays open.
    if (item.flags & MF_GRAYED) return;
    // Handle and id are copied first, so nothing after the hook reads the window or the item
    // again.
    HWND hwnd = top.handle;
    UINT id = item.id;
    if (Hooks().menuChosen) Hooks().menuChosen(hwnd, item.text);
    Close();
    PostMessage(hwnd, WM_COMMAND, WPARAM(id), 0);
}

// Opens a popup bar item (first item selected when asked) or chooses a command item.
void OpenOrChoose(Window& top, Menu& menu, int bar, bool selectFirst) {
    if (IsPopup(menu, bar)) Select(top, bar, true, selectFirst && !menu.items[bar].popup->items.empty() ? 0 : -1);
    else Choose(top, menu.items[bar]);
}

// Keeps an index in 0 to n - 1, going round at both ends: with n = 5, -1 becomes 4 and 5 becomes
// 0. An empty list gives -1.
int Wrap(int i, int n) { return n ? (i % n + n) % n : -1; }

// The comparison is exact, so the key handlers pass lower-case letters. The first of several items
// with the same mnemonic wins.
int ItemWithMnemonic(const Menu& menu, char letter) {
    for (size_t i = 0; i < menu.items.size(); ++i)
        if (look::MnemonicOf(menu.items[i].text) == letter) return int(i);
    return -1;
}

int IndexAt(const std::vector<gdi::Rect>& rects, int x, int y) {
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].contains(x, y)) return int(i);
    return -1;
}

// Worked out afresh from the state and the surface width on each call, so drawing and hit testing
// use the same rectangles. Empty unless this window's popup is showing.
std::optional<look::PopupLayout> OpenPopupLayout(const Window& top) {
    Menu* menu = MenuOf(top);
    if (state.hwnd != top.handle || !state.open || !menu || !IsPopup(*menu, state.bar)) return std::nullopt;
    auto bar = LayoutBar(*menu, top.top->surface.width);
    return look::LayoutPopup(*menu->items[state.bar].popup, bar[state.bar], top.top->surface.width);
}

void KeyInPopup(Window& top, Menu& menu, uint16_t vk) {
    Menu& popup = *menu.items[state.bar].popup;
    int n = int(popup.items.size());
    switch (vk) {
    // With nothing selected, Up goes to the last item: for n = 5, Wrap(4, 5) is 4, where stepping
    // back from -1 would give 3.
    case VK_UP: Select(top, state.bar, true, Wrap(state.item < 0 ? n - 1 : state.item - 1, n)); break;
    case VK_DOWN: Select(top, state.bar, true, Wrap(state.item + 1, n)); break;
    case VK_HOME: Select(top, state.bar, true, n ? 0 : -1); break;
    case VK_END: Select(top, state.bar, true, n - 1); break;
    case VK_RETURN:
        if (state.item >= 0) Choose(top, popup.items[state.item]);
        break;
    // Steps back to the bar with its item still selected; a second Escape, now in KeyOnBar, closes
    // the menu.
    case VK_ESCAPE: Select(top, state.bar, false, -1); break;
    default:
        if (int i = ItemWithMnemonic(popup, char(std::tolower(vk))); i >= 0) Choose(top, popup.items[i]);
        break;
    }
}

void KeyOnBar(Window& top, Menu& menu, uint16_t vk) {
    switch (vk) {
    case VK_DOWN:
    case VK_RETURN: OpenOrChoose(top, menu, state.bar, true); break;
    case VK_ESCAPE: Close(); break;
    case VK_HOME: Select(top, 0, false, -1); break;
    case VK_END: Select(top, int(menu.items.size()) - 1, false, -1); break;
    default:
        if (int i = ItemWithMnemonic(menu, char(std::tolower(vk))); i >= 0) OpenOrChoose(top, menu, i, true);
        break;
    }
}

void MoveAlongBar(Window& top, Menu& menu, int step) {
    int bar = Wrap(state.bar + step, int(menu.items.size()));
    // The popup follows along the bar only from one popup item to the next. Crossing a command
    // item closes it, and moving on does not open another.
    bool open = state.open && IsPopup(menu, bar);
    Select(top, bar, open, open ? 0 : -1);
}

// A popup opens on the press, but a bar command waits for the release. A hit of -1 is a point on
// the bar outside its items.
void MouseOnBar(Window& top, Menu& menu, const InputEvent& e, int hit) {
    bool active = state.hwnd == top.handle;
    switch (e.type) {
    case InputEvent::Type::ButtonDown:
        if (hit < 0) Close();
        else if (IsPopup(menu, hit)) {
            if (active && state.open && state.bar == hit) Close();
            else Select(top, hit, true, -1);
        } else {
            Select(top, hit, false, -1);
            // Must come after Select, which clears it.
            state.pressed = true;
        }
        break;
    case InputEvent::Type::ButtonUp:
        // Releasing on the pressed command chooses it, and releasing elsewhere on the bar cancels.
        // After a press on a popup item pressed is false, so the popup stays open.
        if (active && state.pressed) {
            if (hit == state.bar) Choose(top, menu.items[hit]);
            else Close();
        }
        break;
    default:
        // Sliding along the bar with the button held, or with a popup open, follows the pointer.
        if (active && hit >= 0 && hit != state.bar && (state.open || state.pressed)) {
            // Read before Select clears it. The held press carries over to another command, but
            // ends on a popup item, where the open popup takes over.
            bool pressed = state.pressed && !IsPopup(menu, hit);
            Select(top, hit, IsPopup(menu, hit), -1);
            state.pressed = pressed;
        }
        break;
    }
}

void MouseInPopup(Window& top, Menu& menu, const InputEvent& e, int hit) {
    // Choosing on release serves both a click in the popup and a drag down from the bar. Other
    // events only move the selection, and a hit of -1 clears it.
    if (e.type == InputEvent::Type::ButtonUp) {
        if (hit >= 0) Choose(top, menu.items[state.bar].popup->items[hit]);
    } else if (hit != state.item) {
        Select(top, state.bar, true, hit);
    }
}

}  // namespace

HWND ActiveMenuWindow() { return state.hwnd; }

bool MenuTakesKey(const InputEvent& e) {
    Window* top = TrackedWindow();
    if (!top) return false;
    Menu* menu = MenuOf(*top);
    if (!menu) {
        // The tracked window no longer has a menu, so tracking ends and the key goes on to the
        // program.
        Close();
        return false;
    }
    // Releases are swallowed too, as are keys the menu has no use for, so the focus window gets no
    // key messages while a menu is in use.
    if (e.type != InputEvent::Type::KeyDown) return true;
    uint16_t vk = e.vk & 0xFF;
    if (vk == VK_MENU || vk == VK_F10) Close();
    else if (vk == VK_LEFT) MoveAlongBar(*top, *menu, -1);
    else if (vk == VK_RIGHT) MoveAlongBar(*top, *menu, +1);
    else if (state.open) KeyInPopup(*top, *menu, vk);
    else KeyOnBar(*top, *menu, vk);
    return true;
}

// Returns true when the event must not reach a window. Coordinates are those of the surface, with
// the bar at the top.
bool MenuTakesMouse(Window& top, const InputEvent& e) {
    Menu* menu = MenuOf(top);
    bool active = state.hwnd == top.handle;
    if (state.hwnd && !active) {
        // The menu of another window is in use: a press anywhere else closes it.
        if (e.type == InputEvent::Type::ButtonDown) Close();
        // The closing press is swallowed as well, so it does not also click what lies under it.
        return true;
    }
    if (!menu) return false;
    bool leftButton = e.button == 1 || e.type == InputEvent::Type::MouseMove;
    if (e.y >= 0 && e.y < top.top->menuHeight) {
        if (leftButton) MouseOnBar(top, *menu, e, IndexAt(LayoutBar(*menu, top.top->surface.width), e.x, e.y));
        // Other buttons are swallowed on the bar without effect, even when no menu is in use.
        return true;
    }
    if (!active) return false;
    if (auto popup = OpenPopupLayout(top); popup && popup->frame.contains(e.x, e.y)) {
        if (leftButton) MouseInPopup(top, *menu, e, IndexAt(popup->items, e.x, e.y));
        return true;
    }
    // Outside bar and popup a press closes the menu, as does the release of a held bar command.
    // Otherwise an open popup stays and only loses its selection.
    if (e.type == InputEvent::Type::ButtonDown) Close();
    else if (e.type == InputEvent::Type::ButtonUp && state.pressed) Close();
    else if (state.open && state.item >= 0) Select(top, state.bar, true, -1);
    return true;
}

void EnterMenuByKeyboard(Window& top) {
    Menu* menu = MenuOf(top);
    // Starts on the first bar item with no popup open. An empty menu is refused because the key
    // handlers use the selected index unchecked.
    if (menu && !menu->items.empty()) Select(top, 0, false, -1);
}

bool ChooseByMnemonic(Window& top, char letter) {
    Menu* menu = MenuOf(top);
    int i = menu ? ItemWithMnemonic(*menu, letter) : -1;
    // False leaves the key to the caller. A match returns true even if the item is grayed and
    // nothing happens.
    if (i < 0) return false;
    OpenOrChoose(top, *menu, i, true);
    return true;
}

void CancelMenu(HWND hwnd) {
    if (state.hwnd && state.hwnd == hwnd) Close();
}

int SelectedBarItem(const Window& top) { return state.hwnd == top.handle ? state.bar : -1; }

int SelectedPopupItem(const Window& top) { return state.hwnd == top.handle && state.open ? state.item : -1; }

void MenuChanged(HMENU menu) {
    // An open popup may show the changed item, so its picture counts as stale even when no bar is
    // redrawn.
    ++overlayVersion;
    for (HWND h : TopLevelWindows())
        if (Window* w = Find(h); w && w->top->menu == menu) DrawMenuBar(*w);
}

bool HasOverlay(const Window& top) { return OpenPopupLayout(top).has_value(); }

uint64_t OverlayVersion() { return overlayVersion; }

void DrawOverlay(const Window& top, gdi::Surface& target) {
    auto layout = OpenPopupLayout(top);
    if (!layout) return;
    // A layout exists only when the menu and its popup were found, so neither needs another check
    // here.
    look::DrawPopup(target, *MenuOf(top)->items[state.bar].popup, *layout, state.item);
}

bool PopupOpen(const Window& top) { return HasOverlay(top); }

namespace {

// The rectangles must run parallel to the menu's items. Text is compared as shown, and the first
// match wins.
std::optional<gdi::Rect> Matching(const Menu& menu, const std::vector<gdi::Rect>& rects, std::string_view text) {
    for (size_t i = 0; i < menu.items.size(); ++i)
        if (kernel::SameTextIgnoringCase(look::ShownText(menu.items[i].text), text)) return rects[i];
    return std::nullopt;
}
}  // namespace

std::optional<gdi::Rect> BarItemRect(Window& top, std::string_view text) {
    Menu* menu = MenuOf(top);
    if (!menu) return std::nullopt;
    return Matching(*menu, LayoutBar(*menu, top.top->surface.width), text);
}

std::optional<gdi::Rect> PopupItemRect(Window& top, std::string_view text) {
    // Unlike bar items, popup items have a place only while their popup is open.
    auto layout = OpenPopupLayout(top);
    if (!layout) return std::nullopt;
    return Matching(*MenuOf(top)->items[state.bar].popup, layout->items, text);
}

}  // namespace user
