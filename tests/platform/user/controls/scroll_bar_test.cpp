// Scroll bar controls: the codes their parts send, repeats while held, thumb drags,
// and the range and position calls.
#include "platform/observe.h"
#include "tests/support/dialog_fixture.h"
#include "tests/support/test_templates.h"

#include <gtest/gtest.h>

namespace {

using namespace dialogtest;
using user::controls::ScrollBarGeometry;
using user::controls::ScrollPart;

struct ScrollBar : ::testing::Test {
    void SetUp() override {
        UseTestClock();
        owner = MakeOwner();
        dlg = OpenDialog(kKeys, owner);
        bar = GetDlgItem(dlg, 30);
        SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
        SetScrollPos(bar, SB_CTL, 50, TRUE);
        Pump();
        gSeen.clear();
    }
    ScrollBarGeometry Geometry() { return ScrollBarGeometry(200, 22, false, {0, 100}); }
    // The middle of a part of the bar with the thumb where it stands now.
    void PartCentre(ScrollPart part, int& x, int& y) {
        gdi::Rect r = Geometry().partRect(part, GetScrollPos(bar, SB_CTL));
        x = (r.left + r.right) / 2;
        y = (r.top + r.bottom) / 2;
    }
    // The codes (and thumb positions) the owner heard.
    std::vector<WPARAM> Codes(UINT msg = WM_HSCROLL) {
        std::vector<WPARAM> codes;
        for (const Seen& s : SeenOf(msg)) codes.push_back(s.wParam);
        return codes;
    }
    std::vector<int> Positions() {
        std::vector<int> out;
        for (const Seen& s : SeenOf(WM_HSCROLL)) out.push_back(int16_t(LOWORD(s.lParam)));
        return out;
    }
    HWND owner = 0, dlg = 0, bar = 0;
};

TEST_F(ScrollBar, EachPartSendsItsCodeThenEndScroll) {
    struct Case {
        ScrollPart part;
        WPARAM code;
        int after;  // the position once the owner has moved the thumb
    } cases[] = {
        {ScrollPart::LineDown, SB_LINEDOWN, 51}, {ScrollPart::LineUp, SB_LINEUP, 50},
        {ScrollPart::PageDown, SB_PAGEDOWN, 60}, {ScrollPart::PageUp, SB_PAGEUP, 50},
    };
    for (const Case& c : cases) {
        gSeen.clear();
        int x, y;
        PartCentre(c.part, x, y);
        Click(bar, x, y);
        EXPECT_EQ(Codes(), (std::vector<WPARAM>{c.code, SB_ENDSCROLL})) << int(c.part);
        EXPECT_EQ(HIWORD(SeenOf(WM_HSCROLL)[0].lParam), bar) << "the bar's handle in the high word";
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.after);
    }
}

TEST_F(ScrollBar, HeldArrowRepeatsAfter200MsThenEvery50WhileThePointerStaysOnIt) {
    int x, y;
    PartCentre(ScrollPart::LineDown, x, y);
    MouseMove(bar, x, y);
    MouseDown(bar, x, y);
    Advance(190);
    EXPECT_EQ(Codes().size(), 1u) << "no repeat before 200 ms";
    Advance(310);  // held for 500 ms in all
    EXPECT_EQ(Codes().size(), 1u + 7u) << "repeats at 200, 250, ... 500 ms";
    MouseMove(bar, 100, 10);  // off the arrow: the repeats pause
    Advance(200);
    EXPECT_EQ(Codes().size(), 8u);
    MouseMove(bar, x, y);
    Advance(50);
    EXPECT_EQ(Codes().size(), 9u);
    MouseUp(bar, x, y);
    std::vector<WPARAM> codes = Codes();
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), SB_LINEDOWN), 9);
    Advance(200);
    EXPECT_EQ(Codes().size(), 10u) << "nothing after the release";
}

// A held arrow is drawn down while the pointer is on it: it comes up when the pointer
// leaves it (the repeats pause) and goes down again when it comes back (they go on).
TEST_F(ScrollBar, AHeldArrowComesUpWhileThePointerIsOffIt) {
    gdi::Rect arrow = Geometry().partRect(ScrollPart::LineDown, 50);
    gdi::Rect inDialog = user::ClientInSurface(*user::Find(bar));
    gdi::Rect dialog = user::ClientInSurface(*user::Find(dlg));
    auto picture = [&] {
        gdi::Surface shown = Shown(dlg);
        std::vector<uint32_t> pixels;
        for (int y = arrow.top; y < arrow.bottom; ++y)
            for (int x = arrow.left; x < arrow.right; ++x)
                pixels.push_back(shown.at(inDialog.left - dialog.left + x, inDialog.top - dialog.top + y));
        return pixels;
    };
    std::vector<uint32_t> up = picture();
    int x, y;
    PartCentre(ScrollPart::LineDown, x, y);
    MouseMove(bar, x, y);
    MouseDown(bar, x, y);
    std::vector<uint32_t> down = picture();
    EXPECT_NE(down, up) << "pressed";
    struct Step {
        const char* what;
        int x, y;
        bool on;
    } steps[] = {
        {"off the bar", 100, 40, false},
        {"back on the arrow", x, y, true},
        {"on the other arrow", 5, y, false},
        {"back again", x, y, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        MouseMove(bar, step.x, step.y);
        EXPECT_EQ(picture(), step.on ? down : up);
        size_t before = Codes().size();
        Advance(250);
        EXPECT_EQ(Codes().size(), before + (step.on ? 5u : 0u)) << "repeats every 50 ms while on it";
    }
    MouseUp(bar, x, y);
    EXPECT_EQ(picture(), up);
}

// A bar whose track is just a thumb long has a thumb to press; one a pixel shorter has
// none, and its middle is a page area. 33 and 32 units are 66 and 64 pixels, arrows of 22.
TEST_F(ScrollBar, OnlyATrackAThumbLongHoldsAThumb) {
    struct Case {
        int16_t units;
        std::vector<WPARAM> codes;  // of a click in the middle
    } cases[] = {
        {33, {SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}},
        {32, {SB_PAGEDOWN, SB_ENDSCROLL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        const DialogItemResource items[] = {{30, "SCROLLBAR", "", 0, 0, c.units, 11, kChild | SBS_HORZ}};
        HWND tight = GetDlgItem(OpenDialog({"TIGHT", "Tight", 0, 0, c.units, 11, kDialogStyle, items}, owner), 30);
        SetScrollRange(tight, SB_CTL, 0, 100, FALSE);
        SetScrollPos(tight, SB_CTL, 50, TRUE);
        gSeen.clear();
        Click(tight, c.units, 11);
        EXPECT_EQ(Codes(), c.codes);
    }
}

TEST_F(ScrollBar, PagingStopsWhenTheThumbReachesThePointer) {
    // Held on the page area near the right end: 50 -> 60 -> ... until the thumb covers the pointer.
    int x = 170, y = 11;
    MouseMove(bar, x, y);
    MouseDown(bar, x, y);
    Advance(1000);
    MouseUp(bar, x, y);
    int pos = GetScrollPos(bar, SB_CTL);
    EXPECT_EQ(Geometry().partAt(x, y, pos), ScrollPart::Thumb);
    EXPECT_EQ(Geometry().partAt(x, y, pos - 10), ScrollPart::PageDown);
    std::vector<WPARAM> codes = Codes();
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), SB_PAGEDOWN), (pos - 50) / 10);
}

TEST_F(ScrollBar, ThumbDragTracksThenReportsThePositionAndSnapsBackFarAway) {
    ScrollBarGeometry g = Geometry();
    int grabX = g.thumbStart(50) + 5, y = 11;
    MouseMove(bar, grabX, y);
    MouseDown(bar, grabX, y);
    int to70 = g.trackStart() + g.offsetForPosition(70) + 5;
    MouseMove(bar, to70, y);
    MouseMove(bar, to70, y + 2);        // same position: nothing new
    MouseMove(bar, to70, y + 200);      // far below the bar: back to 50
    MouseMove(bar, to70, y);
    MouseUp(bar, to70, y);
    EXPECT_EQ(Codes(), (std::vector<WPARAM>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBTRACK,
                                            SB_THUMBPOSITION, SB_ENDSCROLL}));
    std::vector<int> positions = Positions();
    EXPECT_EQ(std::vector<int>(positions.begin(), positions.end() - 1), (std::vector<int>{50, 70, 50, 70, 70}));
}

TEST_F(ScrollBar, AThumbThatFillsItsTrackDragsToTheRangesStart) {
    // 33 x 11 units: 66 x 22 pixels, two arrows of 22 and a track just the thumb's length,
    // so the thumb has no room to travel and stands at the track's start for every position.
    const DialogItemResource items[] = {{30, "SCROLLBAR", "", 0, 0, 33, 11, kChild | SBS_HORZ}};
    HWND tight = GetDlgItem(OpenDialog({"TIGHT", "Tight", 0, 0, 33, 11, kDialogStyle, items}, owner), 30);
    SetScrollRange(tight, SB_CTL, 0, 100, FALSE);
    SetScrollPos(tight, SB_CTL, 50, TRUE);
    ScrollBarGeometry g(66, 22, false, {0, 100});
    ASSERT_TRUE(g.hasThumb());
    ASSERT_EQ(g.room(), 0);
    gSeen.clear();
    MouseMove(tight, 33, 11);
    MouseDown(tight, 33, 11);  // the thumb's middle
    MouseMove(tight, 40, 11);
    MouseMove(tight, 26, 11);
    MouseUp(tight, 26, 11);
    EXPECT_EQ(Codes(), (std::vector<WPARAM>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
    std::vector<int> positions = Positions();
    EXPECT_EQ(std::vector<int>(positions.begin(), positions.end() - 1), (std::vector<int>{50, 0, 0}));
    EXPECT_EQ(GetScrollPos(tight, SB_CTL), 0);
}

TEST_F(ScrollBar, TheBarNeverMovesItsOwnThumb) {
    // An owner that ignores the messages keeps the thumb where it is.
    const DialogItemResource items[] = {{30, "SCROLLBAR", "", 0, 0, 100, 11, kChild | SBS_HORZ}};
    HWND quiet = OpenDialog({"QUIET", "Quiet", 0, 0, 100, 11, kDialogStyle, items}, owner,
                            [](HWND, UINT, WPARAM, LPARAM) -> BOOL { return FALSE; });
    HWND still = GetDlgItem(quiet, 30);
    SetScrollRange(still, SB_CTL, 0, 100, FALSE);
    SetScrollPos(still, SB_CTL, 40, TRUE);
    ScrollBarGeometry g = Geometry();
    Click(still, 190, 11);
    Click(still, 170, 11);
    MouseDown(still, g.thumbStart(40) + 5, 11);
    MouseMove(still, 150, 11);
    MouseUp(still, 150, 11);
    EXPECT_EQ(GetScrollPos(still, SB_CTL), 40);
}

TEST_F(ScrollBar, ABarWithoutRangeStillSendsItsArrowCodes) {
    HWND vertical = GetDlgItem(dlg, 31);  // 18 x 120 pixels, range never set
    Click(vertical, 9, 5);
    Click(vertical, 9, 115);
    EXPECT_EQ(Codes(WM_VSCROLL), (std::vector<WPARAM>{SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(GetScrollPos(vertical, SB_CTL), 0);
}

TEST_F(ScrollBar, RangeAndPositionAreKeptInStep) {
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 150, TRUE), 50) << "returns the previous position";
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 100) << "clamped into the range";
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, -5, TRUE), 100);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
    SetScrollRange(bar, SB_CTL, 20, 30, TRUE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 20) << "a new range takes the position with it";
    EXPECT_EQ(GetScrollPos(bar, SB_HORZ), 0) << "windows have no bars of their own";
    EXPECT_EQ(SetScrollPos(GetDlgItem(dlg, 1), SB_CTL, 5, TRUE), 0) << "a button is no bar";
}

TEST_F(ScrollBar, TheThumbIsDrawnWherePositionPutsIt) {
    ScrollBarGeometry g = Geometry();
    for (int pos : {0, 50, 100}) {
        SetScrollPos(bar, SB_CTL, int16_t(pos), TRUE);
        int start = g.thumbStart(pos);
        // The thumb's highlight runs along its top; the track beside it is plain face.
        EXPECT_EQ(ShownPixel(bar, start + 5, 1), gdi::Rgb(255, 255, 255)) << pos;
        int beside = pos == 0 ? g.thumbStart(pos) + g.thumbLength() + 5 : start - 5;
        EXPECT_EQ(ShownPixel(bar, beside, 1), gdi::Rgb(192, 192, 192)) << pos;
    }
}

// A thumb is drawn one pixel longer than its part at each end along its bar, across or up
// and down alike: its black end lines lie just outside the part, its highlight just inside.
TEST_F(ScrollBar, TheThumbsEndLinesLieJustOutsideItsPartAlongEitherBar) {
    HWND vertical = GetDlgItem(dlg, 31);
    SetScrollRange(vertical, SB_CTL, 0, 100, TRUE);
    struct Bar {
        HWND hwnd;
        ScrollBarGeometry g;
    };
    for (const Bar& b : {Bar{bar, Geometry()}, Bar{vertical, ScrollBarGeometry(18, 120, true, {0, 100})}}) {
        SetScrollPos(b.hwnd, SB_CTL, 50, TRUE);
        int start = b.g.thumbStart(50), end = start + b.g.thumbLength();
        auto along = [&](int at) { return b.g.vertical() ? ShownPixel(b.hwnd, 9, at) : ShownPixel(b.hwnd, at, 11); };
        const char* which = b.g.vertical() ? "vertical" : "horizontal";
        EXPECT_EQ(along(start - 2), gdi::Rgb(192, 192, 192)) << which << ": the track before it";
        EXPECT_EQ(along(start - 1), gdi::Rgb(0, 0, 0)) << which << ": its first end line";
        EXPECT_EQ(along(start), gdi::Rgb(255, 255, 255)) << which << ": its highlight";
        EXPECT_EQ(along(end), gdi::Rgb(0, 0, 0)) << which << ": its other end line";
        EXPECT_EQ(along(end + 1), gdi::Rgb(192, 192, 192)) << which << ": the track after it";
    }
}

// Given the focus, a bar takes the keys through the dialog's keyboard: each key sends the
// code of the part it stands for, and its release ends the scroll.
TEST_F(ScrollBar, AFocusedBarTakesTheArrowsPagesHomeAndEnd) {
    struct Case {
        uint16_t vk;
        WPARAM code;
    } cases[] = {
        {VK_LEFT, SB_LINEUP},   {VK_UP, SB_LINEUP},     {VK_RIGHT, SB_LINEDOWN}, {VK_DOWN, SB_LINEDOWN},
        {VK_PRIOR, SB_PAGEUP},  {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},       {VK_END, SB_BOTTOM},
    };
    SetFocus(bar);
    for (const Case& c : cases) {
        gSeen.clear();
        Press(c.vk);
        EXPECT_EQ(Codes(), (std::vector<WPARAM>{c.code, SB_ENDSCROLL})) << c.vk;
        EXPECT_EQ(GetFocus(), bar) << "the arrows stay with the bar";
    }
    HWND vertical = GetDlgItem(dlg, 31);
    SetFocus(vertical);
    gSeen.clear();
    Press(VK_UP);
    EXPECT_EQ(Codes(WM_VSCROLL), (std::vector<WPARAM>{SB_LINEUP, SB_ENDSCROLL}));
    Press(VK_TAB);
    EXPECT_NE(GetFocus(), vertical) << "Tab leaves it for the next tab stop";
    gSeen.clear();
    Press(VK_UP);
    EXPECT_TRUE(Codes(WM_VSCROLL).empty());
}

// The focus shows as a dotted rectangle inside the thumb, and goes with the focus.
TEST_F(ScrollBar, TheFocusShowsOnTheThumb) {
    ScrollBarGeometry g = Geometry();
    auto thumbTop = [&] {  // the row of the focus rectangle's top edge, across the thumb
        std::vector<uint32_t> row;
        for (int x = g.thumbStart(50) + 2; x < g.thumbStart(50) + g.thumbLength() - 2; ++x)
            row.push_back(ShownPixel(bar, x, 2));
        return row;
    };
    std::vector<uint32_t> unfocused = thumbTop();
    SetFocus(bar);
    EXPECT_NE(thumbTop(), unfocused);
    SetFocus(GetDlgItem(dlg, 1));
    EXPECT_EQ(thumbTop(), unfocused);
}

}  // namespace
