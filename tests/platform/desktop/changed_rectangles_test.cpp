// The composition hands out exactly the rectangles that changed: for each thing a window
// does, the rectangles a backend is given are the ones worked out by hand, and a screen
// that copies only those rectangles after each composition (as the page's canvas and
// the desktop backends do) shows what a desktop composed afresh shows.
#include "tests/platform/desktop/desktop_cases.h"

#include <functional>

namespace {

using namespace desktop_cases;

constexpr uint32_t kRed = gdi::Rgb(255, 0, 0), kGreen = gdi::Rgb(0, 255, 0), kBlue = gdi::Rgb(0, 0, 255);

// The main window 1 active (outer 40, 40 to 440, 440; surface 44, 64 to 436, 436), its
// dialog 2 (outer 499, 79 to 701, 201; surface 500, 100 to 700, 200) and a hidden dialog 3
// (outer 549, 299 to 651, 351).
void Scene(Desktop& d) {
    OpenFilled(d, 1, MainSpec(), kRed);
    OpenFilled(d, 2, DialogSpec(500, 100, 200, 100, 1), kGreen);
    d.open(3, DialogSpec(550, 320, 100, 30, 1));
    d.present(3, gdi::Surface(100, 30, kBlue));
    d.activate(1);
}

struct Case {
    const char* change;
    std::function<void(Desktop&)> make;
    std::vector<gdi::Rect> changed;  // as handed out, in order
};

const Case kCases[] = {
    {"nothing", [](Desktop&) {}, {}},
    {"the main window presents", [](Desktop& d) { d.present(1, gdi::Surface(392, 372, kBlue)); },
     {{44, 64, 436, 436}}},
    {"a part of the main window changes: that part", [](Desktop& d) {
         gdi::Surface s(392, 372, kRed);
         s.takeDamage();
         gdi::FillRect(s, s.bounds(), {10, 20, 30, 40}, kBlue);
         d.present(1, s);
     }, {{54, 84, 74, 104}}},
    {"the dialog presents", [](Desktop& d) { d.present(2, gdi::Surface(200, 100, kBlue)); },
     {{500, 100, 700, 200}}},
    {"a hidden dialog presents", [](Desktop& d) { d.present(3, gdi::Surface(100, 30, kRed)); }, {}},
    {"the main window presents and its dialog does", [](Desktop& d) {
         d.present(1, gdi::Surface(392, 372, kBlue));
         d.present(2, gdi::Surface(200, 100, kBlue));
     }, {{44, 64, 436, 436}, {500, 100, 700, 200}}},
    {"a new title", [](Desktop& d) { d.setTitle(1, "ZELPH 2"); }, {{44, 44, 436, 63}}},
    {"the hidden dialog shown", [](Desktop& d) { d.show(3, true); }, {{549, 299, 651, 351}}},
    {"the dialog hidden", [](Desktop& d) { d.show(2, false); }, {{499, 79, 701, 201}}},
    {"the dialog closed", [](Desktop& d) { d.close(2); }, {{499, 79, 701, 201}}},
    {"the dialog moved a little: where it was and is, as one", [](Desktop& d) { d.move(2, 510, 105); },
     {{499, 79, 711, 206}}},
    {"the dialog moved apart from where it was", [](Desktop& d) { d.move(2, 500, 400); },
     {{499, 79, 701, 201}, {499, 379, 701, 501}}},
    {"the dialog moved partly off the desktop: the part on it", [](Desktop& d) { d.move(2, 700, 400); },
     {{499, 79, 701, 201}, {699, 379, 800, 501}}},
    {"the main window made smaller: where it was", [](Desktop& d) { d.resize(1, 300, 300); },
     {{40, 40, 440, 440}}},
    {"the main window made larger: where it is", [](Desktop& d) { d.resize(1, 420, 400); },
     {{40, 40, 468, 468}}},
};

// The screen a backend keeps: the first composition whole, then only what is handed out.
struct KeptScreen {
    gdi::Surface pixels;
    void update(Desktop& d) {
        const gdi::Surface& composed = d.compose();
        if (pixels.width != composed.width) pixels = gdi::Surface(composed.width, composed.height, 0);
        for (const gdi::Rect& r : d.takeChanged())
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) pixels.pixels[size_t(y) * pixels.width + x] = composed.at(x, y);
    }
};

TEST(DesktopChangedRectangles, EachChangeHandsOutWhatItChanged) {
    for (const Case& c : kCases) {
        Desktop d(800, 600);
        Scene(d);
        KeptScreen kept;
        kept.update(d);
        c.make(d);
        d.compose();
        EXPECT_EQ(d.takeChanged(), c.changed) << c.change;
        d.compose();
        EXPECT_TRUE(d.takeChanged().empty()) << c.change << ": handed out twice";
    }
}

TEST(DesktopChangedRectangles, AScreenThatCopiesOnlyThemShowsTheDesktop) {
    // Each change after the others, and also the pointer's own: a caption drag, a sizing
    // drag, the maximise box twice and an activation.
    std::vector<std::function<void(Desktop&)>> changes;
    for (const Case& c : kCases) changes.push_back(c.make);
    changes.push_back([](Desktop& d) { Drag(d, 200, 50, 260, 120); });
    changes.push_back([](Desktop& d) {
        for (const InputEvent& e : Drag(d, 101, 111, 81, 91))  // the top left corner, now at 100, 110
            if (e.type == Type::Resized) d.present(e.window, gdi::Surface(e.width, e.height, kGreen));
    });
    for (int twice = 0; twice < 2; ++twice)
        changes.push_back([](Desktop& d) {
            std::vector<InputEvent> out;
            gdi::Rect outer = d.outerRect(1);
            d.input(Pointer(Type::ButtonDown, outer.right - 14, outer.top + 10, 1), out);
            d.input(Pointer(Type::ButtonUp, outer.right - 14, outer.top + 10, 1), out);
            for (const InputEvent& e : out)
                if (e.type == Type::Resized) d.present(e.window, gdi::Surface(e.width, e.height, kBlue));
        });
    changes.push_back([](Desktop& d) { d.activate(3); });
    changes.push_back([](Desktop& d) { d.activate(1); });

    Desktop d(800, 600);
    Scene(d);
    KeptScreen kept;
    kept.update(d);
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i](d);
        kept.update(d);
        Desktop afresh(800, 600);
        Scene(afresh);
        for (size_t j = 0; j <= i; ++j) changes[j](afresh);
        const gdi::Surface& expected = afresh.compose();
        int differ = 0;
        for (size_t p = 0; p < expected.pixels.size(); ++p) differ += expected.pixels[p] != kept.pixels.pixels[p];
        EXPECT_EQ(differ, 0) << "after change " << i << ", the kept screen differs in " << differ << " pixels";
    }
}

}  // namespace
