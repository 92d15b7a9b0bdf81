// The desktop's window commands on their own: the system menu (by mouse and keys, each
// item where it applies), Alt+Space and Alt+F4, Move and Size by the arrows, closing by
// a double-click on the box, minimising to icons and back, the caption's double-click,
// windows kept in view as the desktop shrinks, and where windows open on a small one.
#include "platform/look/menu_look.h"
#include "tests/platform/desktop/desktop_cases.h"

#include <functional>

namespace {

using namespace desktop_cases;

TEST(DesktopSystemMenu, AClickOnTheBoxOpensItBelowTheBoxAndAnotherClosesIt) {
    Shown s;
    s.openMenu();
    EXPECT_EQ(s.d.systemMenuWindow(), 1u);
    gdi::Rect restore = s.d.systemMenuItem("Restore");
    EXPECT_EQ(restore.left, 45) << "the menu's frame at the box's left edge";
    EXPECT_EQ(restore.top, 65) << "just below the caption";
    EXPECT_FALSE(s.d.systemMenuItem("Close").empty());
    EXPECT_TRUE(s.out.empty()) << "the program hears nothing of it";
    s.openMenu();
    EXPECT_EQ(s.d.systemMenuWindow(), 0u);
    s.openMenu();
    s.click(700, 500);
    EXPECT_EQ(s.d.systemMenuWindow(), 0u) << "a press elsewhere closes it";
    EXPECT_TRUE(s.out.empty()) << "and goes no further";
}

// A window dragged as far right as it goes (its caption's left 40 pixels in view), and
// down into the corner too: its system menu, by a click on the box or by Alt+Space, opens
// against the desktop's right edge, below the box or, with no room there, above it.
TEST(DesktopSystemMenu, NearTheDesktopsEdgesItOpensWhollyOnIt) {
    struct Case {
        const char* what;
        int toY;  // where the caption is dragged, as far right as it goes
        bool byKeys;
        bool above;
    } cases[] = {
        {"a click on the box at the right edge", 50, false, false},
        {"Alt+Space at the right edge", 50, true, false},
        {"a click on the box in the bottom right corner", 5000, false, true},
        {"Alt+Space in the bottom right corner", 5000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shown s;
        s.drag(200, 50, 5000, c.toY);
        ASSERT_EQ(s.d.outerRect(1).left, 760);
        if (c.byKeys) s.altKey(kVkSpace);
        else s.openMenu();
        ASSERT_EQ(s.d.systemMenuWindow(), 1u);
        gdi::Rect first = s.d.systemMenuItem("Restore"), last = s.d.systemMenuItem("Close");
        EXPECT_EQ(first.right, 800 - 1) << "the menu's frame at the desktop's right edge";
        EXPECT_GE(first.top, 1);
        EXPECT_LE(last.bottom, 600 - 1);
        int box = s.box().top;  // the middle of the system-menu box
        if (c.above) {
            EXPECT_LT(last.bottom, box);
        } else {
            EXPECT_GT(first.top, box);
        }
    }
}

// Where the menu has no room on the desktop's side of its box: a window partly off the
// left edge, a desktop too short for it below or above the box, and a box with just the
// room for it below, or a pixel less. The menu's frame is a pixel outside its items.
TEST(DesktopSystemMenu, ItKeepsToTheDesktopWhereItHasNoRoom) {
    const int menuHeight =
        desktop::SystemMenu(desktop::WindowState{}, {44, 44, 63, 63}, 800, 600, false).frame().height();
    struct Case {
        const char* what;
        int desktopHeight;
        int x, y;          // where the main window's surface is moved, if it is
        int left, top;     // of the menu's first item
        bool above;        // the menu lies above the box
    } cases[] = {
        {"a window partly off the left edge", 600, -200, 64, 1, 65, false},
        {"a desktop too short for it below and above", menuHeight + 10, 0, 0, 1, 1, false},
        {"just the room below", 600, 44, 600 - menuHeight, 45, 600 - menuHeight + 1, false},
        {"a pixel less than the room below", 600, 44, 601 - menuHeight, 45, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clock clock;
        Desktop d(800, c.desktopHeight);
        d.open(1, MainSpec());
        d.show(1, true);
        d.activate(1);
        if (c.x || c.y) d.move(1, c.x, c.y);
        std::vector<InputEvent> out;
        InputEvent key;
        key.type = Type::KeyDown;
        key.vk = kVkSpace;
        key.mods = InputEvent::Alt;
        d.input(key, out);
        ASSERT_EQ(d.systemMenuWindow(), 1u);
        gdi::Rect first = d.systemMenuItem("Restore"), last = d.systemMenuItem("Close");
        EXPECT_EQ(first.left, c.left);
        int boxTop = d.outerRect(1).top + 4;
        if (c.above) {
            EXPECT_EQ(last.bottom + 1, boxTop) << "its frame's last row just above the box";
        } else {
            EXPECT_EQ(first.top, c.top);
        }
    }
}

// Each item chosen with the mouse from the window in each state: what it does, or
// nothing at all (the menu stays open) where it is grey.
TEST(DesktopSystemMenu, EachItemDoesWhatItSaysOnlyWhereItApplies) {
    enum class State { Normal, Maximized, Minimized, NoMinimizeBox };
    struct Case {
        State state;
        const char* item;
        std::function<void(Shown&)> effect;  // null: grey, nothing happens
    };
    auto closes = [](Shown& s) { EXPECT_TRUE(s.sent(Type::CloseRequest)); };
    auto minimises = [](Shown& s) {
        EXPECT_TRUE(s.d.minimized(1));
        EXPECT_TRUE(s.sent(Type::Minimized));
    };
    auto normal = [](Shown& s) {
        EXPECT_FALSE(s.d.minimized(1));
        EXPECT_FALSE(s.d.maximized(1));
        EXPECT_EQ(s.d.outerRect(1), (gdi::Rect{40, 40, 440, 440}));
    };
    auto maximised = [](Shown& s) {
        EXPECT_FALSE(s.d.minimized(1));
        EXPECT_TRUE(s.d.maximized(1));
        EXPECT_EQ(s.d.outerRect(1), (gdi::Rect{-4, -4, 804, 604}));
    };
    const Case cases[] = {
        {State::Normal, "Restore", nullptr},
        {State::Normal, "Minimize", minimises},
        {State::Normal, "Maximize", [&](Shown& s) { maximised(s); EXPECT_TRUE(s.sent(Type::Resized)); }},
        {State::Normal, "Close", closes},
        {State::Maximized, "Restore", [&](Shown& s) { normal(s); EXPECT_TRUE(s.sent(Type::Resized)); }},
        {State::Maximized, "Move", nullptr},
        {State::Maximized, "Size", nullptr},
        {State::Maximized, "Maximize", nullptr},
        {State::Maximized, "Minimize", minimises},
        {State::Minimized, "Restore", [&](Shown& s) { normal(s); EXPECT_TRUE(s.sent(Type::Restored)); }},
        {State::Minimized, "Maximize", [&](Shown& s) { maximised(s); EXPECT_TRUE(s.sent(Type::Restored)); }},
        {State::Minimized, "Move", nullptr},
        {State::Minimized, "Size", nullptr},
        {State::Minimized, "Minimize", nullptr},
        {State::Minimized, "Close", closes},
        {State::NoMinimizeBox, "Minimize", nullptr},
        {State::NoMinimizeBox, "Maximize", maximised},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Shown s;
        if (c.state == State::NoMinimizeBox) {
            WindowSpec spec = MainSpec();
            spec.minimizeBox = false;
            s.add(1, spec);
        }
        if (c.state == State::Maximized) s.click(426, 53);
        if (c.state == State::Minimized) s.click(407, 53);
        s.openMenu();
        s.out.clear();
        s.choose(c.item);
        if (!c.effect) {
            EXPECT_EQ(s.d.systemMenuWindow(), 1u) << "a grey item leaves the menu open";
            EXPECT_TRUE(s.out.empty());
            continue;
        }
        EXPECT_EQ(s.d.systemMenuWindow(), 0u);
        c.effect(s);
    }
}

// The item the composed screen shows lit (in the menu's highlight), or "" for none.
std::string LitItem(Shown& s) {
    const gdi::Surface& screen = s.d.compose();
    std::string lit;
    for (const char* item : {"Restore", "Move", "Size", "Minimize", "Maximize", "Close"})
        if (Count(screen, s.d.systemMenuItem(item), look::kMenuHighlight) > 0) lit += item;
    return lit;
}

// The menu opened by a click lights nothing; the first arrow lights the item at that end,
// grey or not, as the keyboard's menu lights the first item that applies.
TEST(DesktopSystemMenu, TheFirstArrowAfterAClickLightsTheItemAtThatEnd) {
    enum class From { Box, Icon, Keys };
    struct Case {
        const char* what;
        bool maximised;
        From from;
        std::vector<uint16_t> keys;
        const char* lit;
    } cases[] = {
        {"opened by a click", false, From::Box, {}, ""},
        {"a click, then Down", false, From::Box, {kVkDown}, "Restore"},
        {"a click, then Down, of a maximised window", true, From::Box, {kVkDown}, "Restore"},
        {"a click, then Up", false, From::Box, {kVkUp}, "Close"},
        {"a click, then Down twice", false, From::Box, {kVkDown, kVkDown}, "Move"},
        {"a click, then Up twice: past the separator", false, From::Box, {kVkUp, kVkUp}, "Maximize"},
        {"a click on the icon", false, From::Icon, {}, ""},
        {"a click on the icon, then Down", false, From::Icon, {kVkDown}, "Restore"},
        {"Alt+Space", false, From::Keys, {}, "Move"},
        {"Alt+Space of a maximised window", true, From::Keys, {}, "Restore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shown s;
        if (c.maximised) s.click(426, 53);
        if (c.from == From::Icon) s.click(407, 53);
        if (c.from == From::Keys) s.altKey(kVkSpace);
        else s.openMenu();
        ASSERT_EQ(s.d.systemMenuWindow(), 1u);
        for (uint16_t vk : c.keys) s.key(vk);
        EXPECT_EQ(LitItem(s), c.lit);
    }
}

// Only the left button chooses: the right or middle one pressed and let go over an item
// lights it and chooses nothing, and the menu stays open for the left one.
TEST(DesktopSystemMenu, TheRightAndMiddleButtonsChooseNothing) {
    for (int button : {2, 3}) {
        SCOPED_TRACE(button);
        Shown s;
        s.openMenu();
        gdi::Rect at = Centre(s.d.systemMenuItem("Maximize"));
        s.out.clear();
        s.clock.pass(600);
        s.d.input(Pointer(Type::ButtonDown, at.left, at.top, button), s.out);
        s.d.input(Pointer(Type::ButtonUp, at.left, at.top, button), s.out);
        EXPECT_EQ(s.d.systemMenuWindow(), 1u);
        EXPECT_FALSE(s.d.maximized(1));
        EXPECT_TRUE(s.out.empty());
        EXPECT_EQ(LitItem(s), "Maximize");
        s.choose("Maximize");
        EXPECT_TRUE(s.d.maximized(1)) << "the left button chooses it";
    }
}

TEST(DesktopSystemMenu, AltSpaceOpensItAndTheKeysWorkIt) {
    Shown s;
    s.altKey(kVkSpace);
    ASSERT_EQ(s.d.systemMenuWindow(), 1u);
    int keysForWindow = 0;
    for (const InputEvent& e : s.out) keysForWindow += e.window == 1u && (e.vk == kVkSpace || e.vk == kVkAlt);
    EXPECT_EQ(keysForWindow, 4) << "Alt and Space still reach the window, down and up";
    s.out.clear();
    s.key(kVkDown);
    s.key(kVkUp);
    s.key(kVkEscape);
    EXPECT_EQ(s.d.systemMenuWindow(), 0u);
    EXPECT_TRUE(s.out.empty()) << "keys the menu took, and their releases, stay with it";
    s.altKey(kVkSpace);
    s.key('X');
    EXPECT_TRUE(s.d.maximized(1)) << "the underlined letter chooses";
    s.altKey(kVkSpace);
    s.key(kVkEnter);
    EXPECT_FALSE(s.d.maximized(1)) << "Enter chooses the first item that applies: Restore";
    s.altKey(kVkSpace);
    s.key(kVkAlt);
    EXPECT_EQ(s.d.systemMenuWindow(), 0u) << "Alt closes it";
}

TEST(DesktopSystemMenu, AltF4AsksTheActiveWindowToCloseWhereItHasASystemMenu) {
    Shown s;
    s.add(2, DialogSpec(500, 100, 200, 100, 1));
    s.altKey(kVkF4);
    EXPECT_FALSE(s.sent(Type::CloseRequest)) << "a dialog without a system menu";
    s.d.activate(1);
    s.altKey(kVkF4);
    ASSERT_TRUE(s.sent(Type::CloseRequest));
    for (const InputEvent& e : s.out)
        if (e.type == Type::CloseRequest) {
            EXPECT_EQ(e.window, 1u);
        }
}

// Alt+F4 held down: the key repeats, and only its first press asks for the close.
TEST(DesktopSystemMenu, AHeldAltF4AsksOnce) {
    Shown s;
    InputEvent e;
    e.type = Type::KeyDown;
    e.vk = kVkAlt;
    e.mods = InputEvent::Alt;
    s.d.input(e, s.out);
    e.vk = kVkF4;
    for (int press = 0; press < 5; ++press) {
        e.repeat = press > 0;
        s.d.input(e, s.out);
    }
    e.type = Type::KeyUp;
    e.repeat = false;
    s.d.input(e, s.out);
    int closes = 0, keys = 0;
    for (const InputEvent& made : s.out) {
        closes += made.type == Type::CloseRequest;
        keys += made.type == Type::KeyDown && made.vk == kVkF4;
    }
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(keys, 5) << "each repeat still reaches the window";
}

// Alt alone, Alt with another letter, and F4 without Alt ask nothing; Alt+F4 does.
TEST(DesktopSystemMenu, OnlyAltF4AsksForTheClose) {
    Shown s;
    s.key(kVkAlt, true);
    s.altKey('O');
    s.altKey('X');
    s.key(kVkF4);
    EXPECT_FALSE(s.sent(Type::CloseRequest));
    EXPECT_FALSE(s.d.maximized(1)) << "no menu was open to take the letter";
    s.altKey(kVkF4);
    EXPECT_TRUE(s.sent(Type::CloseRequest));
}

TEST(DesktopSystemMenu, MoveAndSizeTakeTheArrowsEnterAndEsc) {
    Shown s;
    s.altKey(kVkSpace);
    s.key('M');
    for (uint16_t vk : {kVkRight, kVkRight, kVkDown}) s.key(vk);
    EXPECT_EQ(s.d.outerRect(1), (gdi::Rect{56, 48, 456, 448})) << "eight pixels a press";
    s.key(kVkEnter);
    s.key(kVkRight);
    EXPECT_EQ(s.d.outerRect(1).left, 56) << "Enter ended it";

    s.altKey(kVkSpace);
    s.key('M');
    s.key(kVkLeft);
    s.key(kVkEscape);
    EXPECT_EQ(s.d.outerRect(1).left, 56) << "Esc puts it back";

    s.out.clear();
    s.altKey(kVkSpace);
    s.key('S');
    s.key(kVkRight);
    EXPECT_EQ(s.d.outerRect(1).width(), 400) << "the first arrow picks the side";
    s.key(kVkRight);
    s.key(kVkDown);
    s.key(kVkDown);
    s.key(kVkEnter);
    EXPECT_EQ(s.d.outerRect(1), (gdi::Rect{56, 48, 464, 456}));
    ASSERT_TRUE(s.sent(Type::Resized));
    EXPECT_EQ(s.out.back().width, 400) << "the program hears the new surface size";
    EXPECT_EQ(s.out.back().height, 380);
}

TEST(DesktopSystemMenu, ADoubleClickOnTheBoxClosesTheWindow) {
    Shown s;
    s.doubleClick(53, 53);
    EXPECT_TRUE(s.sent(Type::CloseRequest));
    EXPECT_EQ(s.d.systemMenuWindow(), 0u);

    Shown slow;
    slow.click(53, 53);
    slow.clock.pass(kernel::kDoubleClickTime + 1);
    slow.pointer(Type::ButtonDown, 53, 53);
    EXPECT_FALSE(slow.sent(Type::CloseRequest)) << "a press after the double-click time is a click";
}

TEST(DesktopCaption, ADoubleClickMaximisesAndAnotherRestores) {
    Shown s;
    s.doubleClick(200, 50);
    EXPECT_TRUE(s.d.maximized(1));
    s.doubleClick(200, 10);
    EXPECT_FALSE(s.d.maximized(1));
    EXPECT_EQ(s.d.outerRect(1), (gdi::Rect{40, 40, 440, 440}));
    s.click(200, 50);
    s.click(200, 50);
    EXPECT_FALSE(s.d.maximized(1)) << "two clicks further apart in time";
}

// Quick presses on a caption where the normal and the maximised window have it (the
// window against the desktop's top left corner): the second maximises, a third is a
// click of its own and leaves the window so, and a fourth makes a new double-click.
// On the system-menu box: the second asks for the close, the third opens the menu again.
TEST(DesktopCaption, AThirdQuickPressStartsAfresh) {
    Shown s;
    s.d.move(1, 4, 24);  // outer 0, 0 .. 400, 400: the caption 4 .. 23 high, the maximised one 0 .. 19
    std::vector<bool> maximised;
    for (int press = 0; press < 4; ++press) {
        s.clock.pass(100);
        s.pointer(Type::ButtonDown, 200, 10);
        s.pointer(Type::ButtonUp, 200, 10);
        maximised.push_back(s.d.maximized(1));
    }
    EXPECT_EQ(maximised, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(s.d.outerRect(1), (gdi::Rect{0, 0, 400, 400}));

    Shown box;
    int closes = 0;
    std::vector<bool> menuOpen;
    for (int press = 0; press < 3; ++press) {
        box.clock.pass(100);
        box.pointer(Type::ButtonDown, 53, 53);
        box.pointer(Type::ButtonUp, 53, 53);
        menuOpen.push_back(box.d.systemMenuWindow() == 1u);
    }
    for (const InputEvent& e : box.out) closes += e.type == Type::CloseRequest;
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(menuOpen, (std::vector<bool>{true, false, true}));
}

// Two presses on the caption make a double-click within 500 ms and 4 pixels each way.
TEST(DesktopCaption, ADoubleClickIsTwoPressesNearInTimeAndPlace) {
    struct Case {
        int dx, dy;
        uint32_t ms;
        bool doubled;
    } cases[] = {
        {4, 0, 100, true},  {0, 4, 100, true},  {-4, -4, 100, true}, {5, 0, 100, false},
        {0, 5, 100, false}, {-5, 0, 100, false}, {0, -5, 100, false}, {0, 0, 500, true},
        {0, 0, 501, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy << " after " << c.ms << " ms");
        Shown s;
        s.click(200, 50);
        s.clock.pass(c.ms);
        s.pointer(Type::ButtonDown, 200 + c.dx, 50 + c.dy);
        s.pointer(Type::ButtonUp, 200 + c.dx, 50 + c.dy);
        EXPECT_EQ(s.d.maximized(1), c.doubled);
    }
}

// Every new size the desktop gives a window says whether the window is maximised now.
TEST(DesktopCaption, EachNewSizeSaysWhetherTheWindowIsMaximised) {
    struct Case {
        const char* what;
        std::function<void(Shown&)> act;
        std::vector<bool> maximised;  // of each Resized event, in order
    };
    const Case cases[] = {
        {"the maximise box, then the restore box", [](Shown& s) { s.click(426, 53); s.click(790, 10); },
         {true, false}},
        {"a caption double-click, twice", [](Shown& s) { s.doubleClick(200, 50); s.doubleClick(200, 10); },
         {true, false}},
        {"Maximize and Restore from the system menu", [](Shown& s) {
             s.openMenu();
             s.choose("Maximize");
             s.openMenu();
             s.choose("Restore");
         }, {true, false}},
        {"maximised, then the desktop shrinks", [](Shown& s) {
             s.click(426, 53);
             s.d.resizeScreen(640, 480, s.out);
         }, {true, true}},
        {"a sizing drag, and Size by the keys", [](Shown& s) {
             s.drag(439, 439, 449, 449);
             s.altKey(kVkSpace);
             s.key('S');
             s.key(kVkRight);
             s.key(kVkRight);
             s.key(kVkEnter);
         }, {false, false, false}},  // the drag's two moves and the one arrow that moved
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shown s;
        c.act(s);
        std::vector<bool> maximised;
        for (const InputEvent& e : s.out)
            if (e.type == Type::Resized) maximised.push_back(e.maximized);
        EXPECT_EQ(maximised, c.maximised);
    }
    Desktop small(390, 700);
    small.open(1, MainSpec());
    std::vector<InputEvent> events;
    small.takeEvents(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].maximized) << "opened maximised on a desktop too narrow for it";
}

TEST(DesktopIcons, MinimisedWindowsBecomeIconsInARowAndComeBackWhereTheyWere) {
    Shown s;
    s.add(2, DialogSpec(500, 100, 200, 100, 1));
    WindowSpec other = MainSpec();
    other.title = "Other";
    other.x = 304;
    s.add(3, other);
    s.d.activate(1);
    s.click(407, 53);  // window 1's minimise box
    ASSERT_TRUE(s.sent(Type::Minimized));
    EXPECT_EQ(s.d.zOrder(), (std::vector<WindowId>{3})) << "its dialog goes out of sight with it";
    EXPECT_EQ(s.d.iconRect(1), (gdi::Rect{22, 541, 54, 573})) << "the first slot, bottom left";
    s.d.activate(3);
    s.click(667, 53);  // window 3's minimise box
    EXPECT_EQ(s.d.iconRect(3), (gdi::Rect{98, 541, 130, 573})) << "the next slot to the right";

    s.d.present(1, gdi::Surface(392, 372, gdi::Rgb(1, 2, 3)));
    const gdi::Surface& screen = s.d.compose();
    EXPECT_EQ(screen.at(200, 200), desktop::kBackground) << "nothing of a minimised window shows";
    EXPECT_EQ(screen.at(113, 578), desktop::kActiveCaption) << "the active icon's title on navy";
    EXPECT_EQ(screen.at(38, 578), desktop::kBackground) << "the other's on the desktop";

    s.out.clear();
    s.doubleClick(38, 557);
    EXPECT_TRUE(s.sent(Type::Restored));
    EXPECT_TRUE(s.sent(Type::FocusGained));
    EXPECT_EQ(s.d.outerRect(1), (gdi::Rect{40, 40, 440, 440}));
    EXPECT_EQ(s.d.zOrder(), (std::vector<WindowId>{1, 2})) << "back on top with its dialog";
    EXPECT_EQ(s.d.iconRect(3).left, 22) << "the remaining icon moves up the row";
}

// Minimised by Alt+Space and N with the button still held on its caption: the drag ends
// with it, so the pointer's moves after it leave the window where it was minimised.
TEST(DesktopIcons, AWindowMinimisedDuringItsCaptionDragComesBackWhereItWasMinimised) {
    Shown s;
    s.press(200, 50);
    s.pointer(Type::MouseMove, 260, 90);
    ASSERT_EQ(s.d.outerRect(1), (gdi::Rect{100, 80, 500, 480}));
    s.altKey(kVkSpace);
    s.key('N');
    ASSERT_TRUE(s.d.minimized(1));
    s.pointer(Type::MouseMove, 400, 300);
    s.pointer(Type::ButtonUp, 400, 300);
    s.doubleClick(38, 557);
    EXPECT_FALSE(s.d.minimized(1));
    EXPECT_EQ(s.d.outerRect(1), (gdi::Rect{100, 80, 500, 480}));
}

// A window minimised while maximised: from its icon's system menu, Maximize and Restore
// (as a double-click on the icon) bring it back maximised, and Restore of the maximised
// window then gives it its normal place again.
TEST(DesktopIcons, AWindowMinimisedWhileMaximisedComesBackMaximisedThenToItsPlace) {
    for (const char* item : {"Maximize", "Restore", ""}) {
        SCOPED_TRACE(*item ? item : "a double-click on the icon");
        Shown s;
        s.click(426, 53);  // the maximise box
        s.click(771, 10);  // the maximised window's minimise box
        ASSERT_TRUE(s.d.minimized(1));
        s.out.clear();
        if (*item) {
            s.openMenu();
            s.choose(item);
        } else {
            gdi::Rect icon = Centre(s.d.iconRect(1));
            s.doubleClick(icon.left, icon.top);
        }
        EXPECT_FALSE(s.d.minimized(1));
        EXPECT_TRUE(s.d.maximized(1));
        EXPECT_EQ(s.d.outerRect(1), (gdi::Rect{-4, -4, 804, 604}));
        EXPECT_TRUE(s.sent(Type::Restored));
        s.openMenu();
        s.choose("Restore");
        EXPECT_FALSE(s.d.maximized(1));
        EXPECT_EQ(s.d.outerRect(1), (gdi::Rect{40, 40, 440, 440})) << "its normal place";
    }
}

// Two windows minimised, then the first hidden: the other's icon moves into the first
// slot, on the screen and under the pointer, and back to the second when it shows again.
TEST(DesktopIcons, TheIconOfAHiddenWindowLeavesItsSlotToTheNext) {
    Shown s;
    WindowSpec other = MainSpec();
    other.title = "Other";
    other.x = 304;
    s.add(2, other);
    s.d.activate(1);
    s.click(407, 53);
    s.d.activate(2);
    s.click(667, 53);
    const gdi::Rect first{22, 541, 54, 573}, second{98, 541, 130, 573};
    ASSERT_EQ(s.d.iconRect(2), second);
    s.d.compose();
    s.d.show(1, false);
    EXPECT_EQ(s.d.iconRect(1), gdi::Rect{});
    EXPECT_EQ(s.d.iconRect(2), first);
    const gdi::Surface& screen = s.d.compose();
    EXPECT_EQ(Count(screen, second, desktop::kBackground), second.width() * second.height()) << "the second slot empty";
    EXPECT_LT(Count(screen, first, desktop::kBackground), first.width() * first.height() / 2);
    s.click(114, 557);
    EXPECT_EQ(s.d.systemMenuWindow(), 0u) << "nothing is left in the second slot";
    s.click(38, 557);
    EXPECT_EQ(s.d.systemMenuWindow(), 2u) << "a click on the first slot is a click on window 2's icon";
    s.click(700, 100);
    s.d.show(1, true);
    EXPECT_EQ(s.d.iconRect(1), first);
    EXPECT_EQ(s.d.iconRect(2), second);
    EXPECT_LT(Count(s.d.compose(), second, desktop::kBackground), second.width() * second.height() / 2);
}

TEST(DesktopIcons, AClickOnAnIconOpensItsSystemMenuAboveIt) {
    Shown s;
    s.click(407, 53);
    s.openMenu();
    ASSERT_EQ(s.d.systemMenuWindow(), 1u);
    EXPECT_LT(s.d.systemMenuItem("Close").bottom, s.d.iconRect(1).top);
    s.choose("Restore");
    EXPECT_FALSE(s.d.minimized(1));
}

// The main window disabled under a box it owns (window 2, active, as the layer leaves
// it): each frame action a user tries on the main window, by the pointer or the keys.
// The window stays where and as it is, no menu opens, and the layer hears nothing but
// a request to activate it (which it hands on to the box), the pointer's moves and
// releases over it (which a disabled window does not take) and the keys themselves.
TEST(DesktopDisabled, AWindowUnderItsBoxTakesNoFrameAction) {
    struct Case {
        const char* what;
        std::function<void(Shown&)> act;
    };
    const Case cases[] = {
        {"a caption drag", [](Shown& s) { s.drag(200, 50, 300, 150); }},
        {"a sizing drag", [](Shown& s) { s.drag(439, 439, 539, 489); }},
        {"a sizing drag from the top left corner", [](Shown& s) { s.drag(41, 41, 11, 11); }},
        {"a click on the system-menu box", [](Shown& s) { s.click(53, 53); }},
        {"a double-click on the system-menu box", [](Shown& s) { s.doubleClick(53, 53); }},
        {"a click on the minimise box", [](Shown& s) { s.click(407, 53); }},
        {"a click on the maximise box", [](Shown& s) { s.click(426, 53); }},
        {"a double-click on the caption", [](Shown& s) { s.doubleClick(200, 50); }},
        {"Alt+Space and Alt+F4 while it is active", [](Shown& s) {
             s.d.activate(1);
             s.altKey(kVkSpace);
             s.altKey(kVkF4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shown s;
        s.add(2, DialogSpec(540, 450, 200, 100, 1));  // the box, away from the main window's frame
        s.d.enable(1, false);
        EXPECT_EQ(s.d.sizingEdgesAt(439, 439), 0) << "no sizing pointer on its frame";
        c.act(s);
        EXPECT_EQ(s.d.outerRect(1), (gdi::Rect{40, 40, 440, 440}));
        EXPECT_FALSE(s.d.maximized(1));
        EXPECT_FALSE(s.d.minimized(1));
        EXPECT_EQ(s.d.systemMenuWindow(), 0u);
        for (const InputEvent& e : s.out) {
            bool passing = e.type == Type::KeyDown || e.type == Type::KeyUp || e.type == Type::MouseMove ||
                           e.type == Type::ButtonUp;
            EXPECT_TRUE(passing || (e.type == Type::FocusGained && e.window == 1u))
                << "an event of type " << int(e.type) << " for window " << e.window;
        }
        if (s.d.active() == 2u) {
            EXPECT_TRUE(s.sent(Type::FocusGained)) << "the press asks for the window, which the layer hands to its box";
        }
    }
}

TEST(DesktopDisabled, DisablingAWindowEndsWhatItsFrameWasDoingAndEnablingGivesItBack) {
    Shown s;
    s.press(200, 50);
    s.pointer(Type::MouseMove, 210, 60);
    s.d.enable(1, false);
    s.pointer(Type::MouseMove, 300, 160);
    s.pointer(Type::ButtonUp, 300, 160);
    EXPECT_EQ(s.d.outerRect(1), (gdi::Rect{50, 50, 450, 450})) << "the drag ended where it was";
    s.d.enable(1, true);
    s.openMenu();
    ASSERT_EQ(s.d.systemMenuWindow(), 1u);
    s.d.enable(1, false);
    EXPECT_EQ(s.d.systemMenuWindow(), 0u) << "its system menu closed";
    s.d.enable(1, true);
    s.click(436, 63);  // the maximise box, where the window now is
    EXPECT_TRUE(s.d.maximized(1)) << "enabled again, its boxes work";
}

// A disabled window minimised before its box came: a click on the icon opens no menu,
// and a double-click brings it back, with the box it owns.
TEST(DesktopDisabled, ItsIconStillComesBackWithItsBox) {
    Shown s;
    s.add(2, DialogSpec(540, 450, 200, 100, 1));
    s.d.activate(1);
    s.click(407, 53);
    ASSERT_TRUE(s.d.minimized(1));
    s.d.enable(1, false);
    s.out.clear();
    s.openMenu();
    EXPECT_EQ(s.d.systemMenuWindow(), 0u);
    s.clock.pass(100);
    gdi::Rect icon = Centre(s.d.iconRect(1));
    s.pointer(Type::ButtonDown, icon.left, icon.top);
    s.pointer(Type::ButtonUp, icon.left, icon.top);
    EXPECT_FALSE(s.d.minimized(1));
    EXPECT_TRUE(s.sent(Type::Restored));
    EXPECT_EQ(s.d.zOrder(), (std::vector<WindowId>{1, 2}));
}

// The desktop loses the keyboard (the page's browser window left for another) in the
// middle of something; then the pointer moves on and its button comes up (or a key goes
// down), as it may when the user comes back. Whatever was going on ended where it was.
TEST(DesktopFocusLost, EndsADragASizingAMoveByKeysAndTheSystemMenuWhereTheyAre) {
    struct Case {
        const char* what;
        std::function<void(Shown&)> before, after;
        gdi::Rect outer;  // the main window's, at the end
    };
    const Case cases[] = {
        {"a caption drag",
         [](Shown& s) {
             s.press(200, 50);
             s.pointer(Type::MouseMove, 260, 90);
         },
         [](Shown& s) {
             s.pointer(Type::MouseMove, 400, 400);
             s.pointer(Type::ButtonUp, 400, 400);
         },
         {100, 80, 500, 480}},
        {"a sizing drag",
         [](Shown& s) {
             s.press(439, 439);
             s.pointer(Type::MouseMove, 459, 449);
         },
         [](Shown& s) {
             s.pointer(Type::MouseMove, 600, 590);
             s.pointer(Type::ButtonUp, 600, 590);
         },
         {40, 40, 460, 450}},
        {"Move by the keys",
         [](Shown& s) {
             s.altKey(kVkSpace);
             s.key('M');
             s.key(kVkRight);
         },
         [](Shown& s) {
             s.key(kVkRight);
             s.key(kVkEscape);
         },
         {48, 40, 448, 440}},
        {"Size by the keys",
         [](Shown& s) {
             s.altKey(kVkSpace);
             s.key('S');
             s.key(kVkDown);
             s.key(kVkDown);
         },
         [](Shown& s) { s.key(kVkDown); },
         {40, 40, 440, 448}},
        {"the system menu open", [](Shown& s) { s.openMenu(); }, [](Shown& s) { s.key(kVkDown); s.key(kVkEnter); },
         {40, 40, 440, 440}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shown s;
        c.before(s);
        s.out.clear();
        InputEvent lost;
        lost.type = Type::FocusLost;
        s.d.input(lost, s.out);
        ASSERT_EQ(s.out.size(), 1u);
        EXPECT_EQ(s.out[0].type, Type::FocusLost);
        EXPECT_EQ(s.out[0].window, 1u) << "the active window hears it";
        EXPECT_EQ(s.d.systemMenuWindow(), 0u);
        EXPECT_EQ(s.d.sizingEdgesAt(600, 590), 0) << "no sizing pointer left behind";
        c.after(s);
        EXPECT_EQ(s.d.outerRect(1), c.outer);
        EXPECT_FALSE(s.d.maximized(1));
    }
}

// A button held in a surface holds the pointer for its window; the keyboard gone, the
// pointer goes again to the window under it.
TEST(DesktopFocusLost, LetsGoOfThePointerAWindowHeld) {
    Shown s;
    s.add(2, DialogSpec(500, 100, 200, 100, 1));
    s.press(550, 150);
    InputEvent lost;
    lost.type = Type::FocusLost;
    s.d.input(lost, s.out);
    s.out.clear();
    s.pointer(Type::MouseMove, 560, 150);
    s.pointer(Type::MouseMove, 100, 100);
    ASSERT_EQ(s.out.size(), 2u);
    EXPECT_EQ(s.out[0].window, 2u) << "the window under the pointer hears it";
    EXPECT_EQ(s.out[1].window, 1u);
    EXPECT_EQ(s.out[1].x, 100 - 44);
    s.click(550, 150);
    s.out.clear();
    s.pointer(Type::MouseMove, 100, 110);
    ASSERT_EQ(s.out.size(), 1u);
    EXPECT_EQ(s.out[0].window, 1u) << "a click after it held the pointer only while its button was down";
}

// The desktop (800 x 600 at first) takes a new size; where a window 400 x 400 outside
// ends up, its top left corner given.
TEST(DesktopKeptInView, AWindowMovesBackIntoViewAlongEverySideThatShrank) {
    struct Case {
        const char* what;
        int left, top;           // the window's outer corner before
        int width, height;       // the desktop's new size
        int newLeft, newTop;
    } cases[] = {
        {"narrower, the window fits: wholly in view", 380, 40, 600, 600, 200, 40},
        {"narrower, it does not fit: its left edge in view", 380, 40, 300, 600, 0, 40},
        {"shorter, it fits", 40, 180, 800, 450, 40, 50},
        {"shorter, it does not fit: its caption in view", 40, 180, 800, 300, 40, 0},
        {"narrower and shorter", 380, 180, 500, 420, 100, 20},
        {"narrower, the window was in view already", 40, 40, 600, 600, 40, 40},
        {"wider: nothing moves", 380, 40, 1000, 600, 380, 40},
        {"wider, a window dragged partly off the left stays", -100, 40, 1000, 600, -100, 40},
        {"taller: nothing moves", 40, 180, 800, 900, 40, 180},
        {"taller but narrower", 380, 180, 600, 900, 200, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shown s;
        s.d.move(1, c.left + 4, c.top + 24);
        ASSERT_EQ(s.d.outerRect(1).left, c.left);
        std::vector<InputEvent> out;
        s.d.resizeScreen(c.width, c.height, out);
        EXPECT_EQ(s.d.outerRect(1).left, c.newLeft);
        EXPECT_EQ(s.d.outerRect(1).top, c.newTop);
        EXPECT_EQ(s.d.outerRect(1).width(), 400) << "moved, not sized";
        EXPECT_TRUE(out.empty());
    }
}

TEST(DesktopKeptInView, MaximisedAndMinimisedWindowsComeBackInView) {
    Shown s;
    s.add(2, ViewerSpec(1));
    s.d.move(2, 384, 204);             // outer 380, 180 .. 780, 580
    s.click(426, 53);                  // window 1 maximised
    s.d.activate(2);
    s.click(747, 193);                 // window 2 minimised
    std::vector<InputEvent> out;
    s.d.resizeScreen(500, 420, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].width, 500) << "the maximised window fills the desktop again";
    EXPECT_EQ(out[0].height, 400);
    EXPECT_EQ(s.d.iconRect(2).bottom, 420 - 27) << "the icon on the new bottom row";
    s.doubleClick(38, 378);
    EXPECT_EQ(s.d.outerRect(2), (gdi::Rect{100, 20, 500, 420})) << "restored into view";
    s.d.activate(1);
    s.doubleClick(200, 10);
    EXPECT_EQ(s.d.outerRect(1), (gdi::Rect{40, 20, 440, 420})) << "its place before maximising, in view";
}

// A window the program moves far out of reach comes to where its caption can be
// reached, and keeps that place through Maximize and a click on the restore box.
TEST(DesktopKeptInView, AWindowTheProgramMovesAwayStaysWithinReach) {
    struct Case {
        int x, y;          // where the program moves the surface
        gdi::Rect outer;   // where the window goes
    } cases[] = {
        {5000, 5000, {760, 580, 1160, 980}},
        {-5000, -5000, {-360, 0, 40, 400}},
        {5000, -5000, {760, 0, 1160, 400}},
        {-5000, 5000, {-360, 580, 40, 980}},
        {300, 700, {296, 580, 696, 980}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Shown s;
        s.d.move(1, c.x, c.y);
        EXPECT_EQ(s.d.outerRect(1), c.outer);
        s.altKey(kVkSpace);
        s.key('X');
        ASSERT_TRUE(s.d.maximized(1));
        s.click(790, 10);
        EXPECT_FALSE(s.d.maximized(1));
        EXPECT_EQ(s.d.outerRect(1), c.outer);
    }
}

// A main window as wide or as tall as the desktop (400 x 400 outside) fits and opens
// as asked, moved onto it; a pixel more than the desktop on either side and it opens
// maximised.
TEST(DesktopOpening, AMainWindowOpensMaximisedOnlyWhereItIsLargerThanTheDesktop) {
    struct Case {
        int width, height;  // the desktop's
        bool maximised;
        gdi::Rect outer;
    } cases[] = {
        {400, 600, false, {0, 40, 400, 440}},
        {800, 400, false, {40, 0, 440, 400}},
        {400, 400, false, {0, 0, 400, 400}},
        {399, 600, true, {-4, -4, 403, 604}},
        {800, 399, true, {-4, -4, 804, 403}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Desktop d(c.width, c.height);
        d.open(1, MainSpec());
        EXPECT_EQ(d.maximized(1), c.maximised);
        EXPECT_EQ(d.outerRect(1), c.outer);
        std::vector<InputEvent> events;
        d.takeEvents(events);
        EXPECT_EQ(events.size(), c.maximised ? 1u : 0u) << "a new size only for the maximised one";
    }
}

TEST(DesktopOpening, OnASmallDesktopTheMainWindowOpensMaximisedAndOthersInside) {
    Desktop d(390, 700);
    d.open(1, MainSpec());
    EXPECT_TRUE(d.maximized(1)) << "400 pixels wide does not fit";
    EXPECT_EQ(d.outerRect(1), (gdi::Rect{-4, -4, 394, 704}));
    WindowSpec help = ViewerSpec(1);
    help.x = 448;
    help.width = 412;                  // 420 x 400 outside, right of the main window
    d.open(2, help);
    EXPECT_EQ(d.outerRect(2), (gdi::Rect{0, 40, 390, 440})) << "a sizing window made to fit, wholly inside";
    d.open(3, DialogSpec(300, 600, 200, 100, 1));
    EXPECT_EQ(d.outerRect(3), (gdi::Rect{188, 578, 390, 700})) << "a dialog moved wholly inside";
    std::vector<InputEvent> events;
    d.takeEvents(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].window, 1u);
    EXPECT_EQ(events[0].width, 390);
    EXPECT_EQ(events[0].height, 680);
    EXPECT_EQ(events[1].window, 2u);
    EXPECT_EQ(events[1].width, 382);
    d.takeEvents(events);
    EXPECT_EQ(events.size(), 2u) << "each said once";
    d.open(4, MainSpec());
    d.close(4);
    events.clear();
    d.takeEvents(events);
    EXPECT_TRUE(events.empty()) << "nothing of a window closed before the poll";

    Desktop large(800, 600);
    large.open(1, MainSpec());
    EXPECT_FALSE(large.maximized(1)) << "where it fits it opens as asked";
}

}  // namespace
