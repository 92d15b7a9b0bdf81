// Going from topic to topic: links by mouse and by keyboard, the Index and Back
// buttons, and the keys that go back.
#include "tests/platform/help/viewer_driver.h"

#include "platform/help/help_viewer.h"

#include <gtest/gtest.h>

using help::ViewerButton;

// All three ways run in the same viewer, so each pass has to end where it began. Two links are
// followed (contents, start, physics) and two steps back undo them in reverse order.
TEST(HelpNavigation, ALinkGoesToItsTopicAndEachWayBackReturns) {
    HWND main = MakeMainWindow();
    AskForHelp(main, "quorvex.hlp");
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*goBack)();
    };
    const Case ways[] = {
        {"Back button", [] { ClickButton(ViewerButton::Back); }},
        {"Backspace", [] { Key(VK_BACK); }},
        {"Alt+Left", [] { Key(VK_LEFT, platform::InputEvent::Alt); }},
    };
    for (const Case& way : ways) {
        ClickLink("Getting started");
        ASSERT_EQ(ViewerState().topic().id, "start") << way.name;
        EXPECT_TRUE(ViewerState().canGoBack());
        ClickLink("Physics dialog");
        EXPECT_EQ(ViewerState().topic().id, "physics") << way.name;
        way.goBack();
        EXPECT_EQ(ViewerState().topic().id, "start") << way.name;
        // The second step empties the history and lands on the index again, where the next pass
        // looks for its first link.
        way.goBack();
        EXPECT_EQ(ViewerState().topic().id, "contents") << way.name;
        EXPECT_FALSE(ViewerState().canGoBack()) << way.name;
    }
}

TEST(HelpNavigation, PressAndReleaseMustBothBeOnTheLink) {
    HWND main = MakeMainWindow();
    AskForHelp(main, "quorvex.hlp");
    auto box = ViewerState().linkBox("Run");
    ASSERT_TRUE(box);
    // The box is in client coordinates, as the input helpers expect, so small offsets from its
    // corner land on the link. The release keeps the same x and goes 40 pixels below the box.
    Press(box->left + 2, box->top + 4);
    Release(box->left + 2, box->bottom + 40);
    EXPECT_EQ(ViewerState().topic().id, "contents");
    // A click on plain text or on the disabled Back button does nothing either.
    Click(5, ViewerState().textArea().top + 5);
    // No topic has been left yet, so there is nothing to go back to.
    ClickButton(ViewerButton::Back);
    EXPECT_EQ(ViewerState().topic().id, "contents");
}

// The Index button counts as a step forward and does not clear the history: after contents, the
// menu topic, run and contents again, Back gives run.
TEST(HelpNavigation, IndexButtonReturnsToTheIndexAndBackUndoesIt) {
    HWND main = MakeMainWindow();
    AskForHelp(main, "quorvex.hlp");
    ClickLink("The menu commands");
    ClickLink("Run");
    ASSERT_EQ(ViewerState().topic().id, "run");
    ClickButton(ViewerButton::Index);
    EXPECT_EQ(ViewerState().topic().id, "contents");
    ClickButton(ViewerButton::Back);
    EXPECT_EQ(ViewerState().topic().id, "run");
}

TEST(HelpNavigation, TabMovesAmongTheLinksAndEnterFollowsTheFocusedOne) {
    HWND main = MakeMainWindow();
    AskForHelp(main, "quorvex.hlp");
    const auto& links = ViewerState().layout().links;
    ASSERT_GE(links.size(), 3u);
    EXPECT_EQ(ViewerState().focusedLink(), -1);
    Key(VK_TAB);
    EXPECT_EQ(ViewerState().focusedLink(), 0);
    Key(VK_TAB);
    EXPECT_EQ(ViewerState().focusedLink(), 1);
    // From link 1 the first Shift+Tab goes to link 0, and the second passes the start.
    Key(VK_TAB, platform::InputEvent::Shift);
    Key(VK_TAB, platform::InputEvent::Shift);
    EXPECT_EQ(ViewerState().focusedLink(), int(links.size()) - 1) << "Shift+Tab wraps to the last link";
    // The focused link is brought wholly into view, the view moving no further than that.
    auto wholly = [](const help::LaidOutLink& link) {
        // The box on screen is compared with the laid out one: equal heights mean that no part of
        // the link is cut off.
        auto shown = ViewerState().linkBox(link.text);
        return shown && shown->height() == link.boxes.front().height();
    };
    EXPECT_GT(ViewerState().scroll(), 0);
    EXPECT_TRUE(wholly(links.back()));
    // Forward wraps as well: from the last link to 0, then to 1.
    Key(VK_TAB);
    Key(VK_TAB);
    EXPECT_EQ(ViewerState().focusedLink(), 1);
    EXPECT_TRUE(wholly(links[1]));
    // Copied before Enter, since afterwards the layout is that of the new topic.
    std::string target = ViewerState().layout().links[1].target;
    Key(VK_RETURN);
    EXPECT_EQ(ViewerState().topic().id, target);
    EXPECT_EQ(ViewerState().focusedLink(), -1);
}

// Back returns to the topic as it was left: scrolled to the same place.
TEST(HelpNavigation, EachWayBackRestoresTheScrollPosition) {
    HWND main = MakeMainWindow();
    AskForHelp(main, "quorvex.hlp");
    ResizeViewer(400, 220);  // small enough for the index to scroll
    struct Case {
        const char* name;
        void (*goBack)();
    };
    const Case ways[] = {
        {"Back button", [] { ClickButton(ViewerButton::Back); }},
        {"Backspace", [] { Key(VK_BACK); }},
        {"Alt+Left", [] { Key(VK_LEFT, platform::InputEvent::Alt); }},
    };
    Wheel(-1);  // three lines down
    // Taken once for all the ways: each return must restore it, so every pass leaves the index
    // from the same offset.
    const int left = ViewerState().scroll();
    ASSERT_GT(left, 0);
    for (const Case& way : ways) {
        ClickLink("Getting started");
        ASSERT_EQ(ViewerState().topic().id, "start") << way.name;
        EXPECT_EQ(ViewerState().scroll(), 0) << "a new topic starts at its top";
        Wheel(-1);
        way.goBack();
        EXPECT_EQ(ViewerState().topic().id, "contents") << way.name;
        EXPECT_EQ(ViewerState().scroll(), left) << way.name;
    }
}

TEST(HelpNavigation, TheViewerOpensAtATopicAskedForByItsIdOrElseAtTheIndex) {
    HWND main = MakeMainWindow();
    // The first element is spelled out as a pair of C strings so that the list's type can be
    // deduced; the second, in bare braces, converts to it.
    for (auto [asked, shown] : {std::pair{"page", "page"}, {"no-such-topic", "contents"}}) {
        help::ShowHelpViewer(main, help::OpenHelpDocument("quorvex.hlp"), asked);
        Pump();
        EXPECT_EQ(ViewerState().topic().id, shown) << asked;
        // On the second pass the viewer is still open at the first topic, yet asking for help
        // leaves no step back to it.
        EXPECT_FALSE(ViewerState().canGoBack()) << asked;
    }
}
