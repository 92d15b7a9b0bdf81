// The Physics dialog: spring constant and damping of the spring-mesh model, each a
// bar of 0 to 1000 standing for 0.0 to 0.2.
#include "dialogs/dialogs.h"
#include "dialogs/scroll_steps.h"
#include "resources/resource_ids.h"
#include "shell/open_dialogs.h"
#include "sim/sim.h"
#include "sim/truncate.h"

// Keeps two scroll bars, their labels and the model's springConst and dampFactor in step. On
// opening, InitBar places each bar from the model's value; afterwards scrolling and Defaults both
// go through SetBar, which works the other way, from position to value. PhysicsBar lets the same
// functions serve both bars. The handles fetched in OnInitDialog must be in place before a scroll
// message arrives, since OnHScroll identifies the bar by them.
static int16_t nSpringKScrollVal = 800;
static int16_t nDampScrollVal = 200;
static HWND hSpringKScroll = 0;
static HWND hDampScroll = 0;
static char cBuf[30];

static const ScrollStep barSteps[] = {
    {SB_LINELEFT, -20}, {SB_LINERIGHT, +20}, {SB_PAGELEFT, -120}, {SB_PAGERIGHT, +120}};

// One bar with everything that follows it: its stored position, value and label.
struct PhysicsBar {
    // These references reach the file's statics and the model's own variable, so writing through
    // even a const or temporary PhysicsBar changes the originals.
    HWND& hBar;
    int16_t& nScrollVal;
    double& value;
    int16_t labelId;
    LPCSTR format;
};

static PhysicsBar DampBar() { return {hDampScroll, nDampScrollVal, dampFactor, IDC_DAMP_LABEL, "Damp Factor: %d  "}; }
static PhysicsBar SpringBar() {
    return {hSpringKScroll, nSpringKScrollVal, springConst, IDC_SPRING_LABEL, "Spring Constant: %d  "};
}

static void ShowValue(HWND hDlg, const PhysicsBar& bar) {
    wsprintf(cBuf, bar.format, TruncLow16(bar.value * 100));
    SetDlgItemText(hDlg, bar.labelId, cBuf);
}

static void InitBar(HWND hDlg, const PhysicsBar& bar) {
    SetScrollRange(bar.hBar, SB_CTL, 0, 1000, TRUE);
    SetScrollPos(bar.hBar, SB_CTL, TruncLow16(bar.value * 5000), TRUE);
    ShowValue(hDlg, bar);
}

static void SetBar(HWND hDlg, const PhysicsBar& bar, int16_t position) {
    bar.nScrollVal = position;
    // The divisor maps the full bar of 1000 to 0.2: position 800 gives 0.16, and the label is made
    // from 100 times that, 16.
    bar.value = position / 5000.0;
    SetScrollPos(bar.hBar, SB_CTL, position, TRUE);
    ShowValue(hDlg, bar);
}

static BOOL OnInitDialog(HWND hDlg) {
    hSpringKScroll = GetDlgItem(hDlg, IDC_SPRING_SCROLL);
    hDampScroll = GetDlgItem(hDlg, IDC_DAMP_SCROLL);
    InitBar(hDlg, DampBar());
    InitBar(hDlg, SpringBar());
    return TRUE;
}

static BOOL OnCommand(HWND hDlg, WPARAM id) {
    switch (id) {
    case IDC_DONE:
        DestroyWindow(hDlg);
        bPhysicsDialogExists = 0;
        return TRUE;
    case IDC_DEFAULTS:
        SetBar(hDlg, DampBar(), 200);
        SetBar(hDlg, SpringBar(), 800);
        return TRUE;
    }
    return FALSE;
}

// The value follows the thumb while it is dragged; other codes step from the stored position.
static BOOL OnHScroll(HWND hDlg, WPARAM code, LPARAM lParam) {
    HWND hFrom = HIWORD(lParam);
    if (hFrom != hDampScroll && hFrom != hSpringKScroll) return FALSE;
    PhysicsBar bar = hFrom == hDampScroll ? DampBar() : SpringBar();
    int16_t position = code == SB_THUMBTRACK ? int16_t(LOWORD(lParam))
                                             : int16_t(bar.nScrollVal + ScrollChange(barSteps, code));
    // A step can overshoot, as 950 + 120 = 1070 does, so the clamp comes before SetBar, which
    // stores whatever position it is given.
    SetBar(hDlg, bar, ClampValue(position, 0, 1000));
    return TRUE;
}

BOOL PHYSICSDIALOGPROC(HWND hDlg, UINT iMessage, WPARAM wParam, LPARAM lParam) {
    switch (iMessage) {
    case WM_INITDIALOG: return OnInitDialog(hDlg);
    case WM_COMMAND: return OnCommand(hDlg, wParam);
    case WM_HSCROLL: return OnHScroll(hDlg, wParam, lParam);
    }
    return FALSE;
}
