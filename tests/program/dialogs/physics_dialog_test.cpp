// The Physics dialog of the program: its two bars moved with the mouse.
#include "tests/program/dialogs/program_checks.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace programtest;

// A bar's thumb, its value and the number its label shows.
void ExpectSpring(int16_t thumb, double value, const char* label) {
    EXPECT_EQ(ThumbOf(hPhysicsDlg, IDC_SPRING_SCROLL), thumb);
    EXPECT_DOUBLE_EQ(springConst, value);
    EXPECT_EQ(ItemText(hPhysicsDlg, IDC_SPRING_LABEL), label);
}

void ExpectDamping(int16_t thumb, double value, const char* label) {
    EXPECT_EQ(ThumbOf(hPhysicsDlg, IDC_DAMP_SCROLL), thumb);
    EXPECT_DOUBLE_EQ(dampFactor, value);
    EXPECT_EQ(ItemText(hPhysicsDlg, IDC_DAMP_LABEL), label);
}

TEST(PhysicsDialog, OpensWithTheDefaults) {
    RunProgram({
        "menu Physics",
        [] {
            ASSERT_EQ(bPhysicsDialogExists, 1);
            ExpectSpring(800, 0.16, "Spring Constant: 16  ");
            ExpectDamping(200, 0.04, "Damp Factor: 4  ");
        },
    });
}

// One scroll code from one bar, from a start the clamps leave alone unless the row is
// about a clamp. Lines, pages and drags are clicks on the bar; a release without a drag
// and the end of a scroll, which no click gives on its own, are the bar's messages.
struct PhysicsScroll {
    const char* name;
    int16_t bar;    // IDC_SPRING_SCROLL or IDC_DAMP_SCROLL
    int16_t start;  // the thumb dragged there first
    const char* code;  // lineleft, ..., "drag N", or nullptr for the message below
    WPARAM message;
    int16_t thumb;
    int16_t end;
    double value;
    int label;
};

void PrintTo(const PhysicsScroll& row, std::ostream* out) { *out << row.name; }

class PhysicsScrollTable : public ::testing::TestWithParam<PhysicsScroll> {};

TEST_P(PhysicsScrollTable, StoresThePositionTheValueAndTheLabel) {
    const PhysicsScroll& row = GetParam();
    const std::string bar = std::to_string(row.bar);
    std::vector<ProgramStep> steps = {"menu Physics", "dialog Physics drag " + bar + " " + std::to_string(row.start)};
    if (!row.code) {
        steps.push_back([&] {
            HWND hBar = GetDlgItem(hPhysicsDlg, row.bar);
            EXPECT_EQ(SendMessage(hPhysicsDlg, WM_HSCROLL, row.message, MAKELONG(WORD(row.thumb), hBar)), 1);
        });
    } else if (std::string(row.code).starts_with("drag")) {
        steps.push_back("dialog Physics " + std::string(row.code).insert(4, " " + bar));
    } else {
        steps.push_back("dialog Physics scroll " + bar + " " + row.code);
    }
    char label[40];
    std::snprintf(label, sizeof label, row.bar == IDC_SPRING_SCROLL ? "Spring Constant: %d  " : "Damp Factor: %d  ",
                  row.label);
    steps.push_back([&] {
        if (row.bar == IDC_SPRING_SCROLL) {
            ExpectSpring(row.end, row.value, label);
            ExpectDamping(200, 0.04, "Damp Factor: 4  ");
        } else {
            ExpectDamping(row.end, row.value, label);
            ExpectSpring(800, 0.16, "Spring Constant: 16  ");
        }
    });
    // The stored position is the base of the next step.
    steps.push_back("dialog Physics scroll " + bar + " lineright");
    steps.push_back([&] { EXPECT_EQ(ThumbOf(hPhysicsDlg, row.bar), row.end > 980 ? 1000 : row.end + 20); });
    RunProgram(steps);
}

// Positions restated by hand: -20/+20 a line, -120/+120 a page, within 0..1000; the value
// is the position / 5000 and the label shows value x 100 truncated.
const PhysicsScroll kPhysicsScrolls[] = {
    {"SpringLineLeft", IDC_SPRING_SCROLL, 500, "lineleft", 0, 0, 480, 0.096, 9},
    {"SpringLineRight", IDC_SPRING_SCROLL, 500, "lineright", 0, 0, 520, 0.104, 10},
    {"SpringPageLeft", IDC_SPRING_SCROLL, 500, "pageleft", 0, 0, 380, 0.076, 7},
    {"SpringPageRight", IDC_SPRING_SCROLL, 500, "pageright", 0, 0, 620, 0.124, 12},
    {"SpringThumbTrack", IDC_SPRING_SCROLL, 500, "drag 333", 0, 0, 333, 0.0666, 6},
    {"SpringThumbPosition", IDC_SPRING_SCROLL, 500, nullptr, SB_THUMBPOSITION, 900, 500, 0.1, 10},
    {"SpringEndScroll", IDC_SPRING_SCROLL, 500, nullptr, SB_ENDSCROLL, 900, 500, 0.1, 10},
    {"SpringTop", IDC_SPRING_SCROLL, 500, nullptr, SB_TOP, 0, 500, 0.1, 10},
    {"SpringLineLeftClampsAt0", IDC_SPRING_SCROLL, 11, "lineleft", 0, 0, 0, 0.0, 0},
    {"SpringPageLeftClampsAt0", IDC_SPRING_SCROLL, 107, "pageleft", 0, 0, 0, 0.0, 0},
    {"SpringLineRightClampsAt1000", IDC_SPRING_SCROLL, 988, "lineright", 0, 0, 1000, 0.2, 20},
    {"SpringPageRightClampsAt1000", IDC_SPRING_SCROLL, 892, "pageright", 0, 0, 1000, 0.2, 20},
    {"DampLineLeft", IDC_DAMP_SCROLL, 500, "lineleft", 0, 0, 480, 0.096, 9},
    {"DampLineRight", IDC_DAMP_SCROLL, 500, "lineright", 0, 0, 520, 0.104, 10},
    {"DampPageLeft", IDC_DAMP_SCROLL, 500, "pageleft", 0, 0, 380, 0.076, 7},
    {"DampPageRight", IDC_DAMP_SCROLL, 500, "pageright", 0, 0, 620, 0.124, 12},
    {"DampThumbTrack", IDC_DAMP_SCROLL, 500, "drag 333", 0, 0, 333, 0.0666, 6},
    {"DampThumbPosition", IDC_DAMP_SCROLL, 500, nullptr, SB_THUMBPOSITION, 900, 500, 0.1, 10},
    {"DampEndScroll", IDC_DAMP_SCROLL, 500, nullptr, SB_ENDSCROLL, 900, 500, 0.1, 10},
    {"DampLineLeftClampsAt0", IDC_DAMP_SCROLL, 11, "lineleft", 0, 0, 0, 0.0, 0},
    {"DampPageLeftClampsAt0", IDC_DAMP_SCROLL, 107, "pageleft", 0, 0, 0, 0.0, 0},
    {"DampLineRightClampsAt1000", IDC_DAMP_SCROLL, 988, "lineright", 0, 0, 1000, 0.2, 20},
    {"DampPageRightClampsAt1000", IDC_DAMP_SCROLL, 892, "pageright", 0, 0, 1000, 0.2, 20},
};

INSTANTIATE_TEST_SUITE_P(EveryCode, PhysicsScrollTable, ::testing::ValuesIn(kPhysicsScrolls),
                         [](const auto& info) { return std::string(info.param.name); });

// At the very ends the thumb covers the page area beyond it: the bar then offers no page
// step, and its arrow finds the end reached.
TEST(PhysicsDialog, ArrowsStayAtTheEnds) {
    RunProgram({
        "menu Physics",
        "dialog Physics drag IDC_DAMP_SCROLL 0",
        "dialog Physics scroll IDC_DAMP_SCROLL lineleft",
        [] { ExpectDamping(0, 0.0, "Damp Factor: 0  "); },
        "dialog Physics drag IDC_SPRING_SCROLL 1000",
        "dialog Physics scroll IDC_SPRING_SCROLL lineright",
        [] { ExpectSpring(1000, 0.2, "Spring Constant: 20  "); },
    });
}

TEST(PhysicsDialog, DefaultsRestoreBothBarsAndTheNextStepStartsThere) {
    RunProgram({
        "menu Physics",
        "dialog Physics drag IDC_SPRING_SCROLL 333",
        "dialog Physics scroll IDC_DAMP_SCROLL pageright",
        [] {
            ExpectSpring(333, 0.0666, "Spring Constant: 6  ");
            ExpectDamping(320, 0.064, "Damp Factor: 6  ");
        },
        "dialog Physics click IDC_DEFAULTS",
        [] {
            ExpectSpring(800, 0.16, "Spring Constant: 16  ");
            ExpectDamping(200, 0.04, "Damp Factor: 4  ");
        },
        "dialog Physics scroll IDC_SPRING_SCROLL lineleft",
        [] { ExpectSpring(780, 0.156, "Spring Constant: 15  "); },
    });
}

TEST(PhysicsDialog, ReopenedAfterDoneItShowsTheValuesInForce) {
    RunProgram({
        "menu Physics",
        "dialog Physics drag IDC_DAMP_SCROLL 333",
        "dialog Physics scroll IDC_SPRING_SCROLL pageleft",
        "dialog Physics click IDC_DONE",
        [] {
            EXPECT_EQ(bPhysicsDialogExists, 0);
            EXPECT_FALSE(IsWindow(hPhysicsDlg));
        },
        "menu Physics",
        [] {
            ExpectSpring(680, 0.136, "Spring Constant: 13  ");
            ExpectDamping(333, 0.0666, "Damp Factor: 6  ");
        },
    });
}

}  // namespace
