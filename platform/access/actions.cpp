// Actions on the tree's nodes, carried out as a person would: clicks where the node
// shows, keys where no click does it, all through the layer's one way in for input.
// Each action is found again by its node's id when its turn comes, so what it clicks is
// where the node is then.
#include "platform/access/access.h"

#include "platform/help/help_viewer.h"
#include "platform/observe.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace accessibility {
namespace {

using platform::InputEvent;
using Type = InputEvent::Type;
using Events = std::vector<InputEvent>;
using user::controls::ScrollPart;

// A step of an action, run when the pump polls: it may send input, and says whether it
// is done (false: it goes on at the next poll).
using Step = std::function<bool(Events&)>;

std::deque<Step> steps;
bool installed = false;

// Runs the steps, one action's input per poll so that the program has handled it before
// the next begins; the source behind it waits until they are all done.
class ActionSource : public user::InputDriver {
public:
    ActionSource() { installed = true; }
    ~ActionSource() override {
        installed = false;
        steps.clear();
    }
    void poll(Events& out) override {
        while (!steps.empty()) {
            size_t before = out.size();
            bool done = steps.front()(out);
            if (done) steps.pop_front();
            if (!done || out.size() != before) return;
        }
        if (next) next->poll(out);
    }
    bool needsTime() const override { return !steps.empty() || (next && next->needsTime()); }

    std::unique_ptr<user::InputDriver> next;
};

void Install() {
    if (installed) return;
    auto input = std::make_unique<ActionSource>();
    ActionSource& front = *input;
    front.next = user::SetInputDriver(std::move(input));
}

std::optional<Node> FindNode(std::string_view id) {
    for (Node& n : BuildTree(false))
        if (n.id == id) return std::move(n);
    return std::nullopt;
}

InputEvent EventFor(HWND top, Type type) {
    InputEvent e;
    e.type = type;
    e.window = user::Find(top)->top->backendId;
    return e;
}

// A left click at a point of a top-level window's surface.
void Click(Events& out, HWND top, int x, int y) {
    for (Type type : {Type::MouseMove, Type::ButtonDown, Type::ButtonUp}) {
        InputEvent e = EventFor(top, type);
        e.x = x;
        e.y = y;
        e.button = type == Type::MouseMove ? 0 : 1;
        out.push_back(e);
    }
}

// A click at the middle of a rectangle of a control's (or top-level window's) client area.
void ClickIn(Events& out, HWND top, HWND hwnd, const gdi::Rect& r) {
    gdi::Rect client = user::ClientInSurface(*user::Find(hwnd));
    Click(out, top, client.left + (r.left + r.right) / 2, client.top + (r.top + r.bottom) / 2);
}

// A click at the middle of the node, which lies in desktop coordinates.
void ClickNode(Events& out, const Node& n) {
    int x = 0, y = 0;
    platform::CurrentBackend().position(user::Find(n.window)->top->backendId, x, y);
    Click(out, n.window, (n.rect.left + n.rect.right) / 2 - x, (n.rect.top + n.rect.bottom) / 2 - y);
}

void Key(Events& out, HWND top, uint16_t vk) {
    for (Type type : {Type::KeyDown, Type::KeyUp}) {
        InputEvent e = EventFor(top, type);
        e.vk = vk;
        out.push_back(e);
    }
}

// The part of a bar that moves the value that way: a spin button's upper arrow raises
// it (the rows and columns arrows count up), a slider's right or lower arrow does.
ScrollPart PartFor(const Node& n, Action action) {
    bool upRaises = n.role == Role::SpinButton;
    switch (action) {
    case Action::Increment: return upRaises ? ScrollPart::LineUp : ScrollPart::LineDown;
    case Action::Decrement: return upRaises ? ScrollPart::LineDown : ScrollPart::LineUp;
    case Action::PageIncrement: return upRaises ? ScrollPart::PageUp : ScrollPart::PageDown;
    default: return upRaises ? ScrollPart::PageDown : ScrollPart::PageUp;
    }
}

uint16_t KeyFor(ScrollPart part) {
    switch (part) {
    case ScrollPart::LineUp: return VK_UP;
    case ScrollPart::LineDown: return VK_DOWN;
    case ScrollPart::PageUp: return VK_PRIOR;
    default: return VK_NEXT;
    }
}

// A click on the arrow or the trough; where the bar has no such part (a bar of arrows
// only, the trough beyond a thumb at its end), the key a focused bar takes for it.
void Scroll(Events& out, const Node& n, Action action) {
    auto view = user::controls::ViewOfScrollBar(n.control);
    if (!view) return;
    ScrollPart part = PartFor(n, action);
    gdi::Rect r = view->geometry.partRect(part, view->pos);
    if (!r.empty()) return ClickIn(out, n.window, n.control, r);
    SetFocus(n.control);
    Key(out, n.window, KeyFor(part));
}

// Where a click reaches the link: the shown part of its first box, in the viewer's
// client coordinates; empty when it is scrolled out of view.
gdi::Rect ShownLinkBox(const help::Viewer& v, int link) {
    const gdi::Rect& box = v.layout().links[size_t(link)].boxes.front();
    gdi::Rect view = v.textArea();
    int dy = view.top - v.scroll();
    return gdi::Rect{box.left + view.left, box.top + dy, box.right + view.left, box.bottom + dy}.intersect(view);
}

// Tab in the viewer until the link has its focus, going round its links once at most:
// the viewer moves its focus through the links in reading order and scrolls to it.
Step TabToLink(std::string id) {
    int tabsLeft = -1;
    return [id, tabsLeft](Events& out) mutable {
        std::optional<Node> n = FindNode(id);
        const help::Viewer* v = help::OpenHelpViewer();
        if (!n || !v) return true;
        if (GetFocus() != n->window) {
            out.push_back(EventFor(n->window, Type::FocusGained));
            return false;
        }
        if (v->focusedLink() == n->part) return true;
        if (tabsLeft < 0) tabsLeft = int(v->layout().links.size());
        if (tabsLeft-- == 0) return true;
        Key(out, n->window, VK_TAB);
        return false;
    };
}

// A click on the link where it shows; out of view, Tab to it and Enter.
Step FollowLink(std::string id) {
    Step tab = TabToLink(id);
    bool tabbing = false;
    return [id, tab, tabbing](Events& out) mutable {
        std::optional<Node> n = FindNode(id);
        const help::Viewer* v = help::OpenHelpViewer();
        if (!n || !v) return true;
        if (!tabbing) {
            gdi::Rect box = ShownLinkBox(*v, n->part);
            if (!box.empty()) {
                ClickIn(out, n->window, n->window, box);
                return true;
            }
            tabbing = true;
        }
        if (!tab(out)) return false;
        Key(out, n->window, VK_RETURN);
        return true;
    };
}

// The focus of a control as a dialog gives it; a window's as a press on it gives it.
void Focus(Events& out, const Node& n) {
    if (n.control) SetFocus(n.control);
    else out.push_back(EventFor(n.window, Type::FocusGained));
}

// A message box ends with Esc, the open popup with a click on its bar item, a window as
// a close box asks it to.
void Close(Events& out, const Node& n) {
    if (n.role == Role::AlertDialog) return Key(out, n.window, VK_ESCAPE);
    if (n.role == Role::Menu) {
        if (std::optional<Node> item = FindNode(n.parent)) ClickNode(out, *item);
        return;
    }
    out.push_back(EventFor(n.window, Type::CloseRequest));
}

void Perform(Events& out, const Node& n, Action action) {
    switch (action) {
    case Action::Focus: return Focus(out, n);
    case Action::Press:
    case Action::Toggle:
    case Action::Select: return ClickNode(out, n);
    case Action::Increment:
    case Action::Decrement:
    case Action::PageIncrement:
    case Action::PageDecrement: return Scroll(out, n, action);
    case Action::Close: return Close(out, n);
    default: return;
    }
}

Step StepFor(std::string id, Action action, Role role) {
    if (action == Action::Follow) return FollowLink(id);
    if (action == Action::Focus && role == Role::Link) return TabToLink(id);
    return [id, action](Events& out) {
        if (std::optional<Node> n = FindNode(id); n && n->takes(action)) Perform(out, *n, action);
        return true;
    };
}

}  // namespace

bool Act(std::string_view id, Action action) {
    std::optional<Node> n = FindNode(id);
    if (!n || !n->takes(action)) return false;
    Install();
    steps.push_back(StepFor(std::string(id), action, n->role));
    return true;
}

std::unique_ptr<user::InputDriver> ActionInput(std::unique_ptr<user::InputDriver> next) {
    auto input = std::make_unique<ActionSource>();
    input->next = std::move(next);
    return input;
}

bool ActionsWaiting() { return !steps.empty(); }

}  // namespace accessibility
