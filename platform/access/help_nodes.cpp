// The help viewer: its Index and Back buttons, and its topic as an article with its
// heading and paragraphs, each paragraph's runs of text and links in reading order.
#include "platform/access/tree_parts.h"

#include "platform/help/help_viewer.h"
#include "platform/observe.h"

namespace accessibility {
namespace {

// Three coordinate systems meet here: the topic's own, which scroll; the window's client area; and
// its surface, which OnDesktop() takes. inView() leads from the first to the second, onDesktop()
// from the second to the desktop, so a topic rectangle has to pass through both.
struct Viewer {
    const user::Window& window;
    const help::Viewer& state;
    gdi::Rect client;  // in the window's surface
    gdi::Rect view;    // the text area, in client coordinates

    gdi::Rect onDesktop(const gdi::Rect& r) const {
        return OnDesktop(window, {r.left + client.left, r.top + client.top, r.right + client.left, r.bottom + client.top});
    }
    // A rectangle of the topic's own coordinates as it shows now, in client coordinates.
    gdi::Rect inView(const gdi::Rect& r) const {
        // With the text area's top at 40 and a scroll of 100, dy is -60: a line at 130 in the
        // topic shows at 70 in the client area.
        int dy = view.top - state.scroll();
        return {r.left + view.left, r.top + dy, r.right + view.left, r.bottom + dy};
    }
    // Tests against the text area, not the whole window; a rectangle that is partly in view does
    // not count as offscreen.
    bool offscreen(const gdi::Rect& topicRect) const { return inView(topicRect).intersect(view).empty(); }
};

void AddButtons(Nodes& out, const Viewer& v, const Node& window) {
    struct Button {
        help::ViewerButton button;
        const char* name;
        const char* tail;
    };
    for (const Button& b : {Button{help::ViewerButton::Index, "Index", "index"}, Button{help::ViewerButton::Back, "Back", "back"}}) {
        Node n = ChildOf(window, Role::PushButton, b.tail);
        n.name = b.name;
        n.rect = v.onDesktop(help::Viewer::buttonRect(b.button));
        // Index can be pressed at any time, Back only while there is a topic to go back to. An
        // unusable button stays in the tree, disabled and without Press.
        bool usable = b.button != help::ViewerButton::Back || v.state.canGoBack();
        n.states[size_t(State::Disabled)] = !usable;
        n.actions[size_t(Action::Press)] = usable;
        out.push_back(n);
    }
}

// `link` numbers the links through the whole topic, not within a paragraph: the caller keeps it
// from one paragraph to the next, and it indexes layout.links. Paragraphs and runs must therefore
// be visited in topic order, with every link counted.
void AddRuns(Nodes& out, const Viewer& v, const HelpParagraph& paragraph, const Node& p, int& link) {
    const help::TopicLayout& layout = v.state.layout();
    const help::HelpDocument& doc = v.state.document();
    bool viewerFocused = GetFocus() == v.window.handle;
    for (size_t j = 0; j < paragraph.runs.size(); ++j) {
        const HelpRun& run = paragraph.runs[j];
        Node n = ChildOf(p, run.isLink() ? Role::Link : Role::Text, std::to_string(j));
        n.name = run.text;
        n.rect = p.rect;  // plain text lies somewhere in its paragraph
        n.states[size_t(State::Offscreen)] = p.has(State::Offscreen);
        if (run.isLink()) {
            const help::LaidOutLink& laidOut = layout.links[size_t(link)];
            // A link may be laid out in several boxes but its node has one rectangle, so they are
            // joined first, still in topic coordinates.
            gdi::Rect boxes;
            for (const gdi::Rect& box : laidOut.boxes) boxes = gdi::Union(boxes, box);
            n.rect = v.onDesktop(v.inView(boxes));
            // A link is described by the title of the topic it leads to; a target that is not
            // found leaves the description unset.
            if (auto topic = doc.file.FindTopic(run.target)) n.description = doc.file.topics[*topic].title;
            // The link's number in the topic, the one focusedLink() is compared with, and not the
            // run's index j that its id ends in.
            n.part = link;
            n.states[size_t(State::Offscreen)] = v.offscreen(boxes);
            n.states[size_t(State::Focusable)] = true;
            n.states[size_t(State::Focused)] = viewerFocused && v.state.focusedLink() == link;
            n.actions[size_t(Action::Focus)] = n.actions[size_t(Action::Follow)] = true;
            ++link;
        }
        out.push_back(n);
    }
}

}  // namespace

void AddHelpViewer(Nodes& out, const user::Window& window, const Node& node) {
    const help::Viewer* state = help::OpenHelpViewer();
    if (!state) return;
    Viewer v{window, *state, user::ClientInSurface(window), state->textArea()};
    AddButtons(out, v, node);
    const HelpTopic& topic = state->topic();
    const help::TopicLayout& layout = state->layout();
    Node article = ChildOf(node, Role::Article, std::string("topic-").append(topic.id));
    article.name = topic.title;
    article.rect = v.onDesktop(v.view);
    out.push_back(article);
    Node heading = ChildOf(article, Role::Heading, "title");
    heading.name = topic.title;
    heading.rect = v.onDesktop(v.inView(layout.title));
    heading.states[size_t(State::Offscreen)] = v.offscreen(layout.title);
    out.push_back(heading);
    int link = 0;
    for (size_t i = 0; i < topic.paragraphs.size(); ++i) {
        const HelpParagraph& paragraph = topic.paragraphs[i];
        bool bullet = paragraph.kind == HelpParagraph::Kind::Bullet;
        Node p = ChildOf(article, bullet ? Role::ListItem : Role::Paragraph, Numbered("p", long(i)));
        // The runs are joined with nothing between them, link texts included, so the paragraph's
        // name reads as one piece.
        for (const HelpRun& run : paragraph.runs) p.name += run.text;
        p.rect = v.onDesktop(v.inView(layout.paragraphs[i]));
        p.states[size_t(State::Offscreen)] = v.offscreen(layout.paragraphs[i]);
        out.push_back(p);
        AddRuns(out, v, paragraph, p, link);
    }
}

}  // namespace accessibility
