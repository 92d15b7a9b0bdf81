// The tree of the windows around the dialogs: the main window with its menu and picture,
// the open popup, the help viewer's topic and a message box.
#include "resources/resource_ids.h"
#include "shell/open_dialogs.h"
#include "shell/shell.h"
#include "platform/help/help_viewer.h"
#include "tests/platform/access/tree_checks.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

namespace {

using namespace accesstest;

// Builds a tree of its own on each call. The result can still be looked up in a tree taken
// earlier, because a window's id stays the same while it lives.
std::string MainId() { return IdOf(Now(), hWnd); }

TEST(WindowTree, MainWindowIsARegionWithItsMenuBarAndPicture) {
    RunProgram({[] {
        Tree tree = Now();
        // The menu bar has no name, so its entry ends in the blank that RolesAndNames puts after
        // the role. The picture's words come from DescribePicture, so a change of wording need not
        // be repeated here.
        EXPECT_EQ(RolesAndNames(Within(tree, MainId())),
                  (std::vector<std::string>{"region ZELPH", "menubar ", "menuitem Run", "menuitem Display",
                                            "menuitem Options", "menuitem Physics", "menuitem About",
                                            "menuitem Help", "img " + accessibility::DescribePicture(false)}));
        const Node* main = NodeWithId(tree, MainId());
        EXPECT_TRUE(main->takes(Action::Close));
        // An empty parent marks a top-level node, which is what IdOf searches for.
        EXPECT_EQ(main->parent, "");
        const Node* run = NodeNamed(tree, Role::MenuItem, "Run");
        EXPECT_EQ(run->shortcut, "Alt+R");
        const Node* options = NodeNamed(tree, Role::MenuItem, "Options");
        EXPECT_TRUE(options->has(State::HasPopup));
        EXPECT_FALSE(options->has(State::Expanded));
        EXPECT_EQ(NodeNamed(tree, Role::Menu, "Options"), nullptr) << "no popup while none is open";
        // The picture lies in the client area, under the menu bar, on the desktop.
        const Node* bar = NodeWithId(tree, MainId() + "/menu");
        const Node* picture = NodeWithId(tree, MainId() + "/picture");
        // The picture starts exactly where the menu bar ends; a gap or an overlap would fail.
        EXPECT_EQ(picture->rect.top, bar->rect.bottom);
        EXPECT_TRUE(gdi::Covers(main->rect, picture->rect));
        EXPECT_TRUE(gdi::Covers(bar->rect, run->rect));
    }});
}

TEST(WindowTree, TheOpenPopupIsAMenuOfRadioItems) {
    RunProgram({
        "menu Options",
        [] {
            Tree tree = Now();
            const Node* options = NodeNamed(tree, Role::MenuItem, "Options");
            ASSERT_TRUE(options);
            EXPECT_TRUE(options->has(State::Expanded));
            EXPECT_TRUE(options->has(State::Selected));
            // Opened by this step the popup has no highlighted item, so the focus stays on
            // Options; opened with Alt+O further down it goes to the first item.
            EXPECT_TRUE(options->has(State::Focused)) << "no item of the popup is highlighted";
            const Node* popup = NodeNamed(tree, Role::Menu, "Options");
            ASSERT_TRUE(popup);
            // The popup hangs under the menu item that opened it, not under the window or the menu
            // bar.
            EXPECT_EQ(popup->parent, options->id);
            std::vector<const Node*> items = ChildrenOf(tree, popup->id);
            EXPECT_EQ(RolesAndNames(items),
                      (std::vector<std::string>{"menuitemradio Tolvane", "menuitemradio Original"}));
            EXPECT_TRUE(items[0]->has(State::Checked));
            EXPECT_FALSE(items[1]->has(State::Checked));
            // The second item is the last, so its rectangle shows that the popup reaches far
            // enough.
            EXPECT_TRUE(gdi::Covers(popup->rect, items[1]->rect));
        },
        "menu Options/Original",
        "key press alt+o",
        [] {
            // The choice closed the popup and Alt+O opened it again, so the nodes are looked up
            // anew and the check must have moved to Original.
            Tree tree = Now();
            const Node* tolvane = NodeNamed(tree, Role::MenuItemRadio, "Tolvane");
            const Node* original = NodeNamed(tree, Role::MenuItemRadio, "Original");
            ASSERT_TRUE(tolvane && original);
            EXPECT_FALSE(tolvane->has(State::Checked));
            EXPECT_TRUE(original->has(State::Checked));
            EXPECT_TRUE(tolvane->has(State::Focused)) << "the keyboard opens the popup on its first item";
            EXPECT_TRUE(tolvane->has(State::Selected));
            // The focus has one place: once an item of the popup has it, the menu item above must
            // have given it up.
            EXPECT_FALSE(NodeNamed(tree, Role::MenuItem, "Options")->has(State::Focused));
            EXPECT_TRUE(NodeWithId(tree, MainId())->has(State::Active)) << "the menu in use holds the keys";
        },
    });
}

TEST(WindowTree, HelpViewerShowsItsTopicAsAnArticle) {
    RunProgram({
        "menu Help",
        [] {
            Tree tree = Now();
            const help::Viewer* viewer = help::OpenHelpViewer();
            ASSERT_TRUE(viewer);
            // The viewer is a top-level window of its own, so its nodes are not below the main
            // window's id.
            std::string id = IdOf(tree, help::HelpViewerWindow());
            const Node* window = NodeWithId(tree, id);
            ASSERT_TRUE(window);
            EXPECT_EQ(window->role, Role::Region);
            EXPECT_EQ(window->name, "Zelph Help");
            const Node* index = NodeWithId(tree, id + "/index");
            const Node* back = NodeWithId(tree, id + "/back");
            ASSERT_TRUE(index && back);
            EXPECT_EQ(index->name, "Index");
            EXPECT_TRUE(back->has(State::Disabled)) << "nothing to go back to";
            // A disabled button offers no Press, so the state and the actions must agree.
            EXPECT_FALSE(back->takes(Action::Press));

            const HelpTopic& topic = viewer->topic();
            const Node* article = NodeNamed(tree, Role::Article, topic.title);
            ASSERT_TRUE(article);
            std::vector<const Node*> parts = ChildrenOf(tree, article->id);
            // The heading comes first and each paragraph adds one child, hence the + 1 here and
            // the i + 1 below.
            ASSERT_EQ(parts.size(), topic.paragraphs.size() + 1);
            EXPECT_EQ(parts[0]->role, Role::Heading);
            EXPECT_EQ(parts[0]->name, topic.title);
            // Counts links across all paragraphs, because the layout keeps them in one list for
            // the whole topic.
            size_t links = 0;
            for (size_t i = 0; i < topic.paragraphs.size(); ++i) {
                const HelpParagraph& paragraph = topic.paragraphs[i];
                const Node* p = parts[i + 1];
                EXPECT_EQ(p->role, paragraph.kind == HelpParagraph::Kind::Bullet ? Role::ListItem : Role::Paragraph);
                std::vector<const Node*> runs = ChildrenOf(tree, p->id);
                // Equal sizes are asserted before both lists are read with the same index.
                ASSERT_EQ(runs.size(), paragraph.runs.size());
                std::string text;
                for (size_t j = 0; j < runs.size(); ++j) {
                    EXPECT_EQ(runs[j]->name, paragraph.runs[j].text);
                    EXPECT_EQ(runs[j]->role, paragraph.runs[j].isLink() ? Role::Link : Role::Text);
                    text += runs[j]->name;
                    // Plain text ends here, after its words have joined the paragraph's text; what
                    // follows indexes the layout's links and would run ahead if text runs got that
                    // far.
                    if (runs[j]->role != Role::Link) continue;
                    const help::LaidOutLink& laidOut = viewer->layout().links[links];
                    // The node's part is the link's place in the layout's list: the third link of
                    // the topic has part 2, whichever paragraph holds it.
                    EXPECT_EQ(runs[j]->part, int(links));
                    EXPECT_EQ(runs[j]->name, laidOut.text);
                    // The link stores a target, not a title, so the topic is looked up first and
                    // its title compared with the description.
                    auto target = viewer->document().file.FindTopic(laidOut.target);
                    ASSERT_TRUE(target);
                    EXPECT_EQ(runs[j]->description, viewer->document().file.topics[*target].title);
                    EXPECT_TRUE(runs[j]->takes(Action::Follow));
                    EXPECT_TRUE(gdi::Covers(p->rect, runs[j]->rect)) << "a link lies in its paragraph";
                    ++links;
                }
                // A paragraph's name is its runs joined in order, links included, with nothing put
                // between them.
                EXPECT_EQ(p->name, text);
            }
            // The loop checked the links it met; this shows that the layout holds no others.
            EXPECT_EQ(links, viewer->layout().links.size());
        },
        // A viewer too small for its topic: what lies below the text area is off screen.
        "resize 400 80 in help",
        [] {
            Tree tree = Now();
            std::vector<const Node*> links;
            for (const Node& n : tree)
                if (n.role == Role::Link) links.push_back(&n);
            // With at least two links, the last one can lie below the edge while the heading at
            // the top stays in view.
            ASSERT_GT(links.size(), 1u);
            EXPECT_TRUE(links.back()->has(State::Offscreen));
            EXPECT_FALSE(NodeNamed(tree, Role::Heading, help::OpenHelpViewer()->topic().title)->has(State::Offscreen));
        },
    });
}

// A message box shows only on a desktop; with 16 colours Lighting is refused with one.
TEST(WindowTree, AMessageBoxIsAnAlertOverItsDisabledOwner) {
    platform::SetBackend(std::make_unique<platform::HeadlessBackend>(800, 600));
    gdi::SetDisplayPalette(16, 16);
    RunProgram({
        "menu Display",
        "dialog Display click IDC_LIGHTING",
        [] {
            Tree tree = Now();
            const Node* box = NodeNamed(tree, Role::AlertDialog, "Warning");
            ASSERT_TRUE(box);
            // The headless backend set above supplies the desktop that this reads; its window
            // rectangles are the measure for the tree's.
            desktop::Desktop& desk = *platform::CurrentBackend().desktop();
            EXPECT_EQ(box->rect, desk.outerRect(user::Find(box->window)->top->backendId)) << "on the desktop";
            EXPECT_EQ(NodeWithId(tree, MainId())->rect, desk.outerRect(user::Find(hWnd)->top->backendId));
            // The message appears twice, as the alert's description and as a label inside it.
            EXPECT_EQ(box->description, "Not Enough Colors");
            EXPECT_TRUE(box->has(State::Modal));
            EXPECT_TRUE(box->takes(Action::Close));
            EXPECT_EQ(RolesAndNames(Within(tree, box->id)),
                      (std::vector<std::string>{"alertdialog Warning", "label Not Enough Colors", "button OK"}));
            // OK has the focus, which is why the Enter step after these checks closes the box.
            EXPECT_TRUE(NodeNamed(tree, Role::PushButton, "OK")->has(State::Focused));
            // Walks the window's whole subtree, so the menu items and the picture must be disabled
            // along with the window.
            for (const Node* n : Within(tree, MainId())) {
                EXPECT_TRUE(n->has(State::Disabled)) << n->id;
                EXPECT_TRUE(n->actions.none()) << n->id << ": the owner takes nothing while its box is up";
            }
            // The main window owns the box, so the Display dialog stays enabled although the click
            // that raised the warning was made there.
            EXPECT_FALSE(ControlNode(tree, hDisplayDlg, IDC_STEREO)->has(State::Disabled));
        },
        "key press enter",
        [] { EXPECT_EQ(NodeNamed(Now(), Role::AlertDialog, "Warning"), nullptr); },
    });
}

}  // namespace
