// The viewer's keyboard, mouse and wheel: scrolling, the buttons, links and the way back.
#include "platform/help/help_viewer_state.h"

namespace help {
namespace {

// Turns keys, clicks and the wheel into scrolling and moves between topics. A press in mouseDown
// records in grab_ what was hit and captures the mouse; mouseMove follows it, and mouseUp or
// cancelPress ends it, the first acting on a button or link and the second not. A held scroll bar
// also runs a timer that repeats its step.
constexpr UINT kRepeatTimer = 1;  // a held scroll arrow or page area steps again
constexpr int kWheelDelta = 120;      // one notch
constexpr int kLinesPerNotch = 3;

}  // namespace

void Viewer::key(WPARAM vk) {
    switch (vk) {
    case VK_UP: scrollBy(-lineStep()); break;
    case VK_DOWN: scrollBy(lineStep()); break;
    case VK_PRIOR: scrollBy(-pageStep()); break;
    case VK_NEXT: scrollBy(pageStep()); break;
    case VK_HOME: scrollTo(0); break;
    case VK_END: scrollTo(scrollLimit()); break;
    case VK_BACK: back(); break;
    case VK_TAB: moveFocus(GetKeyState(VK_SHIFT) < 0 ? -1 : 1); break;
    case VK_RETURN: follow(focusedLink_); break;
    default: break;
    }
}

bool Viewer::systemKey(WPARAM vk) {
    if (vk != VK_LEFT) return false;
    back();
    return true;
}

ViewerButton Viewer::buttonAt(int x, int y) const {
    for (ViewerButton b : {ViewerButton::Index, ViewerButton::Back})
        if (buttonRect(b).contains(x, y)) return b;
    return ViewerButton::None;
}

int Viewer::linkAt(int x, int y) const {
    gdi::Rect view = textArea();
    if (!view.contains(x, y)) return -1;
    // Client to layout coordinates: at y 50, below the 30-pixel button row and scrolled by 100,
    // the link is sought at 120.
    return LinkAt(layout_, x - view.left, y - view.top + scroll_);
}

void Viewer::mouseDown(int x, int y) {
    pointerX_ = x;
    pointerY_ = y;
    if (ViewerButton b = buttonAt(x, y); b != ViewerButton::None) {
        // A greyed Back takes no grab, so its release does nothing either.
        if (b == ViewerButton::Back && !canGoBack()) return;
        grab_ = Grab::Button;
        grabbedButton_ = b;
    } else if (hasScrollBar_ && barArea_.contains(x, y)) {
        grab_ = Grab::ScrollBar;
        controls::ScrollPart part = bar_.press(barGeometry(), x - barArea_.left, y - barArea_.top, scroll_);
        if (part != controls::ScrollPart::Thumb) stepBar(part);
        SetTimer(hwnd_, kRepeatTimer, controls::kScrollFirstRepeatDelay, nullptr);
    } else if (int link = linkAt(x, y); link >= 0) {
        grab_ = Grab::Link;
        grabbedLink_ = link;
    } else {
        return;
    }
    // With capture the release arrives even outside the window; otherwise grab_ would stay set.
    SetCapture(hwnd_);
    redraw();
}

void Viewer::mouseMove(int x, int y) {
    pointerX_ = x;
    pointerY_ = y;
    if (grab_ == Grab::Button) redraw();
    if (grab_ != Grab::ScrollBar) return;
    if (auto pos = bar_.drag(barGeometry(), x - barArea_.left, y - barArea_.top)) scrollTo(*pos);
    redraw();
}

void Viewer::mouseUp(int x, int y) {
    Grab grab = grab_;
    // Cleared before acting, so the topic shown next starts with nothing held.
    grab_ = Grab::None;
    if (grab == Grab::None) return;
    ReleaseCapture();
    redraw();
    switch (grab) {
    case Grab::Button:
        // Sliding off before letting go calls the press off.
        if (buttonAt(x, y) == grabbedButton_) press(grabbedButton_);
        break;
    case Grab::ScrollBar:
        bar_.release();
        KillTimer(hwnd_, kRepeatTimer);
        break;
    case Grab::Link:
        if (linkAt(x, y) == grabbedLink_) follow(grabbedLink_);
        break;
    case Grab::None:
        break;
    }
}

void Viewer::cancelPress() {
    if (grab_ == Grab::None) return;
    if (grab_ == Grab::ScrollBar) {
        bar_.release();
        KillTimer(hwnd_, kRepeatTimer);
    }
    grab_ = Grab::None;
    ReleaseCapture();
    redraw();
}

// Multiplying before dividing keeps part notches: with 16-pixel lines a delta of 40 gives -40 * 3
// * 16 / 120 = -16, one line up.
void Viewer::wheel(int delta) { scrollBy(-delta * kLinesPerNotch * lineStep() / kWheelDelta); }

void Viewer::timer() {
    if (grab_ != Grab::ScrollBar) {
        KillTimer(hwnd_, kRepeatTimer);
        return;
    }
    // Setting the same timer id again replaces the first delay with the repeat interval.
    SetTimer(hwnd_, kRepeatTimer, controls::kScrollRepeatInterval, nullptr);
    if (bar_.repeats(barGeometry(), scroll_)) stepBar(bar_.held());
}

}  // namespace help
