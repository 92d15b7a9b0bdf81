// Drawing the viewer in the classic help look: a grey button row, the topic on white
// with its title in navy over a rule, links in green and underlined, and the scroll bar.
#include "platform/help/help_viewer_state.h"

#include "platform/look/classic_look.h"

namespace help {
namespace {

// Paints the client area in up to three parts: the button row, the topic and, when there is one,
// the scroll bar. Each part gets its own canvas from CanvasFor, so its drawing counts from that
// part's corner. Painting only reads the Viewer's state: layout_ supplies positions measured from
// the topic's top, and paintTopic shifts them up by scroll_. The input code changes that state and
// asks for a repaint.
constexpr uint32_t kTitleColour = gdi::Rgb(0, 0, 128);
constexpr uint32_t kLinkColour = gdi::Rgb(0, 128, 0);

// A canvas over part of the window, given in client coordinates.
look::Canvas CanvasFor(Window& w, const gdi::Rect& part) {
    // The window draws into its top-level window's surface, so the client origin is added to reach
    // surface coordinates.
    gdi::Rect client = ClientInSurface(w);
    gdi::Rect area{client.left + part.left, client.top + part.top, client.left + part.right,
                   client.top + part.bottom};
    return look::Canvas(TopLevelOf(w).top->surface, area, VisibleClip(w));
}

uint32_t ColourOf(PieceKind kind) {
    switch (kind) {
    case PieceKind::Title: return kTitleColour;
    case PieceKind::Link: return kLinkColour;
    case PieceKind::Text: break;
    }
    return look::kText;
}

void DrawButton(look::Canvas& c, const gdi::Rect& r, std::string_view label, bool pressed, bool enabled) {
    gdi::Rect face = look::PushButtonFrame(c, r, pressed, false);
    gdi::Rect text = look::CentredText(face, label);
    int shift = pressed ? 1 : 0;
    // The light copy, one pixel down and right, must go first; the grey label then covers it and
    // leaves an etched edge.
    if (!enabled) c.text(text.left + 1, text.top + 1, label, look::kHighlight);
    c.text(text.left + shift, text.top + shift, label, enabled ? look::kText : look::kGrayText);
}

// A small round dot.
void DrawBullet(look::Canvas& c, const gdi::Rect& r) {
    // Two overlapping fills leave out the four corners: a 4 x 4 box gets 12 of its 16 pixels.
    c.fill({r.left + 1, r.top, r.right - 1, r.bottom}, look::kText);
    c.fill({r.left, r.top + 1, r.right, r.bottom - 1}, look::kText);
}

gdi::Rect Shifted(const gdi::Rect& r, int dy) { return {r.left, r.top + dy, r.right, r.bottom + dy}; }

}  // namespace

void Viewer::paint(Window& w) const {
    paintButtons(w);
    paintTopic(w);
    if (hasScrollBar_) paintScrollBar(w);
}

// Raised arrows (pressed while held with the pointer on them) and a raised thumb.
void Viewer::paintScrollBar(Window& w) const {
    using controls::ScrollPart;
    look::Canvas c = CanvasFor(w, barArea_);
    controls::ScrollBarGeometry g = barGeometry();
    c.fill(c.bounds(), look::kFace);
    look::Outline(c, c.bounds(), look::kFrame);
    bool pressed = bar_.pointerOnHeld(g, scroll_);
    for (auto [part, direction] : {std::pair{ScrollPart::LineUp, look::Direction::Up},
                                   std::pair{ScrollPart::LineDown, look::Direction::Down}}) {
        // Both arrows share pressed, so the held part is compared as well, or both would look
        // pushed in.
        gdi::Rect face = look::RaisedBox(c, g.partRect(part, scroll_), pressed && bar_.held() == part);
        look::ArrowMark(c, face, direction, look::kText);
    }
    if (g.hasThumb()) look::RaisedBox(c, g.partRect(ScrollPart::Thumb, scroll_), false);
}

void Viewer::paintButtons(Window& w) const {
    look::Canvas c = CanvasFor(w, {0, 0, width_, kButtonRowHeight});
    c.fill({0, 0, width_, kButtonRowHeight - 1}, look::kFace);
    c.hline(0, width_, kButtonRowHeight - 1, look::kFrame);
    for (auto [button, label] : {std::pair{ViewerButton::Index, "Index"}, std::pair{ViewerButton::Back, "Back"}}) {
        // Needs the pointer on the button too, so sliding off shows that letting go will do
        // nothing.
        bool pressed = grab_ == Grab::Button && grabbedButton_ == button && buttonAt(pointerX_, pointerY_) == button;
        bool enabled = button != ViewerButton::Back || canGoBack();
        DrawButton(c, buttonRect(button), label, pressed, enabled);
    }
}

void Viewer::paintTopic(Window& w) const {
    gdi::Rect view = textArea();
    look::Canvas c = CanvasFor(w, view);
    c.fill(c.bounds(), look::kWindow);
    const int line = gdi::SystemFont().height, underline = gdi::SystemFont().ascent + 1;
    const int dy = -scroll_;
    for (const Piece& p : layout_.pieces) {
        // Skips lines wholly outside the view: scrolled by 100 with 16-pixel lines, a piece at 84
        // ends at 0 and is left out, while one at 85 still shows a row.
        if (p.y + dy + line <= 0 || p.y + dy >= view.height()) continue;
        int right = c.text(p.x, p.y + dy, p.text, ColourOf(p.kind));
        if (p.kind == PieceKind::Link) c.hline(p.x, right, p.y + dy + underline, kLinkColour);
    }
    c.fill(Shifted(layout_.rule, dy), kTitleColour);
    for (const gdi::Rect& bullet : layout_.bullets) DrawBullet(c, Shifted(bullet, dy));
    // A link can have several boxes, and each is outlined; -1 means no link has the focus.
    if (focusedLink_ >= 0)
        for (const gdi::Rect& box : layout_.links[size_t(focusedLink_)].boxes)
            look::FocusRect(c, look::Inflate(Shifted(box, dy), 1, 0));
}

}  // namespace help
