// The help viewer's state, kept with its window: the document, the topic shown, where
// it is scrolled to, the way back, the focused link and what the mouse holds.
#pragma once

#include "platform/user/controls/scroll_bar_tracking.h"
#include "platform/help/help_layout.h"
#include "platform/help/help_source.h"
#include "platform/user/window.h"

#include <optional>
#include <string_view>
#include <vector>

namespace help {

// The viewer is a window of USER's with its state kept beside it.
using user::Find;
using user::Window;
using user::WindowExtra;
namespace controls = user::controls;

inline constexpr int kButtonRowHeight = 30;
inline constexpr int kScrollBarWidth = 16;

enum class ViewerButton { None, Index, Back };

class Viewer : public WindowExtra {
public:
    explicit Viewer(HWND hwnd) : hwnd_(hwnd) {}

    // Shows the document at the topic of that id, or at its index when it has none; the
    // way back starts afresh.
    void open(HelpDocument doc, std::string_view topic = {});
    void resize(int width, int height);
    void paint(Window& w) const;

    void key(WPARAM vk);
    bool systemKey(WPARAM vk);  // Alt+Left; false for keys left to the default procedure
    void mouseDown(int x, int y);
    void mouseMove(int x, int y);
    void mouseUp(int x, int y);
    // The press ends without acting (the focus went away): a held button or link does
    // nothing, a held scroll bar stops.
    void cancelPress();
    void wheel(int delta);
    void timer();

    const HelpTopic& topic() const { return doc_.file.topics[topic_]; }
    const HelpDocument& document() const { return doc_; }
    const TopicLayout& layout() const { return layout_; }
    int scroll() const { return scroll_; }
    int scrollLimit() const;
    bool canGoBack() const { return !history_.empty(); }
    int focusedLink() const { return focusedLink_; }
    bool hasScrollBar() const { return hasScrollBar_; }
    // The vertical scroll bar at the right, in client coordinates.
    const gdi::Rect& scrollBarArea() const { return barArea_; }
    // Where the topic shows, in client coordinates.
    gdi::Rect textArea() const;
    static gdi::Rect buttonRect(ViewerButton button);
    // Where a person would click on a link of the topic (the shown part of its first
    // box, in client coordinates); nothing when no link has that text or it is out of view.
    std::optional<gdi::Rect> linkBox(std::string_view text) const;

private:
    struct Visit {
        size_t topic;
        int scroll;
    };
    enum class Grab { None, Button, Link, ScrollBar };

    void show(size_t topic, int scroll);
    void goTo(size_t topic);
    void back();
    void layOut();
    void scrollTo(int pos);
    void scrollBy(int amount) { scrollTo(scroll_ + amount); }
    int lineStep() const;
    int pageStep() const;
    void moveFocus(int direction);
    int linkToStartFrom(int direction) const;
    void follow(int link);
    void press(ViewerButton button);
    ViewerButton buttonAt(int x, int y) const;
    int linkAt(int x, int y) const;
    void redraw() const;

    // The scroll bar: its parts with the topic's scroll position as the thumb's, and a
    // held arrow or page area stepping the topic by a line or a page.
    controls::ScrollBarGeometry barGeometry() const;
    void stepBar(controls::ScrollPart part);

    void paintButtons(Window& w) const;
    void paintTopic(Window& w) const;
    void paintScrollBar(Window& w) const;

    HWND hwnd_;
    HelpDocument doc_;
    size_t topic_ = 0;
    std::vector<Visit> history_;
    int width_ = 0, height_ = 0;
    TopicLayout layout_;
    bool hasScrollBar_ = false;
    gdi::Rect barArea_;
    controls::ScrollBarTracking bar_;
    int scroll_ = 0;
    int focusedLink_ = -1;
    Grab grab_ = Grab::None;
    ViewerButton grabbedButton_ = ViewerButton::None;
    int grabbedLink_ = -1;
    int pointerX_ = 0, pointerY_ = 0;
};

}  // namespace help
