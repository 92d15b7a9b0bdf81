// The SCROLLBAR class (SBS_HORZ, SBS_VERT): arrows and page areas send their line and
// page codes, repeated while held; the thumb sends SB_THUMBTRACK as it is dragged and
// SB_THUMBPOSITION when let go; SB_ENDSCROLL ends every action, as does WM_CANCELMODE
// (the focus went away while it was held) as though let go. A bar given the focus takes
// the arrows, Page Up, Page Down, Home and End, each sending its code and SB_ENDSCROLL
// when let go. The bar never moves its own thumb: its owner calls SetScrollPos.
#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/control_window.h"
#include "platform/user/controls/scroll_bar_tracking.h"
#include "platform/observe.h"

#include <algorithm>
#include <memory>

namespace user::controls {
namespace {

constexpr UINT kRepeatTimer = 1;

struct ScrollBarState : WindowExtra {
    ScrollRange range;
    int pos = 0;
    ScrollBarTracking tracking;  // what a press started, until the button comes up
    bool repeating = false;      // the first repeat has come: the timer runs at the interval
    int trackPos = 0;            // thumb drags: the last position reported
};

int Clamped(const ScrollRange& r, int pos) { return r.max < r.min ? r.min : std::clamp(pos, r.min, r.max); }

bool IsVertical(const Window& w) { return (w.style & SBS_VERT) != 0; }

ScrollBarGeometry GeometryOf(const Window& w, const ScrollBarState& s) {
    return ScrollBarGeometry(w.rect.width(), w.rect.height(), IsVertical(w), s.range);
}

WPARAM CodeOf(ScrollPart part) {
    switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
    }
}

// WM_HSCROLL or WM_VSCROLL to the parent; false when the bar is gone afterwards.
bool Notify(HWND hwnd, WPARAM code, int pos) {
    Window* w = Find(hwnd);
    if (!w) return false;
    SendMessage(w->parent, IsVertical(*w) ? WM_VSCROLL : WM_HSCROLL, code, MAKELONG(WORD(pos), hwnd));
    return Find(hwnd) != nullptr;
}

void Press(HWND hwnd, Window& w, ScrollBarState& s, int x, int y) {
    ScrollBarGeometry g = GeometryOf(w, s);
    if (g.partAt(x, y, s.pos) == ScrollPart::None) return;
    ScrollPart part = s.tracking.press(g, x, y, s.pos);
    s.repeating = false;
    s.trackPos = 0;
    SetCapture(hwnd);
    Redraw(hwnd);
    if (part == ScrollPart::Thumb) {
        s.trackPos = s.pos;
        Notify(hwnd, SB_THUMBTRACK, s.pos);
        return;
    }
    SetTimer(hwnd, kRepeatTimer, kScrollFirstRepeatDelay, nullptr);
    Notify(hwnd, CodeOf(part), s.pos);
}

void Move(HWND hwnd, Window& w, ScrollBarState& s, int x, int y) {
    if (s.tracking.held() == ScrollPart::None) return;
    ScrollBarGeometry g = GeometryOf(w, s);
    bool wasOn = s.tracking.pointerOnHeld(g, s.pos);
    std::optional<int> pos = s.tracking.drag(g, x, y);
    if (!pos) {
        if (s.tracking.pointerOnHeld(g, s.pos) != wasOn) Redraw(hwnd);
        return;
    }
    if (*pos == s.trackPos) return;
    s.trackPos = *pos;
    Notify(hwnd, SB_THUMBTRACK, *pos);
}

void Repeat(HWND hwnd, Window& w, ScrollBarState& s) {
    ScrollPart part = s.tracking.held();
    if (part == ScrollPart::None || part == ScrollPart::Thumb) return;
    if (!s.repeating) {
        s.repeating = true;
        SetTimer(hwnd, kRepeatTimer, kScrollRepeatInterval, nullptr);
    }
    if (s.tracking.repeats(GeometryOf(w, s), s.pos)) Notify(hwnd, CodeOf(part), s.pos);
}

void Release(HWND hwnd, ScrollBarState& s) {
    ScrollPart part = s.tracking.held();
    if (part == ScrollPart::None) return;
    int trackPos = s.trackPos;
    s.tracking.release();
    s.repeating = false;
    s.trackPos = 0;
    KillTimer(hwnd, kRepeatTimer);
    ReleaseCapture();
    Redraw(hwnd);
    if (part == ScrollPart::Thumb && !Notify(hwnd, SB_THUMBPOSITION, trackPos)) return;
    ScrollBarState* still = StateOf<ScrollBarState>(hwnd);
    if (still) Notify(hwnd, SB_ENDSCROLL, still->pos);
}

// The keys of a focused bar and the codes they send, as the arrows and page areas do
// (up and left the line up, down and right the line down).
struct KeyCode {
    WPARAM vk;
    WPARAM code;
};
constexpr KeyCode kKeyCodes[] = {
    {VK_UP, SB_LINEUP},     {VK_LEFT, SB_LINEUP}, {VK_DOWN, SB_LINEDOWN}, {VK_RIGHT, SB_LINEDOWN},
    {VK_PRIOR, SB_PAGEUP},  {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},    {VK_END, SB_BOTTOM},
};

const KeyCode* KeyCodeOf(WPARAM vk) {
    for (const KeyCode& k : kKeyCodes)
        if (k.vk == vk) return &k;
    return nullptr;
}

// A key goes unheard while a press of the mouse holds a part of the bar.
void Key(HWND hwnd, ScrollBarState& s, WPARAM vk, bool down) {
    const KeyCode* key = KeyCodeOf(vk);
    if (!key || s.tracking.held() != ScrollPart::None) return;
    Notify(hwnd, down ? key->code : SB_ENDSCROLL, s.pos);
}

void PaintArrow(look::Canvas& c, const gdi::Rect& r, look::Direction d, bool pressed) {
    gdi::Rect face = look::RaisedBox(c, r, pressed);
    int shift = pressed ? 1 : 0;
    look::ArrowMark(c, {face.left + shift, face.top + shift, face.right + shift, face.bottom + shift}, d,
                    look::kFrame);
}

void Paint(HWND hwnd) {
    Window& w = *Find(hwnd);
    ScrollBarState& s = *StateOf<ScrollBarState>(hwnd);
    look::Canvas c = BeginPaint(hwnd);
    ScrollBarGeometry g = GeometryOf(w, s);
    bool vertical = g.vertical();
    c.fill(c.bounds(), look::kFace);
    look::Outline(c, c.bounds(), look::kFrame);
    bool held = s.tracking.pointerOnHeld(g, s.pos);
    auto isHeld = [&](ScrollPart part) { return held && s.tracking.held() == part; };
    PaintArrow(c, g.partRect(ScrollPart::LineUp, s.pos), vertical ? look::Direction::Up : look::Direction::Left,
               isHeld(ScrollPart::LineUp));
    PaintArrow(c, g.partRect(ScrollPart::LineDown, s.pos),
               vertical ? look::Direction::Down : look::Direction::Right, isHeld(ScrollPart::LineDown));
    // A held page area darkens inside the bar's outline.
    for (ScrollPart page : {ScrollPart::PageUp, ScrollPart::PageDown})
        if (isHeld(page))
            c.fill(look::Inflate(g.partRect(page, s.pos), vertical ? -1 : 0, vertical ? 0 : -1), look::kShadow);
    if (g.hasThumb()) {
        // One pixel longer at each end, so that its end lines lie on the arrows' lines
        // when it stands at either end of the track.
        gdi::Rect thumb = g.partRect(ScrollPart::Thumb, s.pos);
        look::RaisedBox(c, look::Inflate(thumb, vertical ? 0 : 1, vertical ? 1 : 0), false);
    }
    // The focus shows inside the thumb, or inside the whole bar when it has none.
    if (GetFocus() == hwnd)
        look::FocusRect(c, look::Inflate(g.hasThumb() ? g.partRect(ScrollPart::Thumb, s.pos) : c.bounds(), -2, -2));
}

}  // namespace

std::optional<ScrollBarView> ViewOfScrollBar(HWND hwnd) {
    Window* w = Find(hwnd);
    ScrollBarState* s = StateOf<ScrollBarState>(hwnd);
    if (!w || !s) return std::nullopt;
    return ScrollBarView{GeometryOf(*w, *s), s->pos};
}

LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (!w) return 0;
    if (msg == WM_CREATE) {
        w->extra = std::make_unique<ScrollBarState>();
        return 0;
    }
    ScrollBarState* s = StateOf<ScrollBarState>(hwnd);
    if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_LBUTTONDOWN: Press(hwnd, *w, *s, MouseX(lParam), MouseY(lParam)); return 0;
    case WM_MOUSEMOVE: Move(hwnd, *w, *s, MouseX(lParam), MouseY(lParam)); return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE: Release(hwnd, *s); return 0;
    case WM_TIMER:
        if (wParam == kRepeatTimer) Repeat(hwnd, *w, *s);
        return 0;
    case WM_KEYDOWN: Key(hwnd, *s, wParam, true); return 0;
    case WM_KEYUP: Key(hwnd, *s, wParam, false); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: Redraw(hwnd); return 0;
    // No stop of the dialog's Tab and arrow keys; once given the focus, it keeps the arrows.
    case WM_GETDLGCODE: return GetFocus() == hwnd ? DLGC_WANTARROWS : 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace user::controls

using user::controls::ScrollBarState;
using user::controls::StateOf;

// Only scroll bar controls (SB_CTL) are provided: windows here have no scroll bars of their own.
void SetScrollRange(HWND hwnd, int16_t bar, int16_t min, int16_t max, BOOL redraw) {
    ScrollBarState* s = StateOf<ScrollBarState>(hwnd);
    if (!s || bar != SB_CTL) return;
    s->range = {min, max};
    s->pos = user::controls::Clamped(s->range, s->pos);
    if (redraw) user::controls::Redraw(hwnd);
}

int16_t SetScrollPos(HWND hwnd, int16_t bar, int16_t pos, BOOL redraw) {
    ScrollBarState* s = StateOf<ScrollBarState>(hwnd);
    if (!s || bar != SB_CTL) return 0;
    int previous = s->pos;
    s->pos = user::controls::Clamped(s->range, pos);
    if (redraw && s->pos != previous) user::controls::Redraw(hwnd);
    return int16_t(previous);
}

int16_t GetScrollPos(HWND hwnd, int16_t bar) {
    ScrollBarState* s = StateOf<ScrollBarState>(hwnd);
    return s && bar == SB_CTL ? int16_t(s->pos) : 0;
}
