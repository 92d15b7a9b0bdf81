/*
 * Keeps a record of each open window in memory and, when built with a size, passes the same calls
 * on to a desktop of its own. open() gives the id under which later calls find the record. A call
 * for an id without a record leaves the records alone but still reaches the desktop, which keeps
 * its own account of the windows.
 */
#include "platform/backends/headless/headless_backend.h"

#include <cstdio>

namespace platform {

HeadlessBackend::HeadlessBackend(int desktopWidth, int desktopHeight)
    : desktop_(std::make_unique<desktop::Desktop>(desktopWidth, desktopHeight)) {}

WindowId HeadlessBackend::open(const WindowSpec& spec) {
    // Ids count up from 1 and close() does not give them back, so a stale id does not name a newer
    // window, and 0 stays free to mean no owner.
    WindowId id = nextId_++;
    windows_[id].spec = spec;
    if (desktop_) {
        desktop_->open(id, spec);
        // Reads the position back, so that the record holds what the desktop reports rather than
        // what the spec asked for.
        desktop_->position(id, windows_[id].spec.x, windows_[id].spec.y);
    }
    return id;
}

void HeadlessBackend::close(WindowId id) {
    windows_.erase(id);
    if (desktop_) desktop_->close(id);
}

void HeadlessBackend::setTitle(WindowId id, const std::string& title) {
    if (auto it = windows_.find(id); it != windows_.end()) it->second.spec.title = title;
    if (desktop_) desktop_->setTitle(id, title);
}

void HeadlessBackend::setIcon(WindowId id, int width, int height, const std::vector<uint32_t>& argb) {
    if (auto it = windows_.find(id); it != windows_.end()) {
        it->second.iconWidth = width;
        it->second.iconHeight = height;
        it->second.icon = argb;
    }
    if (desktop_) desktop_->setIcon(id, width, height, argb);
}

void HeadlessBackend::move(WindowId id, int x, int y) {
    if (auto it = windows_.find(id); it != windows_.end()) {
        it->second.spec.x = x;
        it->second.spec.y = y;
    }
    if (desktop_) desktop_->move(id, x, y);
}

void HeadlessBackend::resize(WindowId id, int width, int height) {
    if (auto it = windows_.find(id); it != windows_.end()) {
        it->second.spec.width = width;
        it->second.spec.height = height;
    }
    if (desktop_) desktop_->resize(id, width, height);
}

void HeadlessBackend::show(WindowId id, bool visible) {
    if (auto it = windows_.find(id); it != windows_.end()) it->second.visible = visible;
    if (desktop_) desktop_->show(id, visible);
}

void HeadlessBackend::present(WindowId id, const gdi::Surface& surface) {
    if (auto it = windows_.find(id); it != windows_.end()) {
        // Only the pixels changed since the last present are copied.
        gdi::Surface& shown = it->second.presented;
        // Copying only the damage is enough when the stored picture already holds an earlier frame
        // of the same size. The first present, or one after a change from 320 x 200 to 400 x 300,
        // has no such base and copies the whole surface.
        if (shown.width == surface.width && shown.height == surface.height && it->second.presents > 0)
            gdi::Blit(shown, surface.damage, 0, 0, surface.width, surface.height, surface, 0, 0);
        else
            shown = surface;
        ++it->second.presents;
    }
    if (desktop_) desktop_->present(id, surface);
}

void HeadlessBackend::activate(WindowId id) {
    if (desktop_) desktop_->activate(id);
}

void HeadlessBackend::enable(WindowId id, bool enabled) {
    if (desktop_) desktop_->enable(id, enabled);
}

bool HeadlessBackend::messageBox(const std::string& caption, const std::string& text) {
    boxes_.push_back({caption, text});
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    return desktop_ != nullptr;
}

void HeadlessBackend::position(WindowId id, int& x, int& y) {
    // Without a desktop, an unknown id therefore gives 0, 0 instead of leaving the caller's
    // variables as they were.
    x = y = 0;
    if (desktop_) return desktop_->position(id, x, y);
    if (auto it = windows_.find(id); it != windows_.end()) {
        x = it->second.spec.x;
        y = it->second.spec.y;
    }
}

// The pointer stays good while other windows open and close, since map entries do not move, but
// ends with this window's close().
const HeadlessBackend::Window* HeadlessBackend::window(WindowId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

}  // namespace platform
