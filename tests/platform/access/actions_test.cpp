// Actions on the tree go in as a person's clicks and keys and reach the program through
// its controls and dialog procedures.
#include "render/view.h"
#include "resources/resource_ids.h"
#include "shell/open_dialogs.h"
#include "shell/shell.h"
#include "sim/sim.h"
#include "platform/help/help_viewer.h"
#include "tests/platform/access/tree_checks.h"
#include "tests/program/dialogs/program_checks.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace accesstest;
using programtest::ItemText;

// Acts on a control of an open dialog; the test's next line waits a frame for its input.
void ActOnControl(HWND dialog, int16_t id, Action action) {
    // The tree stays in a local because ControlNode returns a pointer into it; searching a bare
    // Now() would leave n dangling after that statement.
    Tree tree = Now();
    const Node* n = ControlNode(tree, dialog, id);
    // ASSERT_TRUE returns from this helper alone, so a missing control fails the test but does not
    // by itself end the calling step.
    ASSERT_TRUE(n) << "control " << id;
    EXPECT_TRUE(accessibility::Act(n->id, action)) << n->id;
}

// Picks the first node of that role and name in tree order, so where two nodes share both, the
// earlier one is acted on.
void ActOnNamed(Role role, const char* name, Action action) {
    Tree tree = Now();
    const Node* n = NodeNamed(tree, role, name);
    ASSERT_TRUE(n) << name;
    EXPECT_TRUE(accessibility::Act(n->id, action)) << n->id;
}

// One action on a control of a dialog, and what the program has made of it.
struct ControlAction {
    // Becomes part of the generated test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    // Used twice: as the step that RunProgram plays and as the key by which DialogOf picks the
    // window.
    const char* menu;  // opens the dialog
    int16_t control;
    Action action;
    // Runs one frame after the action, once the input has gone in, and reads the program's
    // globals, its controls or a fresh tree.
    std::function<void()> check;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name
// instead of its raw bytes.
void PrintTo(const ControlAction& row, std::ostream* out) { *out << row.name; }

// Each row gets a run of its own, so its numbers count from the opening values: 15 rows, 15 cols,
// perspective 25, spring position 800 and damp position 200.
const ControlAction kControlActions[] = {
    {"RowsUp", "menu Display", IDC_ROW_SCROLL, Action::Increment,
     [] {
         EXPECT_EQ(numRows, 16);
         // ItemText gives the label with its leading space, while the tree's name and value text
         // for the same bar come without it.
         EXPECT_EQ(ItemText(hDisplayDlg, IDC_ROW_LABEL), " rows: 16");
         EXPECT_EQ(ControlNode(Now(), hDisplayDlg, IDC_ROW_SCROLL)->value, 16);
     }},
    {"RowsDown", "menu Display", IDC_ROW_SCROLL, Action::Decrement, [] { EXPECT_EQ(numRows, 14); }},
    // The rows bar is arrows only: its pages go in as the keys the bar takes once focused.
    {"RowsPageUp", "menu Display", IDC_ROW_SCROLL, Action::PageIncrement,
     [] {
         // A page is 5 rows: 15 + 5 = 20 here, and 15 - 5 = 10 for RowsPageDown.
         EXPECT_EQ(numRows, 20);
         EXPECT_EQ(GetFocus(), GetDlgItem(hDisplayDlg, IDC_ROW_SCROLL));
     }},
    {"RowsPageDown", "menu Display", IDC_ROW_SCROLL, Action::PageDecrement, [] { EXPECT_EQ(numRows, 10); }},
    {"ColsUp", "menu Display", IDC_COL_SCROLL, Action::Increment,
     [] { EXPECT_EQ(ItemText(hDisplayDlg, IDC_COL_LABEL), " cols: 16"); }},
    {"PerspectiveRight", "menu Display", IDC_PERSP_SCROLL, Action::Increment,
     [] {
         // An arrow moves the perspective by 5, from 25 to 30; the trough moves it by 10, which is
         // why PerspectiveTroughLeft expects 15.
         EXPECT_EQ(fd, 30);
         EXPECT_EQ(ItemText(hDisplayDlg, IDC_PERSP_LABEL), " perspective: 30");
         EXPECT_NE(GetFocus(), GetDlgItem(hDisplayDlg, IDC_PERSP_SCROLL)) << "a click on an arrow takes no focus";
     }},
    {"PerspectiveTroughLeft", "menu Display", IDC_PERSP_SCROLL, Action::PageDecrement, [] { EXPECT_EQ(fd, 15); }},
    {"Stereo", "menu Display", IDC_STEREO, Action::Select,
     [] {
         EXPECT_EQ(bStereo, 1);
         EXPECT_TRUE(ControlNode(Now(), hDisplayDlg, IDC_STEREO)->has(State::Checked));
         EXPECT_FALSE(ControlNode(Now(), hDisplayDlg, IDC_MONO)->has(State::Checked));
     }},
    {"PinTop", "menu Display", IDC_PIN_TOP, Action::Toggle,
     [] {
         // The flag is the reverse of the box: a check means a pinned edge, so one toggle clears
         // the check and sets bTopFree.
         EXPECT_EQ(bTopFree, 1);
         EXPECT_FALSE(ControlNode(Now(), hDisplayDlg, IDC_PIN_TOP)->has(State::Checked));
     }},
    {"DisplayDone", "menu Display", IDC_DONE, Action::Press,
     [] {
         EXPECT_EQ(bDisplayDialogExists, 0);
         EXPECT_EQ(NodeNamed(Now(), Role::Dialog, "Display"), nullptr);
     }},
    {"FocusRows", "menu Display", IDC_ROW_SCROLL, Action::Focus,
     [] {
         EXPECT_EQ(GetFocus(), GetDlgItem(hDisplayDlg, IDC_ROW_SCROLL));
         EXPECT_TRUE(ControlNode(Now(), hDisplayDlg, IDC_ROW_SCROLL)->has(State::Focused));
         EXPECT_EQ(numRows, 15) << "the focus alone changes nothing";
     }},
    {"SpringRight", "menu Physics", IDC_SPRING_SCROLL, Action::Increment,
     [] {
         // An arrow adds 20 to the position, 800 to 820, and the constant is the position over
         // 5000, here 0.164.
         EXPECT_DOUBLE_EQ(springConst, 820 / 5000.0);
         EXPECT_EQ(ControlNode(Now(), hPhysicsDlg, IDC_SPRING_SCROLL)->value, 820);
     }},
    {"DampTroughRight", "menu Physics", IDC_DAMP_SCROLL, Action::PageIncrement,
     [] {
         // A page adds 120, 200 to 320, which gives 0.064. The label agrees with the position over
         // 50 cut to a whole number: 6.4 shows as 6.
         EXPECT_DOUBLE_EQ(dampFactor, 320 / 5000.0);
         EXPECT_EQ(ItemText(hPhysicsDlg, IDC_DAMP_LABEL), "Damp Factor: 6  ");
     }},
    {"AboutOk", "menu About", IDC_OK, Action::Press, [] { EXPECT_EQ(bAboutDialogExists, 0); }},
};

class ControlActions : public ::testing::TestWithParam<ControlAction> {};

// Any menu but Display and Physics falls through to the About box, so a row for a further dialog
// needs a branch here. The copy into a std::string makes == compare text and not pointers.
HWND DialogOf(const char* menu) {
    std::string m = menu;
    return m == "menu Display" ? hDisplayDlg : m == "menu Physics" ? hPhysicsDlg : hAboutDlg;
}

TEST_P(ControlActions, GoInAsTheMouseAndKeysWould) {
    const ControlAction& row = GetParam();
    // DialogOf is called inside the step, not while the list is built, because the dialog's handle
    // is wanted as it stands after the menu step has opened it.
    RunProgram({
        row.menu,
        [&] { ActOnControl(DialogOf(row.menu), row.control, row.action); },
        "frames 1",
        row.check,
    });
}

INSTANTIATE_TEST_SUITE_P(Access, ControlActions, ::testing::ValuesIn(kControlActions),
                         [](const auto& info) { return std::string(info.param.name); });

// A focused bar takes the keys a person would press next.
TEST(Actions, AFocusedBarTakesTheArrowKeys) {
    RunProgram({
        "menu Display",
        [] { ActOnControl(hDisplayDlg, IDC_ROW_SCROLL, Action::Focus); },
        "frames 1",
        "key press up",
        "key press up",
        "key press 0x22",  // Page Down
        [] {
            // The focus leaves 15 rows alone, each Up adds one and Page Down takes five: 15, 16,
            // 17, 12.
            EXPECT_EQ(numRows, 12);
            EXPECT_EQ(ItemText(hDisplayDlg, IDC_ROW_LABEL), " rows: 12");
        },
    });
}

TEST(Actions, MenuItemsOpenTheirPopupAndChooseTheirCommand) {
    RunProgram({
        [] { ActOnNamed(Role::MenuItem, "Display", Action::Press); },
        "frames 1",
        [] {
            EXPECT_EQ(bDisplayDialogExists, 1);
            // A menu item with a popup opens it on Press, where Display above ran its command; the
            // popup is looked for a frame later.
            ActOnNamed(Role::MenuItem, "Options", Action::Press);
        },
        "frames 1",
        [] {
            // The radio items are in the tree while the popup is open, so the popup is asserted
            // before one of them is pressed.
            ASSERT_TRUE(NodeNamed(Now(), Role::Menu, "Options"));
            ActOnNamed(Role::MenuItemRadio, "Original", Action::Press);
        },
        "frames 1",
        [] {
            EXPECT_EQ(bOrigWave, 1);
            // The model's choice resets the columns from 15 to 17, and the label of the open
            // dialog has to follow.
            EXPECT_EQ(ItemText(hDisplayDlg, IDC_COL_LABEL), " cols: 17") << "Original with the dialog open";
            EXPECT_EQ(NodeNamed(Now(), Role::Menu, "Options"), nullptr) << "a choice closes the menu";
            // Opens the popup a second time so that Close can be tried without choosing; bOrigWave
            // must then still be 1.
            ActOnNamed(Role::MenuItem, "Options", Action::Press);
        },
        "frames 1",
        [] { ActOnNamed(Role::Menu, "Options", Action::Close); },
        "frames 1",
        [] {
            EXPECT_EQ(NodeNamed(Now(), Role::Menu, "Options"), nullptr);
            EXPECT_EQ(user::ActiveMenuWindow(), 0) << "the menu is left";
            EXPECT_EQ(bOrigWave, 1);
        },
    });
}

TEST(Actions, LinksAreFollowedAndTheViewerGoesBack) {
    // Declared outside the run because one step stores the opening topic's id and a later step
    // compares it after Back.
    std::string index;
    RunProgram({
        "menu Help",
        [&] {
            index = help::OpenHelpViewer()->topic().id;
            ActOnNamed(Role::Link, "Run", Action::Follow);
        },
        "frames 1",
        [] {
            EXPECT_EQ(help::OpenHelpViewer()->topic().id, "run");
            Tree tree = Now();
            EXPECT_TRUE(NodeNamed(tree, Role::Article, help::OpenHelpViewer()->topic().title));
            ActOnNamed(Role::PushButton, "Back", Action::Press);
        },
        "frames 1",
        [&] { EXPECT_EQ(help::OpenHelpViewer()->topic().id, index); },
    });
}

// A link out of view is reached with Tab, which scrolls to it, and followed with Enter.
TEST(Actions, ALinkOutOfViewIsReachedWithTheKeys) {
    std::string target;
    RunProgram({
        "menu Help",
        "resize 400 80 in help",
        [&] {
            Tree tree = Now();
            // Ends as the last link in tree order, the one most likely to lie below the shortened
            // text area.
            const Node* last = nullptr;
            for (const Node& n : tree)
                if (n.role == Role::Link) last = &n;
            // Guards the premise: were the link in view, the test would no longer cover the way by
            // keys.
            ASSERT_TRUE(last && last->has(State::Offscreen));
            // A link's description is the title of the topic it leads to, so it can be compared
            // with the viewer's title afterwards.
            target = last->description;
            EXPECT_TRUE(accessibility::Act(last->id, Action::Follow));
        },
        "frames 1",
        [&] { EXPECT_EQ(help::OpenHelpViewer()->topic().title, target); },
    });
}

// A message box shows only on a desktop; with 16 colours Lighting is refused with one.
TEST(Actions, CloseEndsAMessageBoxAndTheProgram) {
    // The backend and the palette are set before the run starts, so the program meets 16 colours
    // when Lighting is clicked.
    platform::SetBackend(std::make_unique<platform::HeadlessBackend>(800, 600));
    gdi::SetDisplayPalette(16, 16);
    int result = RunProgram({
        "menu Display",
        "dialog Display click IDC_LIGHTING",
        [] {
            // The main window is disabled while its box is up, so Act returns false; the same call
            // is accepted below once the box has gone.
            EXPECT_FALSE(accessibility::Act(IdOf(Now(), hWnd), Action::Close)) << "the owner under its box";
            ActOnNamed(Role::AlertDialog, "Warning", Action::Close);
        },
        "frames 1",
        [] {
            EXPECT_EQ(NodeNamed(Now(), Role::AlertDialog, "Warning"), nullptr);
            // Closing the warning must leave Lighting off.
            EXPECT_EQ(bColor, 0);
            EXPECT_TRUE(accessibility::Act(IdOf(Now(), hWnd), Action::Close));
        },
        "frames 1",
    });
    // The accepted Close on the main window ends the program, and RunProgram hands back its exit
    // result.
    EXPECT_EQ(result, 0);
}

TEST(Actions, AreRefusedForNodesThatDoNotTakeThem) {
    RunProgram({
        "menu Display",
        [] {
            Tree tree = Now();
            const Node* done = ControlNode(tree, hDisplayDlg, IDC_DONE);
            // Act reports a refusal by returning false. The check a frame later shows that none of
            // these calls closed the dialog, though two of them aim at Done or at the dialog
            // itself.
            EXPECT_FALSE(accessibility::Act(done->id, Action::Toggle));
            EXPECT_FALSE(accessibility::Act(NodeNamed(tree, Role::Dialog, "Display")->id, Action::Close));
            // Ids written by hand, one shaped like a path and one empty, are refused with false as
            // well.
            EXPECT_FALSE(accessibility::Act("w0/c203", Action::Press));
            EXPECT_FALSE(accessibility::Act("", Action::Focus));
        },
        "frames 1",
        [] { EXPECT_EQ(bDisplayDialogExists, 1); },
    });
}

}  // namespace
