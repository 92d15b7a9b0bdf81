// The tree over the window table: a node for every shown top-level window with what lies
// in it after it, and the count of the changes seen.
#include "platform/access/tree_parts.h"

#include "platform/help/help_viewer.h"
#include "platform/observe.h"

namespace accessibility {
namespace {

struct RoleName {
    Role role;
    const char* name;
};
constexpr RoleName kRoleNames[] = {
    {Role::Region, "region"},         {Role::Dialog, "dialog"},       {Role::AlertDialog, "alertdialog"},
    {Role::Image, "img"},             {Role::MenuBar, "menubar"},     {Role::Menu, "menu"},
    {Role::MenuItem, "menuitem"},     {Role::MenuItemRadio, "menuitemradio"},
    {Role::PushButton, "button"},     {Role::CheckBox, "checkbox"},   {Role::RadioGroup, "radiogroup"},
    {Role::RadioButton, "radio"},     {Role::Slider, "slider"},       {Role::SpinButton, "spinbutton"},
    {Role::Label, "label"},           {Role::Article, "article"},     {Role::Heading, "heading"},
    {Role::Paragraph, "paragraph"},   {Role::ListItem, "listitem"},   {Role::Text, "text"},
    {Role::Link, "link"},
};

// The message box is asked for first, so one that also counts as a dialog still becomes an
// AlertDialog.
Role RoleOfWindow(HWND hwnd) {
    if (user::IsMessageBox(hwnd)) return Role::AlertDialog;
    if (user::dialog::IsDialog(hwnd)) return Role::Dialog;
    return Role::Region;
}

// The window with the frame and caption around its surface.
gdi::Rect OuterRect(const user::Window& top) {
    user::FrameMetrics f = user::FrameOf(top.style);
    gdi::Rect surface = OnDesktop(top, top.top->surface.bounds());
    // A surface at 100, 100 with a frame of 4 and a caption of 20 gives left 96 and top 76: the
    // caption widens the top side only.
    return {surface.left - f.frame, surface.top - f.frame - f.caption, surface.right + f.frame, surface.bottom + f.frame};
}

// True when the focus is on the window or on a control inside it, or when its menu is in use.
bool HoldsKeyboard(const user::Window& top) {
    user::Window* focus = user::Find(GetFocus());
    return (focus && &user::TopLevelOf(*focus) == &top) || user::ActiveMenuWindow() == top.handle;
}

Node WindowNode(const user::Window& w) {
    Node n;
    n.id = Numbered("w", w.handle);
    n.role = RoleOfWindow(w.handle);
    n.name = w.text;
    n.rect = OuterRect(w);
    n.window = w.handle;
    n.states[size_t(State::Active)] = HoldsKeyboard(w);
    // Narrower than Active above: the window itself must have the focus, not a control in it, and
    // no menu may be in use.
    n.states[size_t(State::Focused)] = GetFocus() == w.handle && !user::ActiveMenuWindow();
    n.states[size_t(State::Focusable)] = true;
    n.states[size_t(State::Modal)] = n.role == Role::AlertDialog;
    n.actions[size_t(Action::Focus)] = true;
    // The program's dialogs close only through their own buttons.
    n.actions[size_t(Action::Close)] = n.role != Role::Dialog;
    return n;
}

void AddPicture(Nodes& out, const user::Window& main, const Node& window, bool playerPaused) {
    Node n = ChildOf(window, Role::Image, "picture");
    n.name = DescribePicture(playerPaused);
    n.rect = OnDesktop(main, user::ClientInSurface(main));
    out.push_back(n);
}

// A message box says its text: its lines, the labels inside it.
std::string TextOfLabels(const Nodes& nodes, size_t from) {
    std::string text;
    for (size_t i = from; i < nodes.size(); ++i)
        if (nodes[i].role == Role::Label) text += (text.empty() ? "" : "\n") + nodes[i].name;
    return text;
}

// Puts the window's node first and its contents after it, so everything from `first` to the end of
// `out` belongs to this window while it runs.
void AddWindow(Nodes& out, const user::Window& w, bool playerPaused) {
    size_t first = out.size();
    out.push_back(WindowNode(w));
    // A copy, because the calls below push into `out` and may reallocate it, which would leave a
    // reference to its last element dangling.
    const Node window = out.back();
    AddMenu(out, w, window);
    if (w.handle == user::MainWindow()) AddPicture(out, w, window, playerPaused);
    if (user::dialog::IsDialog(w.handle)) AddControls(out, w, window);
    if (w.handle == help::HelpViewerWindow()) AddHelpViewer(out, w, window);
    // Has to follow AddControls(), which adds the labels, and writes through out[first] because
    // `window` is only a copy.
    if (window.role == Role::AlertDialog) out[first].description = TextOfLabels(out, first + 1);
    // A window disabled under its message box takes nothing, as it takes no click.
    if (!w.enabled)
        for (size_t i = first; i < out.size(); ++i) {
            out[i].states[size_t(State::Disabled)] = true;
            out[i].actions.reset();
        }
}

}  // namespace

// A role without a row in kRoleNames gives an empty string, so a new role needs its row there.
const char* RoleName(Role role) {
    for (const auto& entry : kRoleNames)
        if (entry.role == role) return entry.name;
    return "";
}

// Ids are paths: "w12" with the tail "menu" gives "w12/menu". Siblings need different tails to
// keep their ids apart.
Node ChildOf(const Node& parent, Role role, std::string_view tail) {
    Node n;
    n.id = parent.id + "/" + std::string(tail);
    n.parent = parent.id;
    n.role = role;
    n.window = parent.window;
    return n;
}

gdi::Rect OnDesktop(const user::Window& top, const gdi::Rect& r) {
    // The zeros matter: a backend does nothing for an id that is not open, and the rectangle then
    // comes back unmoved.
    int x = 0, y = 0;
    platform::CurrentBackend().position(top.top->backendId, x, y);
    return {r.left + x, r.top + y, r.right + x, r.bottom + y};
}

std::string Numbered(std::string_view tag, long number) {
    std::string s(tag);
    s += std::to_string(number);
    return s;
}

// Strips spaces only, not tabs or line breaks. For " rows: 15 " the first kept index is 1 and the
// last 8, so 8 characters remain; a text of blanks alone returns early as empty.
std::string Trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::vector<Node> BuildTree(bool playerPaused) {
    Nodes out;
    for (HWND h : user::TopLevelWindows())
        if (user::Window* w = user::Find(h); w && w->top && w->visible && !w->destroying) AddWindow(out, *w, playerPaused);
    return out;
}

// Builds the whole tree anew and compares it with the last one; however much differs, the count
// rises by one. The result refers to a static that the next call may overwrite, so copy what must
// outlast it.
const Snapshot& LookAgain(bool playerPaused) {
    static Snapshot seen;
    Nodes now = BuildTree(playerPaused);
    if (now != seen.nodes) {
        seen.nodes = std::move(now);
        ++seen.changes;
    }
    return seen;
}

}  // namespace accessibility
