// The tree of the program's dialogs: each control's role, name, value and states, in the
// dialogs' states a person brings about with the mouse.
#include "resources/resource_ids.h"
#include "shell/open_dialogs.h"
#include "tests/platform/access/tree_checks.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

namespace {

using namespace accesstest;

// What a control's node should say; value -1 for a node without a value.
struct Expected {
    // The control's id within its dialog, resolved to a window by GetDlgItem.
    int16_t id;
    Role role;
    const char* name;
    int value;
    // The words that go with the value, without the blanks that pad the label on screen; empty for
    // a node without a value.
    const char* valueText;
    // Compared for each row, so a bar, button or label must give false here.
    bool checked;
};

// Checks all rows against one tree, so they describe the same moment. A missing control ends the
// helper at once, since its node is read next; the other mismatches are reported and the loop goes
// on.
void ExpectControls(HWND dialog, const std::vector<Expected>& expected) {
    Tree tree = Now();
    for (const Expected& e : expected) {
        const Node* n = ControlNode(tree, dialog, e.id);
        ASSERT_TRUE(n) << "control " << e.id;
        EXPECT_EQ(n->role, e.role) << e.id;
        EXPECT_EQ(n->name, e.name) << e.id;
        // The sign of the expected value stands for its presence, so a control whose true value is
        // negative could not be described in this table.
        EXPECT_EQ(n->hasValue, e.value >= 0) << e.id;
        if (e.value >= 0) {
            EXPECT_EQ(n->value, e.value) << e.id;
        }
        EXPECT_EQ(n->valueText, e.valueText) << e.id;
        EXPECT_EQ(n->has(State::Checked), e.checked) << e.id;
    }
}

TEST(DialogTree, DisplayInTemplateOrderWithoutItsGroundsAndFrames) {
    RunProgram({
        "menu Display",
        [] {
            Tree tree = Now();
            // IdOf matches top-level nodes, so this also shows that the dialog has no parent node
            // although the main window is open too.
            const Node* dialog = NodeWithId(tree, IdOf(tree, hDisplayDlg));
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->role, Role::Dialog);
            EXPECT_EQ(dialog->name, "Display");
            EXPECT_TRUE(dialog->has(State::Active));
            EXPECT_FALSE(dialog->takes(Action::Close)) << "it closes only with Done";
            // Within keeps the tree's order, so this list fixes the sequence as well as the names:
            // the radio buttons must follow directly after their group.
            EXPECT_EQ(RolesAndNames(Within(tree, dialog->id)),
                      (std::vector<std::string>{
                          "dialog Display", "label rows: 15", "label cols: 15", "spinbutton rows", "spinbutton cols",
                          "button Defaults", "button Done", "slider perspective", "label perspective: 25",
                          "img the mesh", "checkbox pin right", "checkbox pin top", "checkbox pin left",
                          "checkbox pin bottom", "label pin", "label pin", "label pin", "label pin",
                          "radiogroup display mode", "radio Mono", "radio Stereo", "radio Lighting"}));
            const Node* group = NodeNamed(tree, Role::RadioGroup, "display mode");
            ASSERT_TRUE(group);
            std::vector<const Node*> radios = ChildrenOf(tree, group->id);
            // Asserted, not expected, because the next lines index the three radio buttons.
            ASSERT_EQ(radios.size(), 3u);
            EXPECT_EQ(radios[0]->control, GetDlgItem(hDisplayDlg, IDC_MONO));
            // The group's rectangle is exactly the union of its three buttons, not the frame drawn
            // around them.
            EXPECT_EQ(group->rect, gdi::Union(gdi::Union(radios[0]->rect, radios[1]->rect), radios[2]->rect));
        },
    });
}

TEST(DialogTree, DisplayControlsSayWhatTheDialogShows) {
    RunProgram({
        "menu Display",
        [] {
            // The opening state, which the second table is measured against; the text of each bar
            // is its label with the outer blanks gone.
            ExpectControls(hDisplayDlg, {
                {IDC_ROW_SCROLL, Role::SpinButton, "rows", 15, "rows: 15", false},
                {IDC_COL_SCROLL, Role::SpinButton, "cols", 15, "cols: 15", false},
                {IDC_PERSP_SCROLL, Role::Slider, "perspective", 25, "perspective: 25", false},
                {IDC_PIN_TOP, Role::CheckBox, "pin top", -1, "", true},
                {IDC_PIN_RIGHT, Role::CheckBox, "pin right", -1, "", true},
                {IDC_MONO, Role::RadioButton, "Mono", -1, "", true},
                {IDC_STEREO, Role::RadioButton, "Stereo", -1, "", false},
                {IDC_DONE, Role::PushButton, "Done", -1, "", false},
                {IDC_ROW_LABEL, Role::Label, "rows: 15", -1, "", false},
            });
            Tree tree = Now();
            const Node* perspective = ControlNode(tree, hDisplayDlg, IDC_PERSP_SCROLL);
            // The slider has limits, 5 to 100, while the rows bar below has a value but no range,
            // which is why it is a spin button.
            EXPECT_TRUE(perspective->hasRange);
            EXPECT_EQ(perspective->min, 5);
            EXPECT_EQ(perspective->max, 100);
            EXPECT_FALSE(perspective->has(State::Vertical));
            const Node* rows = ControlNode(tree, hDisplayDlg, IDC_ROW_SCROLL);
            EXPECT_FALSE(rows->hasRange) << "a bar of arrows only";
            EXPECT_TRUE(rows->has(State::Vertical));
            EXPECT_TRUE(rows->has(State::Focusable));
            EXPECT_TRUE(ControlNode(tree, hDisplayDlg, IDC_DONE)->has(State::Focused)) << "the first tab stop";
            EXPECT_FALSE(ControlNode(tree, hDisplayDlg, IDC_ROW_LABEL)->has(State::Focusable));
        },
        "dialog Display scroll IDC_ROW_SCROLL lineup",
        "dialog Display scroll IDC_COL_SCROLL linedown",
        "dialog Display drag IDC_PERSP_SCROLL 37",
        "dialog Display click IDC_STEREO",
        "dialog Display click IDC_PIN_TOP",
        [] {
            // One arrow up takes rows from 15 to 16, one arrow down takes cols from 15 to 14, and
            // the drag puts the perspective straight at 37. Stereo takes the check from Mono, and
            // pin right keeps its own.
            ExpectControls(hDisplayDlg, {
                {IDC_ROW_SCROLL, Role::SpinButton, "rows", 16, "rows: 16", false},
                {IDC_COL_SCROLL, Role::SpinButton, "cols", 14, "cols: 14", false},
                {IDC_PERSP_SCROLL, Role::Slider, "perspective", 37, "perspective: 37", false},
                {IDC_PIN_TOP, Role::CheckBox, "pin top", -1, "", false},
                {IDC_PIN_RIGHT, Role::CheckBox, "pin right", -1, "", true},
                {IDC_MONO, Role::RadioButton, "Mono", -1, "", false},
                {IDC_STEREO, Role::RadioButton, "Stereo", -1, "", true},
            });
            EXPECT_TRUE(ControlNode(Now(), hDisplayDlg, IDC_PIN_TOP)->has(State::Focused)) << "the box clicked last";
        },
    });
}

TEST(DialogTree, PhysicsBarsAreSlidersWithTheirLabels) {
    RunProgram({
        "menu Physics",
        [] {
            // The value is the bar's position and the text is the label's smaller figure: 800 / 50
            // = 16 and 200 / 50 = 4.
            ExpectControls(hPhysicsDlg, {
                {IDC_SPRING_SCROLL, Role::Slider, "Spring Constant", 800, "Spring Constant: 16", false},
                {IDC_DAMP_SCROLL, Role::Slider, "Damp Factor", 200, "Damp Factor: 4", false},
                {IDC_DEFAULTS, Role::PushButton, "Defaults", -1, "", false},
                {IDC_DONE, Role::PushButton, "Done", -1, "", false},
            });
            Tree tree = Now();
            const Node* spring = ControlNode(tree, hPhysicsDlg, IDC_SPRING_SCROLL);
            EXPECT_EQ(spring->min, 0);
            EXPECT_EQ(spring->max, 1000);
        },
        "dialog Physics scroll IDC_DAMP_SCROLL pageleft",
        [] {
            // A page left takes 120 from 200 and leaves 80; 80 / 50 = 1.6, and the label drops the
            // fraction.
            ExpectControls(hPhysicsDlg, {{IDC_DAMP_SCROLL, Role::Slider, "Damp Factor", 80, "Damp Factor: 1", false}});
        },
    });
}

TEST(DialogTree, AboutIsItsTitlePictureAndOk) {
    RunProgram({
        "menu About",
        [] {
            Tree tree = Now();
            std::string id = IdOf(tree, hAboutDlg);
            // Three nodes and no more: a further control that reached the tree would break this
            // list.
            EXPECT_EQ(RolesAndNames(Within(tree, id)),
                      (std::vector<std::string>{"dialog About", "img Zelph for Windows", "button ok"}));
            const Node* picture = ControlNode(tree, hAboutDlg, IDC_TITLE_PICTURE);
            EXPECT_TRUE(picture->actions.none()) << "nothing handles the picture's clicks";
            EXPECT_TRUE(ControlNode(tree, hAboutDlg, IDC_OK)->takes(Action::Press));
        },
    });
}

// A node keeps its id while what it stands for lives, whatever it shows meanwhile.
TEST(DialogTree, IdsLastAcrossChangesAndTheCountMovesWithThem) {
    // Holds copies of the ids, because the nodes they come from belong to a tree that ends with
    // its step.
    std::vector<std::string> before;
    uint64_t changes = 0;
    RunProgram({
        "menu Run",
        "menu Display",
        [&] {
            Tree tree = Now();
            for (const Node* n : Within(tree, IdOf(tree, hDisplayDlg))) before.push_back(n->id);
            // Takes the count after a look, so changes from opening the dialog are already in it;
            // the second look must then add nothing.
            changes = accessibility::LookAgain(false).changes;
            EXPECT_EQ(accessibility::LookAgain(false).changes, changes) << "nothing changed";
        },
        "dialog Display scroll IDC_ROW_SCROLL lineup",
        "dialog Display click IDC_STEREO",
        [&] {
            Tree tree = Now();
            std::vector<std::string> after;
            for (const Node* n : Within(tree, IdOf(tree, hDisplayDlg))) after.push_back(n->id);
            // Compares order as well as ids: a control that was renumbered or moved by the scroll
            // or the click would show here.
            EXPECT_EQ(after, before);
            const accessibility::Snapshot& seen = accessibility::LookAgain(false);
            // The count goes up once per look that finds a difference, not once per change: the
            // rows and Stereo both changed, yet it rises by 1.
            EXPECT_EQ(seen.changes, changes + 1);
            // Node by node, the snapshot equals a tree built separately, both without the pause.
            EXPECT_EQ(seen.nodes, tree);
            // The Run step at the start matters here: the picture goes from Running to Paused when
            // the argument is true.
            EXPECT_NE(accessibility::LookAgain(true).changes, changes + 1) << "the player's pause changes the picture's words";
        },
    });
}

}  // namespace
