// The menu bar and its popup, by keyboard and by mouse, drawn in the classic look.
#include "platform/observe.h"
#include "resources/resource_ids.h"
#include "tests/platform/user/test_window.h"
#include "tests/support/queued_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Type = platform::InputEvent::Type;

namespace {

constexpr uint32_t kWhite = gdi::Rgb(255, 255, 255);
constexpr uint32_t kBlack = gdi::Rgb(0, 0, 0);
constexpr uint32_t kNavy = gdi::Rgb(0, 0, 128);

class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        main = MakeMain(CS_OWNDC, "ZELPH");
        Pump();
        gLog.clear();
    }

    std::vector<WPARAM> Commands() {
        std::vector<WPARAM> ids;
        for (const Recorded& r : Messages(WM_COMMAND)) {
            EXPECT_EQ(r.lParam, 0);
            ids.push_back(r.wParam);
        }
        return ids;
    }

    gdi::Rect Bar(const char* text) { return *user::BarItemRect(*user::Find(main), text); }
    std::optional<gdi::Rect> PopupItem(const char* text) { return user::PopupItemRect(*user::Find(main), text); }
    bool PopupOpen() { return user::PopupOpen(*user::Find(main)); }

    // A click in surface coordinates: move there, press, release.
    void ClickAt(int x, int y) {
        Mouse(main, Type::MouseMove, x, y, 0);
        Mouse(main, Type::ButtonDown, x, y);
        Mouse(main, Type::ButtonUp, x, y);
    }
    void ClickOn(const gdi::Rect& r) { ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

    // The user resizing the window to a surface of the given size.
    void Resize(int width, int height) {
        platform::InputEvent e;
        e.type = Type::Resized;
        e.window = DesktopId(main);
        e.width = width;
        e.height = height;
        QueueInput(e);
        Pump();
    }

    // Counts pixels of a colour inside a rectangle of the presented surface.
    int Count(const gdi::Rect& r, uint32_t colour) {
        const gdi::Surface& s = Presented(main);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += s.at(x, y) == colour;
        return n;
    }

    HWND main = 0;
};

}  // namespace

TEST_F(Menus, BarIsWhiteWithBlackTextAndHelpAtTheRightEnd) {
    gdi::Rect run = Bar("Run"), help = Bar("Help");
    EXPECT_EQ(run.left, 0);
    EXPECT_EQ(run.top, 0);
    EXPECT_EQ(run.width(), gdi::TextWidth("Run") + 16);
    EXPECT_EQ(help.right, 392);
    EXPECT_GT(help.left, Bar("About").right);
    EXPECT_GT(Count(run, kBlack), 10);
    EXPECT_EQ(Count(run, kBlack) + Count(run, kWhite), run.width() * run.height());
    // The frame line below the bar, and nothing highlighted while the menu is not in use.
    EXPECT_EQ(Count({0, 18, 392, 19}, kBlack), 392);
    EXPECT_EQ(Count({0, 0, 392, 18}, kNavy), 0);
}

TEST_F(Menus, AltAndALetterOpensThePopupThenTheKeysChoose) {
    Key(main, Type::KeyDown, VK_MENU);
    Press(main, 'O');
    Key(main, Type::KeyUp, VK_MENU);
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(user::SelectedBarItem(*user::Find(main)), 2);
    Press(main, VK_DOWN);
    EXPECT_TRUE(Commands().empty());
    Press(main, VK_RETURN);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(Commands(), std::vector<WPARAM>{IDM_ORIGINAL});
    EXPECT_EQ(user::ActiveMenuWindow(), 0);
}

TEST_F(Menus, AltAloneOrF10SelectTheFirstItemThenArrowsAndEnterChoose) {
    Press(main, VK_MENU);
    EXPECT_EQ(user::ActiveMenuWindow(), main);
    EXPECT_EQ(user::SelectedBarItem(*user::Find(main)), 0);
    EXPECT_FALSE(PopupOpen());
    EXPECT_GT(Count(Bar("Run"), kNavy), 0);
    Press(main, VK_RIGHT);
    Press(main, VK_RETURN);
    EXPECT_EQ(Commands(), std::vector<WPARAM>{IDM_DISPLAY});

    Press(main, VK_F10);
    Press(main, VK_LEFT);  // wraps to Help
    Press(main, VK_LEFT);
    Press(main, 'r');      // a plain letter in the bar chooses by mnemonic
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{IDM_DISPLAY, IDM_RUN}));
    // The menu ate the keys: the window saw none of the arrows or the Enter.
    EXPECT_TRUE(Messages(WM_KEYDOWN).empty());
}

TEST_F(Menus, EscapeClosesThePopupThenLeavesTheBar) {
    Press(main, VK_F10);
    Press(main, VK_RIGHT);
    Press(main, VK_RIGHT);
    Press(main, VK_DOWN);
    EXPECT_TRUE(PopupOpen());
    Press(main, VK_ESCAPE);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(user::ActiveMenuWindow(), main);
    Press(main, VK_ESCAPE);
    EXPECT_EQ(user::ActiveMenuWindow(), 0);
    EXPECT_TRUE(Commands().empty());
    // Alt pressed again leaves as well, and does not come straight back.
    Press(main, VK_MENU);
    Press(main, VK_MENU);
    EXPECT_EQ(user::ActiveMenuWindow(), 0);
    Press(main, VK_SPACE);
    EXPECT_EQ(Messages(WM_KEYDOWN).size(), 1u);
}

TEST_F(Menus, MouseChoosesCommandsAndPopupItems) {
    ClickOn(Bar("Run"));
    EXPECT_EQ(Commands(), std::vector<WPARAM>{IDM_RUN});
    ClickOn(Bar("Options"));
    ASSERT_TRUE(PopupOpen());
    ClickOn(*PopupItem("Original"));
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{IDM_RUN, IDM_ORIGINAL}));
    EXPECT_TRUE(Messages(WM_LBUTTONDOWN).empty());  // the bar is not the client area
}

TEST_F(Menus, ClickingAwayOrOnTheTitleAgainClosesWithoutAChoice) {
    ClickOn(Bar("Options"));
    ASSERT_TRUE(PopupOpen());
    ClickOn(Bar("Options"));
    EXPECT_FALSE(PopupOpen());
    ClickOn(Bar("Options"));
    ClickAt(300, 300);
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(Messages(WM_LBUTTONDOWN).empty());  // the click that closed the menu goes no further
    ClickAt(300, 300);
    EXPECT_EQ(Messages(WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(Menus, PopupIsShownOverTheClientAreaWithTheCheckMarkAndRestoredAfter) {
    HDC dc = GetDC(main);
    BitBlt(dc, 0, 0, 392, 353, 0, 0, 0, BLACKNESS);
    ClickOn(Bar("Options"));
    gdi::Rect tolvane = *PopupItem("Tolvane"), original = *PopupItem("Original");
    EXPECT_EQ(tolvane.height(), gdi::SystemFont().height + 2);
    EXPECT_EQ(tolvane.left, Bar("Options").left + 1);
    gdi::Rect tolvaneCheck{tolvane.left, tolvane.top, tolvane.left + 14, tolvane.bottom};
    gdi::Rect originalCheck{original.left, original.top, original.left + 14, original.bottom};
    EXPECT_GT(Count(tolvaneCheck, kBlack), 5);
    EXPECT_EQ(Count(originalCheck, kBlack), 0);
    // The program keeps drawing while the popup is open; the popup stays on top.
    BitBlt(dc, 0, 0, 392, 353, 0, 0, 0, BLACKNESS);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(Count(originalCheck, kWhite), originalCheck.width() * originalCheck.height());

    EXPECT_EQ(CheckMenuItem(GetMenu(main), IDM_TOLVANE, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(GetMenu(main), IDM_ORIGINAL, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(Count(tolvaneCheck, kBlack), 0);
    EXPECT_GT(Count(originalCheck, kBlack), 5);
    EXPECT_EQ(CheckMenuItem(GetMenu(main), 999, MF_CHECKED), -1);

    Press(main, VK_ESCAPE);
    Press(main, VK_ESCAPE);
    EXPECT_EQ(Count(originalCheck, kBlack), originalCheck.width() * originalCheck.height());
}

TEST_F(Menus, HighlightedPopupItemIsNavyWithWhiteText) {
    Key(main, Type::KeyDown, VK_MENU);
    Press(main, 'O');
    Key(main, Type::KeyUp, VK_MENU);
    gdi::Rect tolvane = *PopupItem("Tolvane");
    int navy = Count(tolvane, kNavy), white = Count(tolvane, kWhite);
    EXPECT_GT(navy, tolvane.width() * tolvane.height() / 2);
    EXPECT_EQ(navy + white, tolvane.width() * tolvane.height());
    EXPECT_EQ(Count(*PopupItem("Original"), kNavy), 0);
}

TEST_F(Menus, ANarrowWindowWrapsTheBarAndShrinksTheClientArea) {
    Resize(200, 300);
    int rows = user::Find(main)->top->menuHeight / 19;
    EXPECT_GE(rows, 2);
    EXPECT_EQ(user::Find(main)->top->menuHeight, rows * 19);
    auto sizes = Messages(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(HIWORD(sizes.back().lParam), 300 - rows * 19);
    EXPECT_EQ(Bar("Help").right, 200);
    ClickOn(Bar("Help"));
    EXPECT_EQ(Commands(), std::vector<WPARAM>{IDM_HELP});
}

// An item goes to the next row only when it doesn't fit: at exactly the width of the items
// before Help they keep to one row and Help alone goes below; a pixel less, About goes too.
TEST_F(Menus, AnItemThatJustFitsStaysInItsRow) {
    const int fill = Bar("About").right;
    ASSERT_EQ(Bar("About").top, Bar("Run").top);
    for (int width : {fill, fill - 1}) {
        Resize(width, 300);
        EXPECT_EQ(Bar("About").top == Bar("Run").top, width == fill) << "a bar " << width << " wide";
        EXPECT_GT(Bar("Help").top, Bar("Run").top) << "a bar " << width << " wide";
    }
}

// Every key the menu takes, in the bar and in the popup, as one table: a row presses its
// keys and names the commands chosen (the bar is Run, Display, Options (Tolvane,
// Original), Physics, About, Help) and whether the menu is still in use.
constexpr uint16_t kAltO = 0x1000;  // Alt held while O is pressed

struct MenuKeys {
    const char* name;
    std::vector<uint16_t> keys;
    std::vector<WPARAM> commands;
    bool stillInUse;
};

void PrintTo(const MenuKeys& row, std::ostream* out) { *out << row.name; }

class MenuKeyTable : public Menus, public ::testing::WithParamInterface<MenuKeys> {};

TEST_P(MenuKeyTable, ChoosesWhatTheKeysReach) {
    for (uint16_t vk : GetParam().keys) {
        if (vk == kAltO) {
            Key(main, Type::KeyDown, VK_MENU);
            Press(main, 'O');
            Key(main, Type::KeyUp, VK_MENU);
        } else {
            Press(main, vk);
        }
    }
    EXPECT_EQ(Commands(), GetParam().commands);
    EXPECT_EQ(user::ActiveMenuWindow() == main, GetParam().stillInUse);
    EXPECT_TRUE(Messages(WM_KEYDOWN).empty()) << "the menu took every key";
}

const MenuKeys kMenuKeys[] = {
    // On the bar, entered with F10 or Alt alone: Run is selected.
    {"BarEnter", {VK_F10, VK_RETURN}, {IDM_RUN}, false},
    {"BarAltAloneEnter", {VK_MENU, VK_RETURN}, {IDM_RUN}, false},
    {"BarRight", {VK_F10, VK_RIGHT, VK_RETURN}, {IDM_DISPLAY}, false},
    {"BarLeftWrapsToHelp", {VK_F10, VK_LEFT, VK_RETURN}, {IDM_HELP}, false},
    {"BarRightWrapsToRun", {VK_F10, VK_LEFT, VK_RIGHT, VK_RETURN}, {IDM_RUN}, false},
    {"BarEnd", {VK_F10, VK_END, VK_RETURN}, {IDM_HELP}, false},
    {"BarHome", {VK_F10, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_HOME, VK_RETURN}, {IDM_RUN}, false},
    {"BarUpDoesNothing", {VK_F10, VK_RIGHT, VK_UP, VK_RETURN}, {IDM_DISPLAY}, false},
    {"BarDownOnACommandChoosesIt", {VK_F10, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN}, {IDM_PHYSICS}, false},
    {"BarEnterOnAPopupOpensIt", {VK_F10, VK_RIGHT, VK_RIGHT, VK_RETURN}, {}, true},
    {"BarDownOpensThePopupOnItsFirstItem", {VK_F10, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, {IDM_TOLVANE}, false},
    {"BarMnemonic", {VK_F10, 'P'}, {IDM_PHYSICS}, false},
    {"BarMnemonicOfThePopup", {VK_F10, 'O', VK_RETURN}, {IDM_TOLVANE}, false},
    {"BarEscapeLeaves", {VK_F10, VK_RIGHT, VK_ESCAPE}, {}, false},
    {"BarF10Leaves", {VK_F10, VK_F10}, {}, false},
    {"BarAltLeaves", {VK_F10, VK_MENU}, {}, false},
    // In the Options popup, opened with Alt+O on its first item, Tolvane.
    {"PopupEnter", {kAltO, VK_RETURN}, {IDM_TOLVANE}, false},
    {"PopupDown", {kAltO, VK_DOWN, VK_RETURN}, {IDM_ORIGINAL}, false},
    {"PopupDownWraps", {kAltO, VK_DOWN, VK_DOWN, VK_RETURN}, {IDM_TOLVANE}, false},
    {"PopupUpWrapsToTheLast", {kAltO, VK_UP, VK_RETURN}, {IDM_ORIGINAL}, false},
    {"PopupUp", {kAltO, VK_DOWN, VK_UP, VK_RETURN}, {IDM_TOLVANE}, false},
    {"PopupEnd", {kAltO, VK_END, VK_RETURN}, {IDM_ORIGINAL}, false},
    {"PopupHome", {kAltO, VK_DOWN, VK_HOME, VK_RETURN}, {IDM_TOLVANE}, false},
    {"PopupLeftGoesToTheBarItemBefore", {kAltO, VK_LEFT, VK_RETURN}, {IDM_DISPLAY}, false},
    {"PopupRightGoesToTheBarItemAfter", {kAltO, VK_RIGHT, VK_RETURN}, {IDM_PHYSICS}, false},
    {"PopupItemsHaveNoMnemonics", {kAltO, 'O', 'T'}, {}, true},
    {"PopupEscapeClosesItButKeepsTheBar", {kAltO, VK_ESCAPE}, {}, true},
    {"PopupEscapeThenEnterOpensItAgain", {kAltO, VK_DOWN, VK_ESCAPE, VK_RETURN, VK_RETURN}, {IDM_TOLVANE}, false},
    {"PopupF10Leaves", {kAltO, VK_F10}, {}, false},
    {"PopupAltLeaves", {kAltO, VK_MENU}, {}, false},
};

INSTANTIATE_TEST_SUITE_P(EveryKey, MenuKeyTable, ::testing::ValuesIn(kMenuKeys),
                         [](const auto& info) { return std::string(info.param.name); });
