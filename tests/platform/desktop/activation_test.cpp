// Activation and z-order on the composed desktop, as a user sees them: which window shows
// where windows overlap, whose caption is in the active colours, and which window a press
// activates. The windows: the main window (red), its dialog (green), a box owned by the
// dialog (blue) and a second main window (yellow) over part of them.
#include "tests/platform/desktop/desktop_cases.h"

#include <string>

namespace {

using namespace desktop_cases;

constexpr uint32_t kRed = gdi::Rgb(255, 0, 0), kGreen = gdi::Rgb(0, 255, 0), kBlue = gdi::Rgb(0, 0, 255),
                   kYellow = gdi::Rgb(255, 255, 0);

// The main window 1 at 40, 40 to 440, 440 (outer); its dialog 2 at 99, 79 to 301, 201; the
// dialog's box 3 at 149, 99 to 251, 171; the other main window 4 at 140, 140 to 540, 540.
void OpenFour(Desktop& d) {
    OpenFilled(d, 1, MainSpec(), kRed);
    OpenFilled(d, 2, DialogSpec(100, 100, 200, 100, 1), kGreen);
    OpenFilled(d, 3, DialogSpec(150, 120, 100, 50, 2), kBlue);
    OpenFilled(d, 4, MainSpec(144, 164), kYellow);
}

// Points in the surfaces: all four; the main windows only; the first main window and its
// dialog only.
constexpr int kAllX = 200, kAllY = 168, kMainsX = 400, kMainsY = 300, kDialogX = 120, kDialogY = 150;
// A plain point of each window's caption that no other window's outer rectangle reaches
// (but those of the windows it owns, which lie above it).
constexpr Probe kCaptionOf[] = {{0, 0, 0}, {80, 50, 0}, {110, 88, 0}, {160, 105, 0}, {480, 150, 0}};

struct Step {
    enum Kind { Activate, Hide, Close, Press } kind;
    WindowId id = 0;        // Activate, Hide, Close
    int x = 0, y = 0;       // Press: a left press and release at this desktop point
    WindowId focused = 0;   // Press: the window the press activates (0: none)
};

struct Case {
    const char* fact;
    std::vector<Step> steps;
    std::vector<WindowId> zOrder;   // visible windows, bottom to top
    WindowId active;
    uint32_t atAll, atMains, atDialog;
};

const Case kCases[] = {
    {"opened in order, the last on top and none active", {}, {1, 2, 3, 4}, 0, kYellow, kYellow, kGreen},
    {"activating a main window lifts its dialog and the dialog's box with it",
     {{Step::Activate, 1}}, {4, 1, 2, 3}, 1, kBlue, kRed, kGreen},
    {"the other main window activated comes above the whole group",
     {{Step::Activate, 1}, {Step::Activate, 4}}, {1, 2, 3, 4}, 4, kYellow, kYellow, kGreen},
    {"a press on a shown part of a window below activates it, with its owned windows",
     {{Step::Activate, 4}, {Step::Press, 0, 60, 100, 1}}, {4, 1, 2, 3}, 1, kBlue, kRed, kGreen},
    {"a press on the caption of the window below activates it",
     {{Step::Activate, 1}, {Step::Press, 0, 480, 150, 4}}, {1, 2, 3, 4}, 4, kYellow, kYellow, kGreen},
    {"a press on the active window activates nothing new",
     {{Step::Activate, 1}, {Step::Press, 0, 60, 100, 0}}, {4, 1, 2, 3}, 1, kBlue, kRed, kGreen},
    {"a press where the owned box lies on top activates the box, above its owners",
     {{Step::Activate, 1}, {Step::Press, 0, kAllX, kAllY, 3}}, {4, 1, 2, 3}, 3, kBlue, kRed, kGreen},
    {"a hidden dialog stays hidden as its owner rises; the box it owns still rises",
     {{Step::Hide, 2}, {Step::Activate, 4}, {Step::Activate, 1}}, {4, 1, 3}, 1, kBlue, kRed, kRed},
    {"a closed box leaves its dialog on top of the group",
     {{Step::Activate, 1}, {Step::Close, 3}}, {4, 1, 2}, 1, kGreen, kRed, kGreen},
    {"closing the active window leaves none active and the rest in order",
     {{Step::Activate, 4}, {Step::Close, 4}}, {1, 2, 3}, 0, kBlue, kRed, kGreen},
};

TEST(DesktopActivation, TheWindowOnTopAndTheActiveCaptionAfterEachStep) {
    for (const Case& c : kCases) {
        Desktop d(800, 600);
        OpenFour(d);
        for (const Step& step : c.steps) {
            std::vector<InputEvent> out;
            switch (step.kind) {
            case Step::Activate: d.activate(step.id); break;
            case Step::Hide: d.show(step.id, false); break;
            case Step::Close: d.close(step.id); break;
            case Step::Press: {
                d.input(Pointer(Type::ButtonDown, step.x, step.y, 1), out);
                d.input(Pointer(Type::ButtonUp, step.x, step.y, 1), out);
                WindowId focused = 0;
                for (const InputEvent& e : out)
                    if (e.type == Type::FocusGained) focused = e.window;
                EXPECT_EQ(focused, step.focused) << c.fact << ": the press at " << step.x << ", " << step.y;
                if (focused) d.activate(focused);  // as the layer answers
                break;
            }
            }
        }
        EXPECT_EQ(d.zOrder(), c.zOrder) << c.fact;
        EXPECT_EQ(d.active(), c.active) << c.fact;
        const gdi::Surface& screen = d.compose();
        ExpectPixels(screen, {{kAllX, kAllY, c.atAll}, {kMainsX, kMainsY, c.atMains}, {kDialogX, kDialogY, c.atDialog}},
                     c.fact);
        for (WindowId id : c.zOrder) {
            const Probe& p = kCaptionOf[id];
            EXPECT_EQ(screen.at(p.x, p.y), id == c.active ? kNavy : kWhite)
                << c.fact << ": the caption of window " << id;
        }
    }
}

// The pointer's events go to the window shown at the point, in its own coordinates: the
// box on top of the group, and the main window where only it shows.
TEST(DesktopActivation, APressGoesToTheWindowShownThere) {
    Desktop d(800, 600);
    OpenFour(d);
    d.activate(1);
    struct Press {
        int x, y;
        WindowId window;
        int localX, localY;
    } presses[] = {
        {kAllX, kAllY, 3, kAllX - 150, kAllY - 120},
        {kDialogX, kDialogY, 2, kDialogX - 100, kDialogY - 100},
        {kMainsX, kMainsY, 1, kMainsX - 44, kMainsY - 64},
        {500, 500, 4, 500 - 144, 500 - 164},
    };
    for (const Press& p : presses) {
        std::vector<InputEvent> out;
        d.input(Pointer(Type::ButtonDown, p.x, p.y, 1), out);
        d.input(Pointer(Type::ButtonUp, p.x, p.y, 1), out);
        d.activate(1);  // the group stays where it was for the next press
        std::vector<InputEvent> buttons;
        for (const InputEvent& e : out)
            if (e.type == Type::ButtonDown || e.type == Type::ButtonUp) buttons.push_back(e);
        ASSERT_EQ(buttons.size(), 2u) << p.x << ", " << p.y;
        for (const InputEvent& e : buttons) {
            EXPECT_EQ(e.window, p.window) << p.x << ", " << p.y;
            EXPECT_EQ(e.x, p.localX) << p.x << ", " << p.y;
            EXPECT_EQ(e.y, p.localY) << p.x << ", " << p.y;
        }
    }
}

}  // namespace
