// A dialog's controls in template order: buttons, check boxes, radio buttons grouped by
// their WS_GROUP runs, scroll bars as sliders or spin buttons, static text as labels.
// Names the template lacks come from the program's table (FindControlLabels).
#include "platform/access/tree_parts.h"

#include "platform/kernel/text.h"
#include "platform/observe.h"
#include "platform/user/controls/button_behaviour.h"

#include <charconv>
#include <map>
#include <optional>
#include <span>

namespace accessibility {
namespace {

using user::Window;
using user::controls::ButtonKind;
using user::controls::ButtonState;

struct Dialog {
    const Window& window;
    const Node& node;
    std::span<const ControlLabel> labels;
    std::map<HWND, size_t> groups;  // the first control of a group: its radio group's node in out
};

const ControlLabel* LabelOf(const Dialog& d, int16_t id) {
    for (const ControlLabel& label : d.labels)
        if (label.id == id) return &label;
    return nullptr;
}

// The control's id where it is the only one with it, its handle otherwise.
std::string Tail(const Dialog& d, const Window& control) {
    int same = 0;
    for (HWND h : d.window.children)
        if (Window* c = user::Find(h); c && c->id == control.id) ++same;
    return control.id != -1 && same == 1 ? Numbered("c", control.id) : Numbered("h", control.handle);
}

std::string NameOf(const Dialog& d, const Window& control) {
    const ControlLabel* label = LabelOf(d, control.id);
    return label && label->name ? label->name : Trimmed(look::ShownText(control.text));
}

Node ControlNode(const Dialog& d, const Window& control, Role role) {
    Node n = ChildOf(d.node, role, Tail(d, control));
    n.name = NameOf(d, control);
    n.rect = OnDesktop(d.window, user::ClientInSurface(control));
    n.control = control.handle;
    n.states[size_t(State::Disabled)] = !control.enabled;
    n.states[size_t(State::Focused)] = GetFocus() == control.handle && !user::ActiveMenuWindow();
    return n;
}

// What a control takes; a disabled one takes nothing, as it takes no click.
void Takes(Node& n, std::initializer_list<Action> actions) {
    if (n.has(State::Disabled)) return;
    for (Action a : actions) n.actions[size_t(a)] = true;
}

// A radio button goes into the radio group of its WS_GROUP run, made at its first button.
void AddRadio(Nodes& out, Dialog& d, const Window& control, Node n) {
    std::vector<HWND> run = user::controls::GroupOf(control.handle);
    HWND first = run.empty() ? control.handle : run.front();
    auto [group, isNew] = d.groups.try_emplace(first, out.size());
    if (isNew) {
        Node g = ChildOf(d.node, Role::RadioGroup, std::string("group-").append(Tail(d, control)));
        const ControlLabel* label = LabelOf(d, control.id);
        if (label && label->groupName) g.name = label->groupName;
        out.push_back(g);
    }
    Node& g = out[group->second];
    g.rect = gdi::Union(g.rect, n.rect);
    n.parent = g.id;
    out.push_back(n);
}

void AddButton(Nodes& out, Dialog& d, const Window& control, const ButtonState& s) {
    switch (s.kind) {
    case ButtonKind::Push: {
        Node n = ControlNode(d, control, Role::PushButton);
        Takes(n, {Action::Focus, Action::Press});
        return out.push_back(n);
    }
    case ButtonKind::Picture:  // shows a bitmap, and nothing handles its clicks
        return out.push_back(ControlNode(d, control, Role::Image));
    case ButtonKind::CheckBox: {
        Node n = ControlNode(d, control, Role::CheckBox);
        n.states[size_t(State::Checked)] = s.checked;
        Takes(n, {Action::Focus, Action::Toggle});
        return out.push_back(n);
    }
    case ButtonKind::RadioButton: {
        Node n = ControlNode(d, control, Role::RadioButton);
        n.states[size_t(State::Checked)] = s.checked;
        Takes(n, {Action::Focus, Action::Select});
        return AddRadio(out, d, control, n);
    }
    }
}

// The first number in a text, as a label such as " rows: 15" shows it.
std::optional<int> NumberIn(std::string_view text) {
    size_t at = text.find_first_of("0123456789");
    if (at == std::string_view::npos) return std::nullopt;
    if (at > 0 && text[at - 1] == '-') --at;
    int value = 0;
    if (std::from_chars(text.data() + at, text.data() + text.size(), value).ec != std::errc()) return std::nullopt;
    return value;
}

// A bar with a range is a slider; one of arrows only a spin button, valued from its label.
void AddScrollBar(Nodes& out, const Dialog& d, const Window& control, const user::controls::ScrollBarView& view) {
    bool spin = view.geometry.range().empty();
    Node n = ControlNode(d, control, spin ? Role::SpinButton : Role::Slider);
    if (const ControlLabel* label = LabelOf(d, control.id); label && label->valueLabel)
        if (Window* shown = user::Find(GetDlgItem(d.window.handle, label->valueLabel)))
            n.valueText = Trimmed(shown->text);
    if (!spin) {
        n.hasValue = n.hasRange = true;
        n.value = view.pos;
        n.min = view.geometry.range().min;
        n.max = view.geometry.range().max;
    } else if (std::optional<int> value = NumberIn(n.valueText)) {
        n.hasValue = true;
        n.value = *value;
    }
    n.states[size_t(State::Vertical)] = view.geometry.vertical();
    n.states[size_t(State::Focusable)] = control.enabled;
    Takes(n, {Action::Focus, Action::Increment, Action::Decrement, Action::PageIncrement, Action::PageDecrement});
    out.push_back(n);
}

// Text, that is: not a grey ground or a frame.
bool IsLabel(const Window& control) {
    DWORD type = control.style & 0x0F;
    return kernel::SameTextIgnoringCase(control.cls->name, "STATIC") && type != SS_GRAYRECT &&
           type != SS_BLACKFRAME && !Trimmed(control.text).empty();
}

}  // namespace

void AddControls(Nodes& out, const Window& dialog, const Node& window) {
    const auto* state = user::controls::StateOf<user::dialog::DialogState>(dialog.handle);
    Dialog d{dialog, window, FindControlLabels(state ? state->templateName.c_str() : ""), {}};
    for (HWND h : dialog.children) {
        Window* control = user::Find(h);
        if (!control || !user::IsShown(*control)) continue;
        if (const ButtonState* s = user::controls::StateOf<ButtonState>(h)) {
            AddButton(out, d, *control, *s);
            if (out.back().takes(Action::Focus)) out.back().states[size_t(State::Focusable)] = user::dialog::TakesFocus(h);
        } else if (auto view = user::controls::ViewOfScrollBar(h)) {
            AddScrollBar(out, d, *control, *view);
        } else if (IsLabel(*control)) {
            out.push_back(ControlNode(d, *control, Role::Label));
            out.back().name = Trimmed(control->text);
        }
    }
}

}  // namespace accessibility
