// A plain Xlib client for tests: finds windows by title, reads the properties a
// window manager would read, and asks a window to close as a window manager does.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <string>
#include <vector>

namespace xtest {

class XClient {
public:
    // Windows of other clients may vanish between two requests; such errors are no fault.
    explicit XClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~XClient() {
        if (display_) XCloseDisplay(display_);
    }
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool connected() const { return display_ != nullptr; }
    ::Window root() const { return DefaultRootWindow(display_); }

    // Sets a text property of the root window, such as RESOURCE_MANAGER (the X resource
    // database a desktop's xrdb loads); null removes it.
    void setRootText(const char* name, const char* text) {
        Atom atom = XInternAtom(display_, name, False);
        if (text)
            XChangeProperty(display_, root(), atom, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text), int(std::strlen(text)));
        else
            XDeleteProperty(display_, root(), atom);
        XSync(display_, False);
    }

    // The first window below the root whose title is `title`, or 0.
    ::Window findByTitle(const std::string& title) { return find(DefaultRootWindow(display_), title); }

    std::string title(::Window window) {
        auto bytes = property(window, "_NET_WM_NAME", 8);
        return std::string(bytes.begin(), bytes.end());
    }

    ::Window transientFor(::Window window) {
        ::Window owner = 0;
        return XGetTransientForHint(display_, window, &owner) ? owner : 0;
    }

    // The names of the atoms in an ATOM-list property such as _NET_WM_STATE.
    std::vector<std::string> atomNames(::Window window, const char* name) {
        std::vector<std::string> names;
        for (unsigned long atom : property(window, name, 32)) {
            char* text = XGetAtomName(display_, atom);
            names.emplace_back(text ? text : "");
            if (text) XFree(text);
        }
        return names;
    }

    // A format-32 property (CARDINAL, ATOM, WINDOW) as numbers.
    std::vector<unsigned long> cardinals(::Window window, const char* name) {
        return property(window, name, 32);
    }

    // What a window manager sends when the user clicks a window's close button.
    void requestClose(::Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

    // The keyboard's auto-repeat on the whole server (a test server starts without it).
    void autoRepeat(bool on) {
        if (on) XAutoRepeatOn(display_);
        else XAutoRepeatOff(display_);
        XSync(display_, False);
    }

    // The keyboard focus follows the pointer, as a desktop without a window manager has it
    // once a focused window has gone.
    void focusFollowsPointer() {
        XSetInputFocus(display_, PointerRoot, RevertToPointerRoot, CurrentTime);
        XSync(display_, False);
    }

    // What another client can do to a window of the program: destroy it, or end the
    // program's whole connection as xkill does.
    void destroy(::Window window) {
        XDestroyWindow(display_, window);
        XSync(display_, False);
    }
    void killClientOf(::Window window) {
        XKillClient(display_, window);
        XSync(display_, False);
    }

    // Where a window's content lies on the screen; false when it is gone.
    bool geometry(::Window window, int& x, int& y, int& width, int& height) {
        XWindowAttributes attributes;
        ::Window child;
        if (!XGetWindowAttributes(display_, window, &attributes)) return false;
        if (!XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child))
            return false;
        width = attributes.width;
        height = attributes.height;
        return true;
    }

    bool viewable(::Window window) {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
    }

    // The window's stacking order among the root's children, bottom first.
    int stackingIndex(::Window window) {
        ::Window root, parent, *children = nullptr;
        unsigned int count = 0;
        int index = -1;
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count; ++i)
                if (children[i] == window) index = int(i);
            if (children) XFree(children);
        }
        return index;
    }

private:
    ::Window find(::Window parent, const std::string& title) {
        ::Window root, up, *children = nullptr;
        unsigned int count = 0;
        ::Window found = 0;
        if (!XQueryTree(display_, parent, &root, &up, &children, &count)) return 0;
        for (unsigned int i = 0; i < count && !found; ++i)
            found = this->title(children[i]) == title ? children[i] : find(children[i], title);
        if (children) XFree(children);
        return found;
    }

    // Items of a property: bytes for format 8, longs for format 32.
    std::vector<unsigned long> property(::Window window, const char* name, int format) {
        Atom type;
        int actualFormat;
        unsigned long count = 0, after;
        unsigned char* data = nullptr;
        std::vector<unsigned long> items;
        Atom atom = XInternAtom(display_, name, False);
        if (XGetWindowProperty(display_, window, atom, 0, 1 << 20, False, AnyPropertyType, &type,
                               &actualFormat, &count, &after, &data) == Success &&
            data && actualFormat == format) {
            for (unsigned long i = 0; i < count; ++i)
                // Xlib hands format-32 items over as longs; the property holds 32-bit values.
                items.push_back(format == 8 ? data[i] : reinterpret_cast<unsigned long*>(data)[i] & 0xFFFFFFFFul);
        }
        if (data) XFree(data);
        return items;
    }

    Display* display_;
};

}  // namespace xtest
