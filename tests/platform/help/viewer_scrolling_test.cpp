// A topic longer than the window: the scroll bar and its parts (a held arrow ending
// when the keyboard goes), the wheel, the keys, and rewrapping when the window is resized.
#include "tests/platform/help/viewer_driver.h"

#include "platform/observe.h"

#include <gtest/gtest.h>

namespace {

// One topic of sixty numbered paragraphs, far taller than the viewer.
std::string LongTopic() {
    std::string text = "ZELPH HELP 1\n.topic long A long topic\n";
    for (int i = 1; i <= 60; ++i) text += "Paragraph " + std::to_string(i) + " of a long topic.\n\n";
    text += "The end: see [the other topic|other].\n\n.topic other Other\nShort.\n";
    return text;
}

class HelpScrolling : public testing::Test {
protected:
    void SetUp() override {
        user::SetTickSource([this] { return now_; });
        scratch_.write("long.hlp", LongTopic());
        AskForHelp(MakeMainWindow(), "long.hlp");
        ASSERT_TRUE(ViewerState().hasScrollBar());
        line_ = gdi::SystemFont().height;
        page_ = ViewerState().textArea().height() - line_;
    }
    void TearDown() override { user::SetTickSource(nullptr); }

    const help::Viewer& v() const { return ViewerState(); }
    gdi::Rect bar() const { return v().scrollBarArea(); }

    DWORD now_ = 1000;
    ScratchDirectory scratch_;
    int line_ = 0, page_ = 0;
};

}  // namespace

TEST_F(HelpScrolling, WheelAndKeysScrollWithinTheTopic) {
    EXPECT_EQ(v().scroll(), 0);
    Wheel(-1);
    EXPECT_EQ(v().scroll(), 3 * line_) << "a notch toward the user scrolls down three lines";
    Wheel(1);
    EXPECT_EQ(v().scroll(), 0);
    Wheel(1);
    EXPECT_EQ(v().scroll(), 0) << "nothing above the top";
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(v().scroll(), 2 * line_);
    Key(VK_UP);
    EXPECT_EQ(v().scroll(), line_);
    Key(VK_NEXT);
    EXPECT_EQ(v().scroll(), line_ + page_);
    Key(VK_PRIOR);
    EXPECT_EQ(v().scroll(), line_);
    Key(VK_END);
    EXPECT_GT(v().scroll(), 0);
    EXPECT_EQ(v().scroll(), v().scrollLimit());
    Key(VK_DOWN);
    Wheel(-5);
    EXPECT_EQ(v().scroll(), v().scrollLimit()) << "nothing below the end";
    Key(VK_HOME);
    EXPECT_EQ(v().scroll(), 0);
}

// A turn of more notches than a message's 16-bit delta can carry still goes its own way:
// to the end toward the user, to the top away from the user.
TEST_F(HelpScrolling, AHugeWheelTurnGoesItsOwnWayToTheEnd) {
    for (int notches : {274, 1000, 100000}) {
        Key(VK_HOME);
        Wheel(-notches);
        EXPECT_EQ(v().scroll(), v().scrollLimit()) << notches << " notches toward the user";
        Wheel(notches);
        EXPECT_EQ(v().scroll(), 0) << notches << " notches away from the user";
    }
}

TEST_F(HelpScrolling, ScrollBarArrowsPagesAndThumb) {
    gdi::Rect b = bar();
    int x = (b.left + b.right) / 2;
    Click(x, b.bottom - 4);  // the down arrow
    EXPECT_EQ(v().scroll(), line_);
    Click(x, b.top + 4);     // the up arrow
    EXPECT_EQ(v().scroll(), 0);
    Click(x, b.bottom - 40);  // the track below the thumb
    EXPECT_EQ(v().scroll(), page_);
    Click(x, b.top + 20);     // the track above it
    EXPECT_EQ(v().scroll(), 0);

    // The thumb dragged to the bottom of the track, and far off the bar it snaps back.
    int thumb = b.top + 16 + 8;
    Press(x, thumb);
    MoveTo(x, b.bottom - 16 - 8);
    EXPECT_EQ(v().scroll(), v().scrollLimit());
    MoveTo(x - 200, b.bottom - 24);
    EXPECT_EQ(v().scroll(), 0);
    MoveTo(x, (b.top + b.bottom) / 2);
    Release(x, (b.top + b.bottom) / 2);
    int middle = v().scroll();
    EXPECT_GT(middle, v().scrollLimit() / 3);
    EXPECT_LT(middle, 2 * v().scrollLimit() / 3);
    MoveTo(x, b.bottom - 24);
    EXPECT_EQ(v().scroll(), middle) << "the drag ended with the release";
}

TEST_F(HelpScrolling, AHeldArrowRepeatsWhileThePointerStaysOnIt) {
    gdi::Rect b = bar();
    int x = (b.left + b.right) / 2;
    MoveTo(x, b.bottom - 4);
    Press(x, b.bottom - 4);
    EXPECT_EQ(v().scroll(), line_);
    now_ += 199;
    Pump();
    EXPECT_EQ(v().scroll(), line_);
    now_ += 1;
    Pump();
    EXPECT_EQ(v().scroll(), 2 * line_);
    now_ += 50;
    Pump();
    EXPECT_EQ(v().scroll(), 3 * line_);
    MoveTo(x, b.top + 40);  // off the arrow: held, but no more steps
    now_ += 50;
    Pump();
    EXPECT_EQ(v().scroll(), 3 * line_);
    Release(x, b.top + 40);
    now_ += 500;
    Pump();
    EXPECT_EQ(v().scroll(), 3 * line_);
}

// The keyboard taken away while the arrow is held: the press ends there, and no more
// steps come however long the button stays down.
TEST_F(HelpScrolling, AHeldArrowStopsWhenTheViewerLosesTheKeyboard) {
    gdi::Rect b = bar();
    int x = (b.left + b.right) / 2;
    MoveTo(x, b.bottom - 4);
    Press(x, b.bottom - 4);
    now_ += 200;
    Pump();
    EXPECT_EQ(v().scroll(), 2 * line_);
    EXPECT_EQ(GetCapture(), Viewer());
    TakeTheKeyboardAway();
    EXPECT_EQ(GetCapture(), HWND(0));
    now_ += 500;
    Pump();
    EXPECT_EQ(v().scroll(), 2 * line_);
    Release(x, b.bottom - 4);
    EXPECT_EQ(v().scroll(), 2 * line_);
}

TEST_F(HelpScrolling, ResizingRewrapsToTheNewWidth) {
    auto widest = [&] {
        int right = 0;
        for (const auto& p : v().layout().pieces) right = std::max(right, p.x + gdi::TextWidth(p.text));
        return right;
    };
    int height = v().layout().height;
    EXPECT_LE(widest(), v().textArea().width());
    ResizeViewer(150, 300);
    EXPECT_EQ(v().textArea().width(), 150 - help::kScrollBarWidth);
    EXPECT_LE(widest(), v().textArea().width());
    EXPECT_GT(v().layout().height, height);
    EXPECT_EQ(v().scrollBarArea().right, 150);

    // Wide and tall enough for the short topic: no scroll bar, the whole width for text.
    ClickButton(help::ViewerButton::Index);
    Key(VK_END);
    Key(VK_TAB, platform::InputEvent::Shift);
    Key(VK_RETURN);
    ASSERT_EQ(v().topic().id, "other");
    ResizeViewer(500, 500);
    EXPECT_FALSE(v().hasScrollBar());
    EXPECT_EQ(v().textArea().width(), 500);
    EXPECT_EQ(v().scrollLimit(), 0);
}
