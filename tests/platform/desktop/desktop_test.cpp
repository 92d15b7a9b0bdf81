// The layer's own desktop on its own: what a point of a frame is, moving by the
// caption, sizing by the frame, the pointer held by the window it was pressed in, the
// z-order of owners and their dialogs, and the composed pixels with their changed parts.
#include "tests/platform/desktop/desktop_cases.h"

namespace {

using namespace desktop_cases;
using desktop::Hit;
using desktop::Part;

TEST(DesktopPlacement, EveryPartOfTheMainWindowAndADialog) {
    WindowSpec main = MainSpec(), dialog = DialogSpec(100, 100, 200, 100, 1);
    struct Case {
        const WindowSpec& spec;
        int x, y;
        Part part;
        int edges;
    } cases[] = {
        {main, 39, 100, Part::Nowhere, 0},
        {main, 40, 100, Part::Frame, desktop::kLeft},
        {main, 43, 100, Part::Frame, desktop::kLeft},
        {main, 435, 435, Part::Surface, 0},
        {main, 439, 439, Part::Frame, desktop::kRight | desktop::kBottom},
        {main, 200, 40, Part::Frame, desktop::kTop},
        {main, 45, 40, Part::Frame, desktop::kLeft | desktop::kTop},  // the corner reaches along the top
        {main, 40, 59, Part::Frame, desktop::kLeft | desktop::kTop},
        {main, 40, 60, Part::Frame, desktop::kLeft},
        {main, 50, 50, Part::SystemBox, 0},
        {main, 200, 50, Part::Caption, 0},
        {main, 200, 63, Part::Caption, 0},  // the caption's bottom line
        {main, 420, 50, Part::MaximizeBox, 0},
        {main, 400, 50, Part::MinimizeBox, 0},
        {dialog, 99, 79, Part::Caption, 0},  // the border of a dialog drags it
        {dialog, 100, 80, Part::Caption, 0}, // no system-menu box
        {dialog, 299, 90, Part::Caption, 0},
        {dialog, 150, 150, Part::Surface, 0},
    };
    for (const Case& c : cases) {
        Hit hit = desktop::HitTest(c.spec, c.x, c.y);
        EXPECT_EQ(hit.part, c.part) << c.x << "," << c.y;
        if (c.part == Part::Frame) {
            EXPECT_EQ(hit.edges, c.edges) << c.x << "," << c.y;
        }
    }
}

TEST(DesktopTracking, TheCaptionMovesTheWindowAndKeepsItWithinReach) {
    Shown s;
    std::vector<InputEvent> out = s.drag(200, 50, 260, 90);
    EXPECT_TRUE(out.empty()) << "a caption drag is the desktop's own business";
    int x, y;
    s.d.position(1, x, y);
    EXPECT_EQ(x, 104);
    EXPECT_EQ(y, 104);

    struct Case {
        int toX, toY;
        gdi::Rect expected;  // the outer rectangle
    } cases[] = {
        {-5000, -5000, {40 - 400, 0, 40, 400}},
        {5000, 5000, {760, 580, 1160, 980}},
        {200, 595, {40, 580, 440, 980}},  // left 15 pixels above the bottom: back up to 20
        {940, 50, {760, 40, 1160, 440}},  // left 20 pixels from the right edge: back to 40
        {920, 50, {760, 40, 1160, 440}},  // just 40 pixels on the desktop: it stays
        {-210, 50, {-360, 40, 40, 440}},  // 30 of its pixels left: back to 40
        {-201, 50, {-360, 40, 40, 440}},  // 39 left
    };
    for (const Case& c : cases) {
        s.d.move(1, 44, 64);
        s.drag(200, 50, c.toX, c.toY);
        gdi::Rect outer = s.d.outerRect(1);
        EXPECT_EQ(outer.left, c.expected.left) << c.toX;
        EXPECT_EQ(outer.top, c.expected.top) << c.toY;
        EXPECT_EQ(outer.width(), 400);
    }
}

TEST(DesktopPlacement, AWindowTheProgramOpensLiesWhollyOnTheDesktop) {
    struct Case {
        int x, y, width, height;  // the surface asked for
        int left, top;            // the outer rectangle's corner it gets
    } cases[] = {
        {44, 64, 392, 372, 40, 40},      // where it fits, where it was asked
        {500, 64, 392, 372, 400, 40},    // off the right edge: moved left
        {44, 400, 392, 372, 40, 200},    // off the bottom: moved up
        {44, 64, 1000, 700, 0, 0},       // larger than the desktop: its top left corner
    };
    for (const Case& c : cases) {
        Desktop d(800, 600);
        // A window that can be neither sized nor maximised (a main window that can is
        // maximised when too large: DesktopOpening).
        WindowSpec spec = MainSpec();
        spec.resizable = spec.maximizeBox = false;
        spec.x = c.x;
        spec.y = c.y;
        spec.width = c.width;
        spec.height = c.height;
        d.open(1, spec);
        EXPECT_EQ(d.outerRect(1).left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(d.outerRect(1).top, c.top) << c.x << "," << c.y;
        EXPECT_EQ(d.outerRect(1).width(), c.width + 8);
    }
}

TEST(DesktopTracking, TheSizingFrameResizesTheSurfaceDownToAMinimum) {
    struct Case {
        int fromX, fromY, toX, toY;
        gdi::Rect outer;
    } cases[] = {
        {439, 439, 489, 469, {40, 40, 490, 470}},  // the bottom right corner
        {40, 200, 20, 200, {20, 40, 440, 440}},    // the left side, which moves the surface too
        {200, 439, 200, 0, {40, 40, 440, 40 + 8 + 20 + 1}},
        {439, 200, 0, 200, {40, 40, 40 + 8 + 3 * 19 + 40, 440}},
        {200, 40, 200, -100, {40, 0, 440, 440}},  // the top stays on the desktop
    };
    for (const Case& c : cases) {
        Shown s;
        EXPECT_NE(s.d.sizingEdgesAt(c.fromX, c.fromY), 0) << "the sizing pointer shows there";
        std::vector<InputEvent> out = s.drag(c.fromX, c.fromY, c.toX, c.toY);
        gdi::Rect outer = s.d.outerRect(1);
        EXPECT_EQ(outer.left, c.outer.left) << c.fromX << "," << c.fromY;
        EXPECT_EQ(outer.top, c.outer.top) << c.fromX << "," << c.fromY;
        EXPECT_EQ(outer.right, c.outer.right) << c.fromX << "," << c.fromY;
        EXPECT_EQ(outer.bottom, c.outer.bottom) << c.fromX << "," << c.fromY;
        ASSERT_FALSE(out.empty());
        const InputEvent& last = out.back();
        EXPECT_EQ(last.type, Type::Resized);
        EXPECT_EQ(last.window, 1u);
        EXPECT_EQ(last.width, c.outer.width() - 8);
        EXPECT_EQ(last.height, c.outer.height() - 28);
    }
}

TEST(DesktopTracking, TheMaximiseBoxFillsTheDesktopAndRestores) {
    Shown s;
    std::vector<InputEvent> out;
    s.d.input(Pointer(Type::ButtonDown, 420, 50, 1), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, Type::Resized);
    EXPECT_EQ(out[0].width, 800);
    EXPECT_EQ(out[0].height, 600 - 20);
    int x, y;
    s.d.position(1, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 20);
    s.drag(200, 10, 300, 100);
    EXPECT_EQ(s.d.outerRect(1).left, -4) << "a maximised window stays put";
    s.d.input(Pointer(Type::ButtonDown, 790, 10, 1), out);
    EXPECT_EQ(s.d.outerRect(1).left, 40);
    EXPECT_EQ(s.d.outerRect(1).width(), 400);
}

TEST(DesktopInput, APressHoldsThePointerForItsWindowUntilTheButtonsAreUp) {
    Shown s;
    s.d.open(2, DialogSpec(500, 100, 200, 100, 1));
    s.d.show(2, true);
    std::vector<InputEvent> out;
    EXPECT_EQ(s.d.sizingEdgesAt(200, 50), 0) << "a caption";
    EXPECT_EQ(s.d.sizingEdgesAt(499, 150), 0) << "a dialog's border does not size";
    EXPECT_EQ(s.d.sizingEdgesAt(100, 100), 0) << "a surface";
    s.d.input(Pointer(Type::ButtonDown, 100, 100, 1), out);
    s.d.input(Pointer(Type::MouseMove, 550, 150), out);  // over the dialog now
    s.d.input(Pointer(Type::ButtonUp, 550, 150, 1), out);
    s.d.input(Pointer(Type::MouseMove, 551, 150), out);
    ASSERT_EQ(out.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(out[i].window, 1u) << i;
    EXPECT_EQ(out[0].x, 100 - 44);
    EXPECT_EQ(out[0].y, 100 - 64);
    EXPECT_EQ(out[1].x, 550 - 44);
    EXPECT_EQ(out[3].window, 2u) << "once released, the pointer goes to the window under it";
    EXPECT_EQ(out[3].x, 51);
}

// Two buttons pressed in the main window's surface, one after the other, and the second
// let go: the window keeps the pointer until the first comes up too, then the window
// under the pointer has it. Every event the desktop hands out is marked as its own.
TEST(DesktopInput, AWindowHoldsThePointerUntilEveryButtonItHoldsIsUp) {
    const std::pair<int, int> pairs[] = {{1, 2}, {1, 3}, {2, 1}, {3, 1}};
    for (auto [first, second] : pairs) {
        SCOPED_TRACE(testing::Message() << "button " << first << " held, " << second << " pressed and let go");
        Shown s;
        s.add(2, DialogSpec(500, 100, 200, 100, 1));
        std::vector<WindowId> windows;
        for (const InputEvent& e :
             {Pointer(Type::ButtonDown, 100, 100, first), Pointer(Type::ButtonDown, 100, 100, second),
              Pointer(Type::ButtonUp, 100, 100, second), Pointer(Type::MouseMove, 550, 150),  // over the dialog
              Pointer(Type::ButtonUp, 550, 150, first), Pointer(Type::MouseMove, 560, 150)}) {
            std::vector<InputEvent> out;
            s.d.input(e, out);
            for (const InputEvent& made : out) {
                if (made.type != Type::FocusGained) windows.push_back(made.window);
                EXPECT_TRUE(made.byDesktop);
            }
        }
        EXPECT_EQ(windows, (std::vector<WindowId>{1, 1, 1, 1, 1, 2}));
    }
}

// A move to where the pointer already is, after a move, a click, a wheel or a key there,
// is not heard; a pixel away along either side it is.
TEST(DesktopInput, AMoveToWhereThePointerIsGoesNowhere) {
    struct Case {
        const char* what;
        std::vector<InputEvent> before;
    };
    InputEvent key;
    key.type = Type::KeyDown;
    key.vk = 'A';
    const Case cases[] = {
        {"a move", {Pointer(Type::MouseMove, 300, 300)}},
        {"a click", {Pointer(Type::ButtonDown, 300, 300, 1), Pointer(Type::ButtonUp, 300, 300, 1)}},
        {"a wheel", {Pointer(Type::Wheel, 300, 300)}},
        {"a move and a key", {Pointer(Type::MouseMove, 300, 300), key}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shown s;
        for (const InputEvent& e : c.before) s.d.input(e, s.out);
        std::vector<int> heard;
        for (auto [x, y] : {std::pair{300, 300}, {301, 300}, {301, 301}, {301, 301}}) {
            std::vector<InputEvent> out;
            s.d.input(Pointer(Type::MouseMove, x, y), out);
            heard.push_back(int(out.size()));
        }
        EXPECT_EQ(heard, (std::vector<int>{0, 1, 1, 0}));
    }
}

// The pointer moving over a window's frame, caption and boxes, or the bare desktop: the
// window hears only the moves over its surface.
TEST(DesktopInput, OnlyMovesOverASurfaceReachItsWindow) {
    Shown s;
    const std::pair<int, int> points[] = {{200, 50}, {439, 200}, {53, 53}, {426, 53}, {600, 500}, {200, 200}};
    for (auto [x, y] : points) s.pointer(Type::MouseMove, x, y);
    ASSERT_EQ(s.out.size(), 1u);
    EXPECT_EQ(s.out[0].window, 1u);
    EXPECT_EQ(s.out[0].x, 200 - 44);
}

// What a caption drag or a Move by the keys does with the other buttons and the pointer:
// a drag ends only as the left button comes up, and a Move by the keys leaves the
// pointer's moves alone.
TEST(DesktopTracking, OnlyTheLeftButtonEndsADragAndTheKeysMoveByThemselves) {
    Shown s;
    s.press(200, 50);
    s.pointer(Type::MouseMove, 250, 80);
    for (Type type : {Type::ButtonDown, Type::ButtonUp}) s.d.input(Pointer(type, 250, 80, 2), s.out);
    s.pointer(Type::MouseMove, 300, 100);
    s.pointer(Type::ButtonUp, 300, 100);
    EXPECT_EQ(s.d.outerRect(1), (gdi::Rect{140, 90, 540, 490})) << "dragged on to where the left button came up";

    s.altKey(kVkSpace);
    s.key('M');
    s.pointer(Type::MouseMove, 700, 500);
    s.key(kVkRight);
    s.pointer(Type::MouseMove, 20, 20);
    s.key(kVkEnter);
    EXPECT_EQ(s.d.outerRect(1), (gdi::Rect{148, 90, 548, 490})) << "only the arrow moved it";
}

TEST(DesktopInput, APressOnAnInactiveWindowActivatesItAndKeysGoToTheActiveOne) {
    Shown s;
    s.d.open(2, DialogSpec(500, 100, 200, 100, 1));
    s.d.show(2, true);
    s.d.activate(2);
    std::vector<InputEvent> out;
    s.d.input(Pointer(Type::ButtonDown, 200, 50, 1), out);  // the main window's caption
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, Type::FocusGained);
    EXPECT_EQ(out[0].window, 1u);
    s.d.activate(1);  // as the layer answers
    EXPECT_EQ(s.d.zOrder(), (std::vector<platform::WindowId>{1, 2})) << "a dialog stays above its owner";
    out.clear();
    InputEvent key;
    key.type = Type::KeyDown;
    key.vk = 'A';
    s.d.input(key, out);
    EXPECT_EQ(out.at(0).window, 1u);
}

TEST(DesktopZOrder, ActivatingRaisesAWindowWithTheWindowsItOwns) {
    Desktop d(800, 600);
    d.open(1, MainSpec());
    d.open(2, DialogSpec(100, 100, 200, 100, 1));
    WindowSpec other = MainSpec();
    d.open(3, other);
    for (platform::WindowId id : {1, 2, 3}) d.show(id, true);
    EXPECT_EQ(d.zOrder(), (std::vector<platform::WindowId>{1, 2, 3}));
    d.activate(1);
    EXPECT_EQ(d.zOrder(), (std::vector<platform::WindowId>{3, 1, 2}));
    d.activate(3);
    EXPECT_EQ(d.zOrder(), (std::vector<platform::WindowId>{1, 2, 3}));
    d.close(1);
    d.close(2);
    EXPECT_EQ(d.zOrder(), (std::vector<platform::WindowId>{3}));
}

TEST(DesktopComposition, FramesCaptionsAndSurfacesInTheirPlaces) {
    Shown s;
    s.d.open(2, DialogSpec(500, 100, 200, 100, 1));
    s.d.show(2, true);
    gdi::Surface pixels(392, 372, gdi::Rgb(1, 2, 3));
    s.d.present(1, pixels);
    const gdi::Surface& screen = s.d.compose();
    struct Case {
        int x, y;
        uint32_t colour;
    } cases[] = {
        {0, 0, desktop::kBackground},
        {40, 40, kBlack},        // the outer line of the sizing frame
        {41, 100, kGrey},        // its band
        {43, 100, kBlack},       // its inner line
        {59, 41, kBlack},        // a notch where the top left corner ends
        {200, 50, desktop::kActiveCaption},
        {200, 63, kBlack},       // the caption's bottom line
        {44, 64, gdi::Rgb(1, 2, 3)},
        {435, 435, gdi::Rgb(1, 2, 3)},
        {499, 79, kBlack},       // the dialog's border
        {510, 85, desktop::kInactiveCaption},
        {550, 150, gdi::Rgb(255, 255, 255)},  // nothing presented yet
    };
    for (const Case& c : cases) EXPECT_EQ(screen.at(c.x, c.y), c.colour) << c.x << "," << c.y;
}

// A dialog wider than the desktop, dragged by its caption until it overhangs both
// edges: the screen shows the dialog's own middle columns, each in its place.
TEST(DesktopComposition, ADialogWiderThanTheDesktopShowsItsMiddleAcrossTheScreen) {
    Shown s;
    constexpr int kWidth = 1000, kHeight = 100;
    s.add(2, DialogSpec(1, 121, kWidth, kHeight, 1));
    gdi::Surface stripes(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) stripes.pixels[size_t(y) * kWidth + x] = gdi::Rgb(x % 256, x / 256, y);
    s.d.present(2, stripes);
    gdi::Rect outer = s.d.outerRect(2);
    s.drag(outer.left + 300, outer.top + 10, outer.left + 200, outer.top + 10);
    int left, top;
    s.d.position(2, left, top);
    ASSERT_LT(left, 0) << "the dialog overhangs the left edge";
    ASSERT_GT(left + kWidth, 800) << "and the right edge";
    const gdi::Surface& screen = s.d.compose();
    for (int y : {top, top + 1, top + kHeight / 2, top + kHeight - 1})
        for (int x : {0, 1, 399, 798, 799})
            EXPECT_EQ(screen.at(x, y), stripes.at(x - left, y - top)) << "screen at " << x << ", " << y;
}

TEST(DesktopComposition, OnlyWhatChangedIsHandedOut) {
    Shown s;
    s.d.compose();
    EXPECT_EQ(s.d.takeChanged().size(), 1u) << "the whole desktop at first";
    s.d.compose();
    EXPECT_TRUE(s.d.takeChanged().empty());

    s.d.present(1, gdi::Surface(392, 372));
    s.d.compose();
    auto changed = s.d.takeChanged();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].left, 44);
    EXPECT_EQ(changed[0].top, 64);
    EXPECT_EQ(changed[0].width(), 392);
    EXPECT_EQ(changed[0].height(), 372);

    s.d.move(1, 544, 64);  // far enough that the old and new places are apart
    s.d.compose();
    changed = s.d.takeChanged();
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].left, 40);
    EXPECT_EQ(changed[1].left, 540);
    EXPECT_EQ(changed[1].right, 800);
}

}  // namespace
