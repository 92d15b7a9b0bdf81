// The layer's own desktop on its own: what a point of a frame is, moving by the
// caption, sizing by the frame, the pointer held by the window it was pressed in, the
// z-order of owners and their dialogs, and the composed pixels with their changed parts.
#include "platform/desktop/desktop.h"
#include "platform/desktop/frame_drawing.h"
#include "platform/kernel/clock.h"

#include <gtest/gtest.h>

namespace {

using desktop::Desktop;
using desktop::Hit;
using desktop::Part;
using platform::InputEvent;
using platform::WindowSpec;
using Type = InputEvent::Type;

constexpr uint32_t kBlack = gdi::Rgb(0, 0, 0);
constexpr uint32_t kGrey = gdi::Rgb(192, 192, 192);

// The main window's frame at 40, 40 outside: a 392 x 372 surface at 44, 64.
WindowSpec MainSpec() {
    WindowSpec s;
    s.title = "ZELPH";
    s.x = 44;
    s.y = 64;
    s.width = 392;
    s.height = 372;
    s.resizable = true;
    s.frame = 4;
    s.caption = 20;
    s.systemMenu = s.minimizeBox = s.maximizeBox = true;
    return s;
}

// A dialog of the program: a thin border and a plain caption, owned by window 1.
WindowSpec DialogSpec(int x, int y) {
    WindowSpec s;
    s.title = "Physics";
    s.x = x;
    s.y = y;
    s.width = 200;
    s.height = 100;
    s.owner = 1;
    s.frame = 1;
    s.caption = 20;
    return s;
}

InputEvent Pointer(Type type, int x, int y, int button = 0) {
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

// A left-button drag from one desktop point to another; the events that come out.
std::vector<InputEvent> Drag(Desktop& d, int x1, int y1, int x2, int y2) {
    std::vector<InputEvent> out;
    d.input(Pointer(Type::ButtonDown, x1, y1, 1), out);
    d.input(Pointer(Type::MouseMove, (x1 + x2) / 2, (y1 + y2) / 2), out);
    d.input(Pointer(Type::MouseMove, x2, y2), out);
    d.input(Pointer(Type::ButtonUp, x2, y2, 1), out);
    return out;
}

// The layer's clock a second further on at every look, so that no two presses make a
// double-click (a second press on a caption would maximise its window).
struct SlowClock {
    SlowClock() {
        kernel::SetClockSource([t = uint32_t(0)]() mutable { return t += 1000; });
    }
    ~SlowClock() { kernel::SetClockSource(nullptr); }
};

struct Shown {
    SlowClock clock;
    Desktop desk{800, 600};
    Shown() {
        desk.open(1, MainSpec());
        desk.show(1, true);
        desk.activate(1);
    }
};

TEST(DesktopPlacement, EveryPartOfTheMainWindowAndADialog) {
    WindowSpec main = MainSpec(), dialog = DialogSpec(100, 100);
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
        if (c.part == Part::Frame) EXPECT_EQ(hit.edges, c.edges) << c.x << "," << c.y;
    }
}

TEST(DesktopTracking, TheCaptionMovesTheWindowAndKeepsItWithinReach) {
    Shown s;
    std::vector<InputEvent> out = Drag(s.desk, 200, 50, 260, 90);
    EXPECT_TRUE(out.empty()) << "a caption drag is the desktop's own business";
    int x, y;
    s.desk.position(1, x, y);
    EXPECT_EQ(x, 104);
    EXPECT_EQ(y, 104);

    struct Case {
        int toX, toY;
        gdi::Rect expected;  // the outer rectangle
    } cases[] = {
        {-5000, -5000, {40 - 400, 0, 40, 400}},
        {5000, 5000, {760, 580, 1160, 980}},
    };
    for (const Case& c : cases) {
        s.desk.move(1, 44, 64);
        Drag(s.desk, 200, 50, c.toX, c.toY);
        gdi::Rect outer = s.desk.outerRect(1);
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
        std::vector<InputEvent> out = Drag(s.desk, c.fromX, c.fromY, c.toX, c.toY);
        gdi::Rect outer = s.desk.outerRect(1);
        EXPECT_EQ(outer.left, c.outer.left) << c.fromX << "," << c.fromY;
        EXPECT_EQ(outer.top, c.outer.top) << c.fromX << "," << c.fromY;
        EXPECT_EQ(outer.right, c.outer.right) << c.fromX << "," << c.fromY;
        EXPECT_EQ(outer.bottom, c.outer.bottom) << c.fromX << "," << c.fromY;
        EXPECT_NE(Shown().desk.sizingEdgesAt(c.fromX, c.fromY), 0) << "the sizing pointer shows there";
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
    s.desk.input(Pointer(Type::ButtonDown, 420, 50, 1), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, Type::Resized);
    EXPECT_EQ(out[0].width, 800);
    EXPECT_EQ(out[0].height, 600 - 20);
    int x, y;
    s.desk.position(1, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 20);
    Drag(s.desk, 200, 10, 300, 100);
    EXPECT_EQ(s.desk.outerRect(1).left, -4) << "a maximised window stays put";
    s.desk.input(Pointer(Type::ButtonDown, 790, 10, 1), out);
    EXPECT_EQ(s.desk.outerRect(1).left, 40);
    EXPECT_EQ(s.desk.outerRect(1).width(), 400);
}

TEST(DesktopInput, APressHoldsThePointerForItsWindowUntilTheButtonsAreUp) {
    Shown s;
    s.desk.open(2, DialogSpec(500, 100));
    s.desk.show(2, true);
    std::vector<InputEvent> out;
    EXPECT_EQ(s.desk.sizingEdgesAt(200, 50), 0) << "a caption";
    EXPECT_EQ(s.desk.sizingEdgesAt(499, 150), 0) << "a dialog's border does not size";
    EXPECT_EQ(s.desk.sizingEdgesAt(100, 100), 0) << "a surface";
    s.desk.input(Pointer(Type::ButtonDown, 100, 100, 1), out);
    s.desk.input(Pointer(Type::MouseMove, 550, 150), out);  // over the dialog now
    s.desk.input(Pointer(Type::ButtonUp, 550, 150, 1), out);
    s.desk.input(Pointer(Type::MouseMove, 551, 150), out);
    ASSERT_EQ(out.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(out[i].window, 1u) << i;
    EXPECT_EQ(out[0].x, 100 - 44);
    EXPECT_EQ(out[0].y, 100 - 64);
    EXPECT_EQ(out[1].x, 550 - 44);
    EXPECT_EQ(out[3].window, 2u) << "once released, the pointer goes to the window under it";
    EXPECT_EQ(out[3].x, 51);
}

TEST(DesktopInput, APressOnAnInactiveWindowActivatesItAndKeysGoToTheActiveOne) {
    Shown s;
    s.desk.open(2, DialogSpec(500, 100));
    s.desk.show(2, true);
    s.desk.activate(2);
    std::vector<InputEvent> out;
    s.desk.input(Pointer(Type::ButtonDown, 200, 50, 1), out);  // the main window's caption
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, Type::FocusGained);
    EXPECT_EQ(out[0].window, 1u);
    s.desk.activate(1);  // as the layer answers
    EXPECT_EQ(s.desk.zOrder(), (std::vector<platform::WindowId>{1, 2})) << "a dialog stays above its owner";
    out.clear();
    InputEvent key;
    key.type = Type::KeyDown;
    key.vk = 'A';
    s.desk.input(key, out);
    EXPECT_EQ(out.at(0).window, 1u);
}

TEST(DesktopZOrder, ActivatingRaisesAWindowWithTheWindowsItOwns) {
    Desktop d(800, 600);
    d.open(1, MainSpec());
    d.open(2, DialogSpec(100, 100));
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
    s.desk.open(2, DialogSpec(500, 100));
    s.desk.show(2, true);
    gdi::Surface pixels(392, 372, gdi::Rgb(1, 2, 3));
    s.desk.present(1, pixels);
    const gdi::Surface& screen = s.desk.compose();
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

TEST(DesktopComposition, OnlyWhatChangedIsHandedOut) {
    Shown s;
    s.desk.compose();
    EXPECT_EQ(s.desk.takeChanged().size(), 1u) << "the whole desktop at first";
    s.desk.compose();
    EXPECT_TRUE(s.desk.takeChanged().empty());

    s.desk.present(1, gdi::Surface(392, 372));
    s.desk.compose();
    auto changed = s.desk.takeChanged();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].left, 44);
    EXPECT_EQ(changed[0].top, 64);
    EXPECT_EQ(changed[0].width(), 392);
    EXPECT_EQ(changed[0].height(), 372);

    s.desk.move(1, 544, 64);  // far enough that the old and new places are apart
    s.desk.compose();
    changed = s.desk.takeChanged();
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].left, 40);
    EXPECT_EQ(changed[1].left, 540);
    EXPECT_EQ(changed[1].right, 800);
}

}  // namespace
