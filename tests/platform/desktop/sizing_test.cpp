// Hit testing and sizing from every side and corner of the main window's sizing frame, on
// the composed desktop: the sides a press there would size (the sizing pointer), where the
// frame is after a drag, the new size the window hears of, and the frame drawn there. A
// dialog's thin border sizes nothing: a drag on it moves the dialog.
#include "tests/platform/desktop/desktop_cases.h"

namespace {

using namespace desktop_cases;
using desktop::kBottom;
using desktop::kLeft;
using desktop::kRight;
using desktop::kTop;

constexpr uint32_t kPicture = gdi::Rgb(9, 8, 7);

struct Case {
    const char* where;
    int x, y;          // a point of the frame (outer 40, 40 to 440, 440; 4 wide)
    int edges;         // the sides a press there sizes
    gdi::Rect outer;   // after a drag by 25 right and 15 down
};

// A corner reaches 20 pixels along each side: pressed there, both sides follow.
const Case kCases[] = {
    {"the left side", 41, 240, kLeft, {65, 40, 440, 440}},
    {"the right side", 438, 240, kRight, {40, 40, 465, 440}},
    {"the top side", 240, 41, kTop, {40, 55, 440, 440}},
    {"the bottom side", 240, 438, kBottom, {40, 40, 440, 455}},
    {"the top left corner", 41, 41, kLeft | kTop, {65, 55, 440, 440}},
    {"the top right corner", 438, 41, kTop | kRight, {40, 55, 465, 440}},
    {"the bottom left corner", 41, 438, kLeft | kBottom, {65, 40, 440, 455}},
    {"the bottom right corner", 438, 438, kRight | kBottom, {40, 40, 465, 455}},
    {"the left side, the last pixel of its top corner", 41, 59, kLeft | kTop, {65, 55, 440, 440}},
    {"the left side, just past its top corner", 41, 60, kLeft, {65, 40, 440, 440}},
    {"the top side, the last pixel of its left corner", 59, 41, kTop | kLeft, {65, 55, 440, 440}},
    {"the top side, just past its left corner", 60, 41, kTop, {40, 55, 440, 440}},
    {"the top side, the first pixel of its right corner", 420, 42, kTop | kRight, {40, 55, 465, 440}},
    {"the top side, just before its right corner", 419, 42, kTop, {40, 55, 440, 440}},
    {"the right side, the first pixel of its bottom corner", 439, 420, kRight | kBottom, {40, 40, 465, 455}},
    {"the right side, just before its bottom corner", 439, 419, kRight, {40, 40, 465, 440}},
    {"the bottom side, its inner line", 240, 436, kBottom, {40, 40, 440, 455}},
    {"the left side, its inner line", 43, 240, kLeft, {65, 40, 440, 440}},
};

TEST(DesktopSizing, FromEverySideAndCornerOfTheSizingFrame) {
    for (const Case& c : kCases) {
        Desktop d(800, 600);
        OpenFilled(d, 1, MainSpec(), kPicture);
        d.activate(1);
        EXPECT_EQ(d.sizingEdgesAt(c.x, c.y), c.edges) << c.where;
        std::vector<InputEvent> out = Drag(d, c.x, c.y, c.x + 25, c.y + 15);
        EXPECT_EQ(d.outerRect(1), c.outer) << c.where;
        // The window hears its new surface size (the outer rectangle less the frame and
        // caption) once it changes, and nothing else happens to it.
        ASSERT_FALSE(out.empty()) << c.where;
        for (const InputEvent& e : out) EXPECT_EQ(e.type, Type::Resized) << c.where;
        EXPECT_EQ(out.back().window, 1u);
        EXPECT_EQ(out.back().width, c.outer.width() - 8) << c.where;
        EXPECT_EQ(out.back().height, c.outer.height() - 28) << c.where;
        int x = 0, y = 0;
        d.position(1, x, y);
        EXPECT_EQ(x, c.outer.left + 4) << c.where;
        EXPECT_EQ(y, c.outer.top + 24) << c.where;
        // The frame is drawn where it now is, and the desktop shows where it was.
        d.present(1, gdi::Surface(out.back().width, out.back().height, kPicture));
        const gdi::Surface& screen = d.compose();
        ExpectPixels(screen,
                     {{c.outer.left, 240, kBlack}, {c.outer.right - 1, 240, kBlack}, {240, c.outer.top, kBlack},
                      {240, c.outer.bottom - 1, kBlack}, {c.outer.left - 1, 240, kTeal}, {c.outer.right, 240, kTeal},
                      {240, c.outer.top - 1, kTeal}, {240, c.outer.bottom, kTeal},
                      {c.outer.right - 5, c.outer.bottom - 5, kPicture}},
                     c.where);
    }
}

// The surface, the caption and the desktop around size nothing; nor does a thin border.
TEST(DesktopSizing, NothingElseSizes) {
    Desktop d(800, 600);
    OpenFilled(d, 1, MainSpec(), kPicture);
    OpenFilled(d, 2, DialogSpec(550, 100, 200, 100, 1), kPicture);  // outer 549, 79 to 751, 201
    const struct {
        const char* where;
        int x, y;
    } points[] = {
        {"the surface", 240, 240},       {"the surface's first pixel", 44, 64}, {"the caption", 240, 50},
        {"the caption's bottom line", 240, 63}, {"the desktop", 39, 240},        {"the desktop", 440, 440},
        {"the dialog's left border", 549, 150}, {"the dialog's top border", 650, 79},
        {"the dialog's bottom right corner", 750, 200},
    };
    for (const auto& p : points) EXPECT_EQ(d.sizingEdgesAt(p.x, p.y), 0) << p.where;
}

// Every side and corner of a dialog's border drags the dialog whole, as its caption does.
TEST(DesktopSizing, ADialogsBorderMovesItFromEverySideAndCorner) {
    const struct {
        const char* where;
        int x, y;
    } points[] = {
        {"left", 99, 150}, {"right", 300, 150}, {"top", 200, 79}, {"bottom", 200, 200},
        {"top left", 99, 79}, {"top right", 300, 79}, {"bottom left", 99, 200}, {"bottom right", 300, 200},
    };
    for (const auto& p : points) {
        Desktop d(800, 600);
        OpenFilled(d, 2, DialogSpec(100, 100, 200, 100, 0), kPicture);
        d.activate(2);
        std::vector<InputEvent> out = Drag(d, p.x, p.y, p.x + 25, p.y + 15);
        EXPECT_TRUE(out.empty()) << p.where << ": a move is the desktop's own business";
        EXPECT_EQ(d.outerRect(2), (gdi::Rect{124, 94, 326, 216})) << p.where;
    }
}

// Dragged far inwards, each side stops where a caption with its three boxes, a grip of 40
// and one row of surface still fit: 8 + 3 * 19 + 40 = 105 wide, 8 + 20 + 1 = 29 high. The
// opposite side stays where it was.
TEST(DesktopSizing, EachSideStopsAtTheSmallestWindow) {
    const struct {
        const char* side;
        int x, y, toX, toY;
        gdi::Rect outer;
    } cases[] = {
        {"left", 41, 240, 600, 240, {440 - 105, 40, 440, 440}},
        {"right", 438, 240, 0, 240, {40, 40, 40 + 105, 440}},
        {"top", 240, 41, 240, 590, {40, 440 - 29, 440, 440}},
        {"bottom", 240, 438, 240, 0, {40, 40, 440, 40 + 29}},
        {"top left", 41, 41, 600, 590, {440 - 105, 440 - 29, 440, 440}},
    };
    for (const auto& c : cases) {
        Desktop d(800, 600);
        OpenFilled(d, 1, MainSpec(), kPicture);
        d.activate(1);
        std::vector<InputEvent> out = Drag(d, c.x, c.y, c.toX, c.toY);
        EXPECT_EQ(d.outerRect(1), c.outer) << c.side;
        ASSERT_FALSE(out.empty()) << c.side;
        EXPECT_EQ(out.back().width, c.outer.width() - 8) << c.side;
        EXPECT_EQ(out.back().height, c.outer.height() - 28) << c.side;
    }
}

}  // namespace
