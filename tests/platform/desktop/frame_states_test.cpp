// The frame and caption of a window in each of its states on the composed desktop: the
// main window active, inactive, maximised (active or not) and restored, and a dialog's
// thin border active and inactive. Each state is a table of pixels worked out from the
// classic look: the sizing frame's lines, band and corner notches, the caption's colours,
// the system-menu bar, the minimise box's arrow and the maximise box's arrow (or the two
// arrows of the restore box).
#include "tests/platform/desktop/desktop_cases.h"

#include <algorithm>
#include <functional>

namespace {

using namespace desktop_cases;

constexpr uint32_t kShadow = gdi::Rgb(128, 128, 128);
constexpr uint32_t kPicture = gdi::Rgb(1, 2, 3);  // what the windows present

// The main window 1 as MainSpec places it, a dialog 2 it owns (surface 100, 100, 200 x 100)
// and a small window 3 of its own at the bottom right that can take the activation away.
struct Scene {
    Desktop d{800, 600};
    Scene() {
        OpenFilled(d, 1, MainSpec(), kPicture);
        OpenFilled(d, 2, DialogSpec(100, 100, 200, 100, 1), kPicture);
        OpenFilled(d, 3, DialogSpec(650, 500, 100, 50, 0), kPicture);
    }
    // A click on the maximise (or restore) box; the layer presents the new size it hears of.
    void toggleMaximised(int x, int y) {
        std::vector<InputEvent> out;
        d.input(Pointer(Type::ButtonDown, x, y, 1), out);
        d.input(Pointer(Type::ButtonUp, x, y, 1), out);
        for (const InputEvent& e : out)
            if (e.type == Type::Resized) d.present(e.window, gdi::Surface(e.width, e.height, kPicture));
    }
};

// The main window's frame where MainSpec puts it (outer 40, 40 to 440, 440).
const std::vector<Probe> kFramed = {
    {39, 240, kTeal},    // the desktop just outside
    {40, 240, kBlack},   // the sizing frame's outer line
    {41, 240, kGrey},    // its band
    {43, 240, kBlack},   // its inner line
    {240, 40, kBlack}, {240, 42, kGrey}, {240, 43, kBlack},
    {439, 240, kBlack}, {437, 240, kGrey}, {240, 439, kBlack}, {240, 437, kGrey},
    {59, 41, kBlack}, {60, 41, kGrey},    // the notch where the top left corner ends
    {41, 59, kBlack}, {41, 60, kGrey},
    {420, 438, kBlack}, {438, 420, kBlack},  // and the bottom right one
    {200, 63, kBlack},   // the caption's bottom line
    {46, 46, kGrey}, {50, 53, kWhite}, {47, 53, kBlack}, {60, 56, kShadow},  // the system-menu bar
    {398, 50, kBlack}, {407, 54, kBlack}, {404, 51, kBlack}, {403, 51, kGrey},  // the minimise arrow, down
    {426, 51, kBlack}, {423, 54, kBlack}, {426, 55, kGrey}, {426, 48, kGrey}, {426, 57, kGrey},  // maximise, up
    {44, 64, kPicture}, {435, 435, kPicture},
};

// The main window maximised: its frame lies just off the desktop, the caption along the
// top, and the maximise box shows two arrows, up above down.
const std::vector<Probe> kMaximised = {
    {0, 30, kPicture}, {799, 599, kPicture}, {0, 599, kPicture},  // no frame on the desktop
    {400, 19, kBlack},                                            // the caption's bottom line
    {2, 2, kGrey}, {6, 9, kWhite},                                // the system-menu bar
    {762, 10, kBlack}, {771, 10, kBlack}, {768, 7, kBlack},       // the minimise arrow
    {790, 4, kBlack}, {787, 7, kBlack}, {790, 8, kGrey}, {790, 9, kGrey},
    {787, 10, kBlack}, {790, 13, kBlack}, {790, 14, kGrey},       // the restore box's two arrows
};

// The dialog's thin border (outer 99, 79 to 301, 201) and its caption without boxes.
const std::vector<Probe> kDialog = {
    {98, 150, kPicture}, {99, 150, kBlack}, {300, 150, kBlack}, {200, 200, kBlack}, {200, 79, kBlack},
    {200, 99, kBlack}, {100, 100, kPicture}, {299, 199, kPicture},
};

std::vector<Probe> With(std::vector<Probe> probes, const std::vector<Probe>& more) {
    probes.insert(probes.end(), more.begin(), more.end());
    return probes;
}

struct Case {
    const char* state;
    std::function<void(Scene&)> make;
    std::vector<Probe> probes;
    gdi::Rect title;        // where the main window's title lies
    bool active;            // the main window's caption in the active colours
};

const gdi::Rect kTitle{63, 44, 398, 63}, kTitleMaximised{19, 0, 762, 19};

TEST(DesktopFrames, EachStateOfTheMainWindowAsTheDesktopShowsIt) {
    const Case cases[] = {
        {"active", [](Scene& s) { s.d.activate(1); },
         With(kFramed, {{80, 50, kNavy}, {390, 58, kNavy}}), kTitle, true},
        {"inactive", [](Scene& s) { s.d.activate(3); },
         With(kFramed, {{80, 50, kWhite}, {390, 58, kWhite}}), kTitle, false},
        {"maximised", [](Scene& s) { s.d.activate(1); s.toggleMaximised(426, 53); },
         With(kMaximised, {{30, 10, kNavy}, {750, 10, kNavy}}), kTitleMaximised, true},
        {"maximised, inactive", [](Scene& s) { s.d.activate(1); s.toggleMaximised(426, 53); s.d.activate(3); },
         With(kMaximised, {{30, 10, kWhite}, {750, 10, kWhite}}), kTitleMaximised, false},
        {"restored", [](Scene& s) { s.d.activate(1); s.toggleMaximised(426, 53); s.toggleMaximised(790, 9); },
         With(kFramed, {{80, 50, kNavy}, {390, 58, kNavy}}), kTitle, true},
    };
    for (const Case& c : cases) {
        Scene s;
        c.make(s);
        const gdi::Surface& screen = s.d.compose();
        ExpectPixels(screen, c.probes, c.state);
        // The title: drawn in the caption's text colour, centred between the boxes.
        const uint32_t ground = c.active ? kNavy : kWhite, ink = c.active ? kWhite : kBlack;
        int left = screen.width, right = -1, others = 0;
        for (int y = c.title.top; y < c.title.bottom; ++y)
            for (int x = c.title.left; x < c.title.right; ++x) {
                uint32_t p = screen.at(x, y);
                if (p == ink) left = std::min(left, x), right = std::max(right, x);
                else others += p != ground;
            }
        EXPECT_EQ(others, 0) << c.state << ": the caption holds other colours than its ground and title";
        ASSERT_GT(right - left, 30) << c.state << ": no title";
        EXPECT_NEAR((left + right + 1) / 2.0, (c.title.left + c.title.right) / 2.0, 2.0) << c.state;
    }
}

TEST(DesktopFrames, ADialogsBorderAndCaptionActiveAndNot) {
    for (bool active : {true, false}) {
        Scene s;
        s.d.activate(1);
        if (active) s.d.activate(2);
        const gdi::Surface& screen = s.d.compose();
        const uint32_t ground = active ? kNavy : kWhite;
        ExpectPixels(screen, With(kDialog, {{101, 81, ground}, {298, 97, ground}}), active ? "active" : "inactive");
        // The main window's caption gives way to its dialog's, and back.
        EXPECT_EQ(screen.at(80, 50), active ? kWhite : kNavy) << (active ? "active" : "inactive");
    }
}

}  // namespace
