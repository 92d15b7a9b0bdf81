// The dialog commands of scripts on a small program that opens the Display template
// with a recording procedure and runs a loop like the program's.
#include "platform/player/script.h"
#include "tests/support/dialog_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using namespace dialogtest;

// Destroying the main window posts the quit message with 0, which becomes RunProgram's result. The
// rest goes to DefWindowProc, whose answer to WM_CLOSE is to destroy the window, so closing it is
// enough to end the loop.
LRESULT MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Opens the Display template (its perspective bar ranging 5..100 at 25), then runs the
// loop until the script has closed the main window.
int RunProgram() {
    LoadLibrary("BWCC.DLL");
    WNDCLASS wc{};
    wc.lpfnWndProc = MainProc;
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "ScriptMain";
    RegisterClass(&wc);
    HWND main = CreateWindow("ScriptMain", "Main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 400, 400, 0,
                             0, 0, nullptr);
    ShowWindow(main, SW_SHOW);
    // The dialog is modeless: CreateDialog returns at once and the loop below has to feed it its
    // messages.
    HWND dlg = CreateDialog(0, "DISPLAY", main, RecordingDialogProc);
    // The tests' numbers rest on this range and start. One page step takes the thumb from 25 to
    // 35, and 5 is the end where no pageleft area is left.
    SetScrollRange(GetDlgItem(dlg, 104), SB_CTL, 5, 100, TRUE);
    SetScrollPos(GetDlgItem(dlg, 104), SB_CTL, 25, TRUE);
    MSG msg;
    // The count bounds the run: if the main window is never closed, the loop gives up with -1
    // instead of hanging the test. An empty queue uses up a turn too, since PeekMessage does not
    // wait.
    for (int guard = 0; guard < 100000; ++guard) {
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) continue;
        if (msg.message == WM_QUIT) return msg.wParam;
        // IsDialogMessage turns Tab and Space into focus moves and button presses, and a message
        // it has handled must not be dispatched again. IsWindow comes first because the dialog,
        // owned by the main window, can be destroyed before the loop ends.
        if (IsWindow(dlg) && IsDialogMessage(dlg, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return -1;
}

std::optional<host::Script> Parse(const std::string& text, std::string& error) {
    return host::ParseScript(text, "run.txt", error);
}

// ASSERT_TRUE returns from this helper alone, so a script that does not parse is not run, but the
// calling test goes on.
void Install(const std::string& text) {
    std::string error;
    auto script = Parse(text, error);
    ASSERT_TRUE(script) << error;
    host::RunScript(std::move(*script));
}

// Keeps the order in which the messages came. WM_INITDIALOG is left out because creating the
// dialog sends it, not the script. The lParam is dropped, so thumb positions have to be checked
// through SeenOf.
std::vector<std::pair<UINT, WPARAM>> Heard() {
    std::vector<std::pair<UINT, WPARAM>> out;
    for (const Seen& s : gSeen)
        if (s.msg != WM_INITDIALOG) out.push_back({s.msg, s.wParam});
    return out;
}

TEST(ScriptDialog, ClicksScrollsDragsKeysAndScreenshotsGoThroughTheMouseAndKeyboard) {
    std::string shot = std::string(ZELPH_BINARY_DIR) + "/script_dialog_shot.png";
    // A picture left by an earlier run would otherwise pass the checks at the end.
    std::remove(shot.c_str());
    Install("dialog Display click 203\n"
            "dialog display scroll idc_row_scroll lineup\n"
            "dialog Display scroll 104 pageright\n"
            "dialog Display drag 104 37\n"
            "key press tab\n"
            "key press space\n"
            "frames 1\n"
            "screenshot Display " + shot + "\n");
    // The script has no close line, so 0 also shows that the main window is closed once the last
    // line has run.
    EXPECT_EQ(RunProgram(), 0);
    // Each scroll command ends with SB_ENDSCROLL. The drag tracks twice, at its start and at its
    // goal, before it reports the final position.
    std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_COMMAND, 203},
        {WM_VSCROLL, SB_LINEUP},      {WM_VSCROLL, SB_ENDSCROLL},
        {WM_HSCROLL, SB_PAGERIGHT},   {WM_HSCROLL, SB_ENDSCROLL},
        {WM_HSCROLL, SB_THUMBTRACK},  {WM_HSCROLL, SB_THUMBTRACK}, {WM_HSCROLL, SB_THUMBPOSITION},
        {WM_HSCROLL, SB_ENDSCROLL},
        {WM_COMMAND, 106},  // Tab took the focus from "Done" to the right pin box
    };
    EXPECT_EQ(Heard(), expected);
    std::vector<Seen> scrolls = SeenOf(WM_HSCROLL);
    // In scrolls, 0 and 1 are the page step and its end, 2 and 3 the tracking, 4 the drop at 37.
    EXPECT_EQ(LOWORD(scrolls[2].lParam), 35) << "the drag starts where the page step left the thumb";
    EXPECT_EQ(LOWORD(scrolls[3].lParam), 37);
    EXPECT_EQ(LOWORD(scrolls[4].lParam), 37);
    std::ifstream png(shot, std::ios::binary);
    unsigned char header[24] = {};
    ASSERT_TRUE(png.read(reinterpret_cast<char*>(header), sizeof header));
    // A PNG holds its width in bytes 16 to 19 and its height in 20 to 23, high byte first. The low
    // two bytes of each are enough for sizes below 65536.
    EXPECT_EQ(header[18] << 8 | header[19], 240) << "the dialog's client area";
    EXPECT_EQ(header[22] << 8 | header[23], 324);
}

// Only Parse is called here, so these refusals need no open window. Control names are looked up
// per dialog: IDC_STEREO is refused for Physics although it is a name of another dialog.
TEST(ScriptDialog, BadLinesAreRefusedBeforeTheRunNamingWhatWasExpected) {
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"dialog Nowhere click 203",
         "run.txt:1: dialog: expected the name of a dialog (such as Display) after \"dialog\", not \"Nowhere\""},
        {"dialog Display poke 203", "run.txt:1: dialog: expected \"dialog NAME click ID\""},
        {"dialog Display click two",
         "run.txt:1: dialog: expected a control of the dialog Display after \"click\": a number or one of "
         "IDC_ROW_LABEL, IDC_COL_LABEL, IDC_ROW_SCROLL"},
        {"dialog Physics click IDC_STEREO", "a number or one of IDC_SPRING_SCROLL, IDC_SPRING_LABEL"},
        {"dialog About click IDC_DEFAULTS", "a number or one of IDC_TITLE_PICTURE, IDC_OK; not \"IDC_DEFAULTS\""},
        {"dialog Display scroll 104 sideways", "CODE one of lineup, linedown"},
        {"dialog Display drag 104", "\"dialog NAME drag ID POSITION\""},
        {"screenshot Nowhere shot.png", "run.txt:1: screenshot: expected"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.line, error)) << c.line;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// These lines all parse; what is wrong with them depends on which dialog is open, what its
// controls are and where the thumb stands.
TEST(ScriptDialog, WhatCanOnlyBeCheckedWhileRunningStopsTheRunWithStatus2) {
    struct Case {
        const char* script;
        const char* says;
    } cases[] = {
        {"dialog Physics click 203", "run.txt:1: the dialog Physics is not open"},
        {"dialog Display click 4242", "run.txt:1: the dialog Display has no control 4242"},
        {"dialog Display scroll 203 lineup", "control 203 of the dialog Display is not a scroll bar"},
        {"dialog Display scroll IDC_DONE lineup", "control IDC_DONE of the dialog Display is not a scroll bar"},
        {"dialog Display scroll 110 lineleft", "the bar 110 of the dialog Display is vertical: use lineup"},
        {"dialog Display drag 104 5\ndialog Display scroll 104 pageleft",
         "run.txt:2: the bar 104 of the dialog Display has no pageleft area with its thumb at 5"},
        {"dialog Display drag 110 3", "the bar 110 of the dialog Display has no thumb to drag"},
        {"dialog Display drag 104 500", "position 500 lies outside the range 5..100 of the bar 104"},
        {"dialog Display drag 104 80",
         "position 80 cannot be reached by dragging the thumb of the bar 104 of the dialog Display; "
         "the nearest are 79 and 81"},
    };
    for (const Case& c : cases) {
        // The run ends its whole process, so each case runs in a child process, and its windows
        // and script do not reach the next case. The expected text is matched as a regular
        // expression against the child's error output, so the dots in "5..100" match any
        // character.
        EXPECT_EXIT(
            {
                Install(c.script);
                RunProgram();
            },
            ::testing::ExitedWithCode(2), c.says)
            << c.script;
    }
}

}  // namespace
