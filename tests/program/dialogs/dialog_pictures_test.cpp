// The three dialogs as the program opens them, pixel for pixel against their references
// (tests/reference/; `make references` writes them anew).
#include "tests/program/dialogs/program_checks.h"
#include "tests/support/program_run.h"
#include "tests/support/reference_picture.h"

#include <gtest/gtest.h>

namespace {

using namespace programtest;

struct DialogPicture {
    const char* menu;
    HWND* dialog;
    const char* reference;
};

class DialogPictures : public ::testing::TestWithParam<DialogPicture> {};

TEST_P(DialogPictures, MatchTheirReferences) {
    const DialogPicture& row = GetParam();
    RunProgram({
        std::string("menu ") + row.menu,
        "frames 1",  // the dialog paints and is shown
        [&] {
            ASSERT_TRUE(IsWindow(*row.dialog));
            EXPECT_TRUE(reference::MatchesReference(ShownClient(*row.dialog), row.reference));
        },
    });
}

void PrintTo(const DialogPicture& row, std::ostream* out) { *out << row.menu; }

INSTANTIATE_TEST_SUITE_P(AsOpened, DialogPictures,
                         ::testing::Values(DialogPicture{"Display", &hDisplayDlg, "display-dialog.png"},
                                           DialogPicture{"Physics", &hPhysicsDlg, "physics-dialog.png"},
                                           DialogPicture{"About", &hAboutDlg, "about-dialog.png"}),
                         [](const auto& info) { return std::string(info.param.menu); });

}  // namespace
