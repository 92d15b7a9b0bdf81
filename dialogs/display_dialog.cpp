// The Display dialog: mesh size, perspective, display mode and edge pins, changed
// while the animation runs.
#include "dialogs/dialogs.h"
#include "dialogs/scroll_steps.h"
#include "render/render.h"
#include "render/view.h"
#include "resources/resource_ids.h"
#include "shell/open_dialogs.h"
#include "shell/shell.h"
#include "sim/sim.h"

// Writes the animation's shared settings directly: a control message changes globals such as
// numRows, fd or bStereo, and the label, bar or box showing them is refreshed where needed.
// WM_INITDIALOG has to come first, because it fetches the bar handles by which the scroll handlers
// tell the bars apart. Changes to the row or column count end in ReAllocateGrids; perspective,
// mode and pin changes do not. The statics outlive the dialog window, so the handles are fetched
// again at each opening.
static HWND hRowScroll = 0;
static HWND hColScroll = 0;
static HWND hPerspScroll = 0;
static int16_t nPerspScrollVal = 25;
// Shared by the three labels and overwritten each time; the longest format with any int16_t needs
// 21 of the 30 bytes.
static char cBuf[30];

static const ScrollStep rowSteps[] = {
    {SB_LINEUP, +1}, {SB_LINEDOWN, -1}, {SB_PAGEUP, +5}, {SB_PAGEDOWN, -5}};
// The columns bar pages like the rows bar.
static const ScrollStep colSteps[] = {
    {SB_LINEUP, +1}, {SB_LINEDOWN, -1}, {SB_PAGEUP, +5}, {SB_PAGEDOWN, -5}};
static const ScrollStep perspSteps[] = {
    {SB_LINELEFT, -5}, {SB_LINERIGHT, +5}, {SB_PAGELEFT, -10}, {SB_PAGERIGHT, +10}};

static void ShowLabel(HWND hDlg, int16_t id, LPCSTR format, int16_t value) {
    wsprintf(cBuf, format, value);
    SetDlgItemText(hDlg, id, cBuf);
}

static void ShowRows(HWND hDlg) { ShowLabel(hDlg, IDC_ROW_LABEL, " rows: %d", numRows); }
static void ShowCols(HWND hDlg) { ShowLabel(hDlg, IDC_COL_LABEL, " cols: %d", numCols); }
static void ShowPerspective(HWND hDlg) { ShowLabel(hDlg, IDC_PERSP_LABEL, " perspective: %d", fd); }

// A checked box always means a pinned edge.
static void CheckPinIfPinned(HWND hDlg, int16_t id, int16_t bFree) {
    // Only ticks, never clears: the box of a free edge is left as the dialog created it.
    if (!bFree) CheckDlgButton(hDlg, id, 8);
}

static BOOL OnInitDialog(HWND hDlg) {
    hRowScroll = GetDlgItem(hDlg, IDC_ROW_SCROLL);
    hColScroll = GetDlgItem(hDlg, IDC_COL_SCROLL);
    hPerspScroll = GetDlgItem(hDlg, IDC_PERSP_SCROLL);
    ShowRows(hDlg);
    ShowCols(hDlg);
    ShowPerspective(hDlg);
    SetScrollRange(hPerspScroll, SB_CTL, 5, 100, TRUE);
    SetScrollPos(hPerspScroll, SB_CTL, fd, TRUE);
    CheckPinIfPinned(hDlg, IDC_PIN_LEFT, bLeftFree);
    CheckPinIfPinned(hDlg, IDC_PIN_RIGHT, bRightFree);
    CheckPinIfPinned(hDlg, IDC_PIN_TOP, bTopFree);
    CheckPinIfPinned(hDlg, IDC_PIN_BOTTOM, bBottomFree);
    return TRUE;
}

static void OnDefaults(HWND hDlg) {
    numRows = 15;
    numCols = 15;
    fd = nPerspScrollVal = 25;
    ShowPerspective(hDlg);
    SetScrollPos(hPerspScroll, SB_CTL, 25, TRUE);
    ShowRows(hDlg);
    ShowCols(hDlg);
    // One call, made after both counts are set, covers rows and columns together.
    ReAllocateGrids();
}

// Refused, the radio buttons show the mode in force again, not the Lighting just clicked.
static void OnLighting(HWND hDlg) {
    if (bNotEnoughColors) {
        MessageBox(hWnd, "Not Enough Colors", "Warning", MB_OK);
        // The mode flags were not touched by the refusal, so bStereo still tells which button to
        // tick.
        CheckRadioButton(hDlg, IDC_MONO, IDC_LIGHTING, bStereo ? IDC_STEREO : IDC_MONO);
        return;
    }
    bColor = 1;
    bStereo = 0;
}

// The box has toggled itself already; setting it again keeps box and flag in step.
static void TogglePin(HWND hDlg, int16_t id, int16_t& bFree) {
    if (bFree) {
        CheckDlgButton(hDlg, id, 8);
        bFree = 0;
    } else {
        CheckDlgButton(hDlg, id, 0);
        bFree = 1;
    }
}

static BOOL OnCommand(HWND hDlg, WPARAM id) {
    switch (id) {
    case IDC_DONE:
        DestroyWindow(hDlg);
        bDisplayDialogExists = 0;
        return TRUE;
    case IDC_DEFAULTS: OnDefaults(hDlg); return TRUE;
    // Two flags encode the mode: mono clears both, stereo sets bStereo alone and lighting sets
    // bColor alone, so each switch has to write both.
    case IDC_MONO:
        bColor = 0;
        bStereo = 0;
        SelectMonoPen();
        return TRUE;
    case IDC_STEREO:
        bColor = 0;
        bStereo = 1;
        return TRUE;
    case IDC_LIGHTING: OnLighting(hDlg); return TRUE;
    case IDC_PIN_TOP: TogglePin(hDlg, IDC_PIN_TOP, bTopFree); return TRUE;
    case IDC_PIN_BOTTOM: TogglePin(hDlg, IDC_PIN_BOTTOM, bBottomFree); return TRUE;
    case IDC_PIN_LEFT: TogglePin(hDlg, IDC_PIN_LEFT, bLeftFree); return TRUE;
    case IDC_PIN_RIGHT: TogglePin(hDlg, IDC_PIN_RIGHT, bRightFree); return TRUE;
    }
    return FALSE;
}

// Every message from the rows or columns arrows relabels and restarts the mesh.
static BOOL OnVScroll(HWND hDlg, WPARAM code, HWND hBar) {
    if (hBar == hRowScroll) {
        // The sum is clamped before it is stored: a page up from 98 rows gives 103 and then 100, a
        // page down from 4 gives -1 and then 3.
        numRows = ClampValue(numRows + ScrollChange(rowSteps, code), 3, 100);
        ShowRows(hDlg);
    } else if (hBar == hColScroll) {
        numCols = ClampValue(numCols + ScrollChange(colSteps, code), 3, 100);
        ShowCols(hDlg);
    } else {
        return FALSE;
    }
    ReAllocateGrids();
    return TRUE;
}

static BOOL OnHScroll(HWND hDlg, WPARAM code, LPARAM lParam) {
    // In this message lParam packs the bar's handle in the high word and the thumb position in the
    // low word.
    if (HIWORD(lParam) != hPerspScroll) return FALSE;
    // Dragging supplies an absolute position. Other codes step from the stored one, and a code
    // missing from perspSteps, such as SB_ENDSCROLL, adds 0 and leaves the value where it was.
    if (code == SB_THUMBTRACK)
        nPerspScrollVal = ClampValue(int16_t(LOWORD(lParam)), 5, 100);
    else
        nPerspScrollVal = ClampValue(nPerspScrollVal + ScrollChange(perspSteps, code), 5, 100);
    SetScrollPos(hPerspScroll, SB_CTL, nPerspScrollVal, TRUE);
    fd = nPerspScrollVal;
    ShowPerspective(hDlg);
    return TRUE;
}

BOOL DISPLAYDIALOGPROC(HWND hDlg, UINT iMessage, WPARAM wParam, LPARAM lParam) {
    switch (iMessage) {
    case WM_INITDIALOG: return OnInitDialog(hDlg);
    case WM_COMMAND: return OnCommand(hDlg, wParam);
    case WM_VSCROLL: return OnVScroll(hDlg, wParam, HIWORD(lParam));
    case WM_HSCROLL: return OnHScroll(hDlg, wParam, lParam);
    }
    // FALSE tells the dialog manager that the message was not handled here.
    return FALSE;
}
