// The viewer's navigation: the topic shown, the way back, the layout for the window's
// size and the scroll position within it.
#include "platform/help/help_viewer_state.h"

#include <algorithm>

namespace help {

// Keeps the topic, its layout and the scroll position in step. Opening a document, moving to
// another topic and going back all end in show, which lays the topic out before scrolling, because
// the scroll limit comes from the layout. goTo first records the place being left, and back takes
// it off again. Layout positions count from the topic's top, so code that deals in client
// coordinates adjusts for scroll_ and the button row.
void Viewer::open(HelpDocument doc, std::string_view topic) {
    doc_ = std::move(doc);
    history_.clear();
    show(doc_.file.FindTopic(topic).value_or(doc_.file.indexTopic), 0);
}

void Viewer::show(size_t topic, int scroll) {
    topic_ = topic;
    focusedLink_ = -1;
    scroll_ = 0;
    layOut();
    scrollTo(scroll);
    redraw();
}

void Viewer::goTo(size_t topic) {
    // The topic already shown just returns to its top and adds nothing to the way back.
    if (topic == topic_) {
        scrollTo(0);
        return;
    }
    history_.push_back({topic_, scroll_});
    show(topic, 0);
}

void Viewer::back() {
    if (history_.empty()) return;
    Visit visit = history_.back();
    history_.pop_back();
    show(visit.topic, visit.scroll);
}

void Viewer::follow(int link) {
    // Covers -1, the value when no link is focused.
    if (link < 0 || size_t(link) >= layout_.links.size()) return;
    if (auto topic = doc_.file.FindTopic(layout_.links[size_t(link)].target)) goTo(*topic);
}

void Viewer::press(ViewerButton button) {
    if (button == ViewerButton::Index) goTo(doc_.file.indexTopic);
    if (button == ViewerButton::Back) back();
}

void Viewer::resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    layOut();
    redraw();
}

// Laid out for the whole width first; a topic taller than the window is laid out again
// beside the scroll bar.
void Viewer::layOut() {
    int viewHeight = std::max(0, height_ - kButtonRowHeight);
    layout_ = LayOutTopic(topic(), width_);
    // A window no wider than the bar goes without one, so the second layout gets a width above
    // zero.
    hasScrollBar_ = layout_.height > viewHeight && width_ > kScrollBarWidth;
    if (hasScrollBar_) layout_ = LayOutTopic(topic(), width_ - kScrollBarWidth);
    barArea_ = {width_ - kScrollBarWidth, kButtonRowHeight, width_, std::max(kButtonRowHeight, height_)};
    // A larger window lowers the limit: a 1000-pixel topic scrolled to 570 in a 430-pixel view
    // must move to 400 when the view grows to 600.
    scroll_ = std::clamp(scroll_, 0, scrollLimit());
    if (focusedLink_ >= int(layout_.links.size())) focusedLink_ = -1;
}

int Viewer::scrollLimit() const { return std::max(0, layout_.height - textArea().height()); }

int Viewer::lineStep() const { return gdi::SystemFont().height; }

// Leaves one line of overlap: a 430-pixel view with 16-pixel lines moves by 414.
int Viewer::pageStep() const { return std::max(lineStep(), textArea().height() - lineStep()); }

controls::ScrollBarGeometry Viewer::barGeometry() const {
    return {barArea_.width(), barArea_.height(), true, {0, scrollLimit()}};
}

void Viewer::stepBar(controls::ScrollPart part) {
    int line = std::max(1, lineStep()), page = std::max(1, pageStep());
    switch (part) {
    case controls::ScrollPart::LineUp: scrollBy(-line); break;
    case controls::ScrollPart::LineDown: scrollBy(line); break;
    case controls::ScrollPart::PageUp: scrollBy(-page); break;
    case controls::ScrollPart::PageDown: scrollBy(page); break;
    default: break;
    }
}

void Viewer::scrollTo(int pos) {
    pos = std::clamp(pos, 0, scrollLimit());
    if (pos == scroll_) return;
    scroll_ = pos;
    redraw();
}

// The first link wholly in view (the last one, going backwards), else the first (last) of all.
int Viewer::linkToStartFrom(int direction) const {
    int count = int(layout_.links.size());
    int top = scroll_, bottom = scroll_ + textArea().height();
    for (int i = 0; i < count; ++i) {
        int candidate = direction > 0 ? i : count - 1 - i;
        const gdi::Rect& box = layout_.links[size_t(candidate)].boxes.front();
        if (box.top >= top && box.bottom <= bottom) return candidate;
    }
    return direction > 0 ? 0 : count - 1;
}

// Tab and Shift+Tab wrap around; the focused link is scrolled into view.
void Viewer::moveFocus(int direction) {
    int count = int(layout_.links.size());
    if (count == 0) return;
    // Adding count keeps the remainder from going negative: backwards from link 0 of 5, (0 - 1 +
    // 5) % 5 is 4.
    focusedLink_ = focusedLink_ < 0 ? linkToStartFrom(direction) : (focusedLink_ + direction + count) % count;
    const gdi::Rect& box = layout_.links[size_t(focusedLink_)].boxes.front();
    int viewHeight = textArea().height();
    if (box.top < scroll_) scrollTo(box.top);
    else if (box.bottom > scroll_ + viewHeight) scrollTo(box.bottom - viewHeight);
    // scrollTo may have had nothing to do, yet the focus outline has moved.
    redraw();
}

gdi::Rect Viewer::textArea() const {
    return {0, kButtonRowHeight, std::max(0, width_ - (hasScrollBar_ ? kScrollBarWidth : 0)),
            std::max(kButtonRowHeight, height_)};
}

gdi::Rect Viewer::buttonRect(ViewerButton button) {
    constexpr int kTop = 4, kWidth = 60, kHeight = 22, kLeft = 6, kSpacing = 6;
    // Back spans 72 to 132, one spacing after Index at 6 to 66.
    int left = button == ViewerButton::Back ? kLeft + kWidth + kSpacing : kLeft;
    return {left, kTop, left + kWidth, kTop + kHeight};
}

std::optional<gdi::Rect> Viewer::linkBox(std::string_view text) const {
    gdi::Rect view = textArea();
    for (const LaidOutLink& link : layout_.links) {
        if (link.text != text) continue;
        const gdi::Rect& box = link.boxes.front();
        gdi::Rect shown = gdi::Rect{box.left, box.top - scroll_ + view.top, box.right, box.bottom - scroll_ + view.top}
                              .intersect(view);
        // The first link with the text decides: when it is out of view, a later one with the same
        // text is not tried.
        if (shown.empty()) return std::nullopt;
        return shown;
    }
    return std::nullopt;
}

// FALSE asks for no erasing, as paint covers the client area itself.
void Viewer::redraw() const { InvalidateRect(hwnd_, nullptr, FALSE); }

}  // namespace help
