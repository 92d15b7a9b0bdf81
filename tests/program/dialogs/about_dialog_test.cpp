// The About dialog of the program: its picture and its "ok" button.
#include "platform/observe.h"
#include "tests/program/dialogs/program_checks.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

namespace {

// Counts open windows by type and title instead of reading the program's flag, because a flag of 1
// cannot tell one dialog from two.
int OpenAboutDialogs() {
    int n = 0;
    for (HWND h : user::TopLevelWindows())
        if (user::dialog::IsDialog(h) && user::Find(h)->text == "About") ++n;
    return n;
}

TEST(AboutDialog, ThePictureDoesNothingAndOkCloses) {
    // The steps run in order, and a lambda sees the state left by the script lines before it. The
    // first checks that the click on the picture closed nothing.
    RunProgram({
        "menu About",
        "dialog About click IDC_TITLE_PICTURE",
        [] {
            EXPECT_EQ(bAboutDialogExists, 1);
            EXPECT_TRUE(IsWindow(hAboutDlg));
        },
        "dialog About click IDC_OK",
        [] {
            EXPECT_EQ(bAboutDialogExists, 0);
            EXPECT_EQ(OpenAboutDialogs(), 0);
        },
    });
}

TEST(AboutDialog, ChosenTwiceItOpensOnce) {
    RunProgram({
        "menu About",
        "menu About",
        [] { EXPECT_EQ(OpenAboutDialogs(), 1); },
    });
}

}  // namespace
