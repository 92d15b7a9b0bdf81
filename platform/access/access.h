// The accessibility tree: what the layer's windows show, as plain nodes that any backend
// can present to assistive technology (the page mirrors them in its DOM), the picture
// in words, and the actions a person could take on each node, carried out through the
// layer's one way in for input. docs/accessibility.md describes the tree.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/win16.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace user {
class InputDriver;
}

namespace accessibility {

enum class Role : uint8_t {
    Region,         // a top-level window: the main window, the help viewer
    Dialog,
    AlertDialog,    // a message box
    Image,          // the main window's picture; a picture button
    MenuBar,
    Menu,           // the open popup
    MenuItem,
    MenuItemRadio,  // an item of a popup whose items carry check marks
    PushButton,
    CheckBox,
    RadioGroup,     // the radio buttons of one WS_GROUP run
    RadioButton,
    Slider,         // a scroll bar with a range
    SpinButton,     // a scroll bar of arrows only, valued from its label
    Label,          // static text
    Article,        // the help viewer's topic
    Heading,
    Paragraph,
    ListItem,       // a bullet paragraph
    Text,           // a paragraph's plain text between its links
    Link,
};
// The role as ARIA names it ("region", "alertdialog", "menuitemradio", "spinbutton"),
// "label" for static text and "text" for a run of it.
const char* RoleName(Role role);

enum class State : uint8_t {
    Focused,    // has the keyboard (a highlighted menu item while the menu is in use)
    Focusable,
    Disabled,   // greyed, or inside a window disabled under its message box
    Checked,    // check boxes, radio buttons, menu items with a check mark
    HasPopup,   // a menu bar item that opens a popup
    Expanded,   // its popup is open
    Selected,   // the highlighted menu item
    Vertical,   // a vertical slider or spin button
    Offscreen,  // a part of the help topic scrolled out of view
    Active,     // a top-level window that holds the keyboard
    Modal,      // a message box
    Count
};
using States = std::bitset<size_t(State::Count)>;

enum class Action : uint8_t {
    Focus,           // gives the node the keyboard
    Press,           // a push button, a menu item (a command, or a popup opened or closed)
    Toggle,          // a check box
    Select,          // a radio button
    Increment,       // a slider's or spin button's arrow that raises the value
    Decrement,
    PageIncrement,   // a page up in value: the trough, or Page Up or Down where there is none
    PageDecrement,
    Follow,          // a help link
    Close,           // a window, a message box, the open popup
    Count
};
using Actions = std::bitset<size_t(Action::Count)>;

struct Node {
    // Stable while what it stands for lives: made of the top-level window's handle and the
    // control's id (or handle), a menu item's position, a help topic's id and part numbers.
    std::string id;
    std::string parent;       // "" for a top-level window
    Role role = Role::Region;
    std::string name;
    std::string description;  // the picture's words, a message box's text, a link's topic
    std::string valueText;    // a slider's or spin button's label as the dialog shows it
    bool hasValue = false;    // sliders, and spin buttons whose label shows a number
    bool hasRange = false;    // sliders
    int value = 0, min = 0, max = 0;
    States states;
    Actions actions;          // what Act takes for this node
    gdi::Rect rect;           // in desktop coordinates
    std::string shortcut;     // a menu item's keys: "Alt+R" on the bar, "O" in a popup
    // What the node stands for: its top-level window, the control's own window (0 for
    // none) and a part's number (a menu item's position, a link's number in its topic;
    // -1 for none).
    HWND window = 0;
    HWND control = 0;
    int part = -1;

    bool has(State s) const { return states[size_t(s)]; }
    bool takes(Action a) const { return actions[size_t(a)]; }
    bool operator==(const Node&) const = default;
};

// The tree as it stands: every shown top-level window in creation order, each followed
// by what lies in it, parents before their children and siblings in reading order
// (controls in template order). `playerPaused` says whether the player holds the
// animation, which the layer cannot see; it changes only the picture's words.
std::vector<Node> BuildTree(bool playerPaused);

// The main window's picture in words: "Running, Tolvane model, 15 by 15 nodes, Mono,
// zoom 10 of 50, perspective 25, all edges pinned".
std::string DescribePicture(bool playerPaused);

// The tree as last seen, and how many times it has been seen to change.
struct Snapshot {
    std::vector<Node> nodes;
    uint64_t changes = 0;
};
// Builds the tree and compares it with the one seen before, counting a change when they
// differ: whoever mirrors the tree looks every frame and mirrors it only when the count
// has moved.
const Snapshot& LookAgain(bool playerPaused);

// Carries out an action on a node the way a person would with the mouse and the keys:
// clicks where the node shows (a control, an arrow or the trough of a scroll bar, a menu
// item, a link), keys where no click does it (a page of a bar without a trough, a link
// scrolled out of view, Esc for a message box), the activation a press gives for a
// window, and the focus given to a control as a dialog gives it. The input goes in
// through the layer's one way in (user::SetInputDriver), in front of the source already
// there, and reaches the program with the pump's next polls, one action after another;
// the source behind waits until they are done. False when the tree has no such node, or
// the node does not take that action.
bool Act(std::string_view id, Action action);

// The actions' source in front of `next`, for a player that keeps a journal: put behind
// the journal before the first action, it lets the journal hear what the actions give.
// Act uses it from then on rather than putting one in front of the source in use.
std::unique_ptr<user::InputDriver> ActionInput(std::unique_ptr<user::InputDriver> next);
// True while actions that Act took are still to be carried out.
bool ActionsWaiting();

}  // namespace accessibility
