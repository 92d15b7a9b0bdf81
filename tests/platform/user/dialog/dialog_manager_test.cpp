// Making dialogs from templates: placement, controls, WM_INITDIALOG and the focus, the
// control library, closing, and which control a click reaches.
#include "platform/observe.h"
#include "resources/resource_ids.h"
#include "tests/support/dialog_fixture.h"
#include "tests/support/queued_input.h"
#include "tests/support/test_templates.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace dialogtest;

// The backend's record of the desktop window behind a top-level window. It is dereferenced
// unchecked, so the window must still exist; read what is needed before destroying it.
const platform::HeadlessBackend::Window& Desktop(HWND top) {
    return *platform::Headless().window(user::Find(top)->top->backendId);
}

TEST(DialogManager, TheClientAreaGoesToTheTemplatePointOfTheOwnersClientArea) {
    HWND owner = MakeOwner();
    HWND dlg = CreateDialog(0, "display", owner, RecordingDialogProc);  // any case
    ASSERT_NE(dlg, 0);
    int ox, oy;
    // The template point counts from the owner's client area, so the expected position is this
    // origin plus 59 * 2 = 118 across and 19 * 2 = 38 down.
    user::ClientOriginOnScreen(*user::Find(owner), ox, oy);
    const auto& desk = Desktop(dlg);
    EXPECT_NE(user::Find(dlg)->top->backendId, user::Find(owner)->top->backendId) << "a desktop window of its own";
    EXPECT_EQ(desk.spec.x, ox + 118);  // 59, 19 dialog units
    EXPECT_EQ(desk.spec.y, oy + 38);
    EXPECT_EQ(desk.spec.width, 240);   // 120 x 162 units
    EXPECT_EQ(desk.spec.height, 324);
    EXPECT_EQ(desk.spec.title, "Display");
    // The backend links windows by its own ids, not by window handles.
    EXPECT_EQ(desk.spec.owner, user::Find(owner)->top->backendId);
    EXPECT_TRUE(desk.visible);
    EXPECT_EQ(GetParent(dlg), owner);
    EXPECT_EQ(CreateDialog(0, "NOSUCH", owner, RecordingDialogProc), 0);
}

TEST(DialogManager, ADialogIsPlacedWhollyInTheDesktopsWorkArea) {
    // A work area with a panel on the left and at the top; the owner's client area
    // starts near the desktop's corner.
    platform::Headless().setWorkArea({30, 24, 630, 474});
    HWND owner = MakeOwner();
    const DialogItemResource none[] = {{1, "BUTTON", "x", 0, 0, 10, 10, kChild}};
    user::FrameMetrics f = user::FrameOf(kDialogStyle);
    // The outer size: a frame on both sides of each dimension, and the caption once, on top of the
    // 80 by 40 pixel client area.
    const int width = 80 + 2 * f.frame, height = 40 + 2 * f.frame + f.caption;  // 40 x 20 units
    struct Case {
        int16_t x, y;          // the template point, in dialog units
        int left, top;         // where the outer rectangle goes
    } cases[] = {
        {-200, -200, 30, 24},                        // past the top left: into the corner
        {2000, 1500, 630 - width, 474 - height},     // past the bottom right: its far edges on the area's
        {2000, -200, 630 - width, 24},
    };
    for (const Case& c : cases) {
        HWND dlg = OpenDialog({"FAR", "Far", c.x, c.y, 40, 20, kDialogStyle, none}, owner);
        const auto& desk = Desktop(dlg);
        // The backend holds the client area's position while the cases give the outer corner, so
        // the frame is added across, and the frame and caption down. For the first case that is 30
        // + frame and 24 + frame + caption.
        EXPECT_EQ(desk.spec.x, c.left + f.frame) << c.x << "," << c.y;
        EXPECT_EQ(desk.spec.y, c.top + f.frame + f.caption) << c.x << "," << c.y;
        DestroyWindow(dlg);
    }
}

TEST(DialogManager, ADialogHasACaptionWithoutASystemMenuOnTheDesktop) {
    HWND owner = MakeOwner();
    HWND dlg = CreateDialog(0, "display", owner, RecordingDialogProc);
    EXPECT_GT(Desktop(dlg).spec.caption, 0);
    EXPECT_FALSE(Desktop(dlg).spec.systemMenu);
    EXPECT_TRUE(Desktop(owner).spec.systemMenu);
}

HWND lastAtInit = 0;
// Runs while the dialog is still being opened, so finding the template's last control here shows
// that they have all been made by then. It records the message in gSeen itself, because the test
// reads it back through SeenOf.
BOOL CheckAtInit(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        lastAtInit = GetDlgItem(hDlg, 40);  // the last control of the template
        gSeen.push_back({msg, wParam, lParam});
        SetFocus(GetDlgItem(hDlg, 2));
        return FALSE;  // it has set the focus itself
    }
    return FALSE;
}

TEST(DialogManager, ControlsExistInTemplateOrderBeforeWmInitDialog) {
    // Without the library some of the template's controls would be missing, and the children would
    // no longer pair up with kKeysItems by index.
    LoadLibrary("bwcc.dll");
    HWND dlg = OpenDialog(kKeys, MakeOwner(), CheckAtInit);
    ASSERT_NE(lastAtInit, 0);
    user::Window& w = *user::Find(dlg);
    ASSERT_EQ(w.children.size(), std::size(kKeysItems));
    for (size_t i = 0; i < w.children.size(); ++i) {
        user::Window& c = *user::Find(w.children[i]);
        EXPECT_EQ(c.id, kKeysItems[i].id);
        // One dialog unit is 2 pixels in both directions with the 8 by 16 base units.
        EXPECT_EQ(c.rect.left, kKeysItems[i].x * 2);
        EXPECT_EQ(c.rect.height(), kKeysItems[i].cy * 2);
    }
    ASSERT_EQ(SeenOf(WM_INITDIALOG).size(), 1u);
    EXPECT_EQ(SeenOf(WM_INITDIALOG)[0].wParam, GetDlgItem(dlg, 1)) << "the control that would get the focus";
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 2)) << "returning 0 leaves the focus where the procedure put it";
}

// Loads are counted. Two successful loads bring the count to 2, the first FreeLibrary leaves 1 and
// controls are still made, and the second leaves 0 and control 10 is missing again. The opening
// checks need the count to be zero when the test starts.
TEST(DialogManager, LibraryControlsExistOnlyWhileTheLibraryIsLoaded) {
    HWND owner = MakeOwner();
    EXPECT_EQ(LoadLibrary("OTHER.DLL"), 0);
    HWND without = OpenDialog(kKeys, owner);
    ASSERT_NE(without, 0) << "the dialog is made all the same";
    EXPECT_EQ(GetDlgItem(without, 10), 0);
    EXPECT_NE(GetDlgItem(without, 1), 0);

    HINSTANCE library = LoadLibrary("Bwcc.Dll");
    ASSERT_NE(library, 0);
    EXPECT_EQ(LoadLibrary("BWCC.DLL"), library);
    HWND with = OpenDialog(kKeys, owner);
    EXPECT_NE(GetDlgItem(with, 10), 0);
    FreeLibrary(library);
    EXPECT_NE(OpenDialog(kKeys, owner), 0);
    EXPECT_NE(GetDlgItem(OpenDialog(kKeys, owner), 10), 0) << "still loaded once";
    FreeLibrary(library);
    EXPECT_EQ(GetDlgItem(OpenDialog(kKeys, owner), 10), 0);
    // This dialog was opened while the library was loaded; its check box must go on working after
    // the last FreeLibrary.
    ClickCentre(GetDlgItem(with, 20));
    EXPECT_EQ(IsDlgButtonChecked(with, 20), 1u) << "controls made before keep working";
}

TEST(DialogManager, CloseRequestsAreIgnoredAndDestroyWindowTakesTheControls) {
    LoadLibrary("BWCC.DLL");
    HWND dlg = OpenDialog(kKeys, MakeOwner());
    HWND control = GetDlgItem(dlg, 20);
    platform::InputEvent close;
    close.type = platform::InputEvent::Type::CloseRequest;
    // Input events name the backend's window, not the HWND.
    close.window = user::Find(dlg)->top->backendId;
    QueueInput(close);
    Pump();
    EXPECT_TRUE(IsWindow(dlg));
    // Taken before DestroyWindow, since the backend id can no longer be looked up through the
    // handle once the window is gone.
    platform::WindowId desk = user::Find(dlg)->top->backendId;
    EXPECT_TRUE(DestroyWindow(dlg));
    EXPECT_FALSE(IsWindow(control));
    EXPECT_EQ(platform::Headless().window(desk), nullptr);
    EXPECT_EQ(user::dialog::FindDialogByCaption("Keys"), 0);
}

TEST(DialogManager, TextsOfControlsById) {
    HWND dlg = OpenDialog(kKeys, MakeOwner());
    char buf[16];
    SetDlgItemText(dlg, 21, " rows: 15");
    EXPECT_EQ(GetDlgItemText(dlg, 21, buf, sizeof buf), 9);
    EXPECT_STREQ(buf, " rows: 15");
    // A buffer of 5 holds 4 characters and the terminating zero, and the return value counts only
    // the characters copied.
    EXPECT_EQ(GetDlgItemText(dlg, 21, buf, 5), 4);
    EXPECT_STREQ(buf, " row");
    // A missing control gives 0 and also empties the buffer, which still held the text of the call
    // before.
    EXPECT_EQ(GetDlgItemText(dlg, 77, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(GetDlgItem(dlg, 77), 0);
    EXPECT_EQ(user::dialog::FindDialogByCaption("KEYS"), dlg);
}

TEST(DialogManager, TheTopmostControlUnderThePointerGetsTheClickAndStaysVisible) {
    LoadLibrary("BWCC.DLL");
    HWND dlg = OpenDialog(*FindDialogResource("DISPLAY"), MakeOwner());
    HWND picture = GetDlgItem(dlg, IDC_MESH_PICTURE), right = GetDlgItem(dlg, IDC_PIN_RIGHT);
    // The right pin box (146..158) straddles the picture's right edge (86..150).
    gdi::Rect box = user::Find(right)->rect;
    // Guards the rest of the test: if the template changed so that the two no longer overlapped,
    // the pixel checks would say nothing about which is drawn on top.
    ASSERT_FALSE(box.intersect(user::Find(picture)->rect).empty());
    ClickCentre(right);
    std::vector<Seen> commands = SeenOf(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, IDC_PIN_RIGHT);
    // Pressing the picture repaints it; the boxes above it are painted again above it.
    MouseMove(picture, 20, 20);
    MouseDown(picture, 20, 20);
    // Inside the box, over the picture's black ground.
    EXPECT_EQ(ShownPixel(right, 2, 3), gdi::Rgb(255, 255, 255));
    MouseUp(picture, 20, 20);
    // The release changes the picture's look again, so the order is checked a second time.
    EXPECT_EQ(ShownPixel(right, 2, 3), gdi::Rgb(255, 255, 255));
}

}  // namespace
