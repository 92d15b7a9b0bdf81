// The present path for machines without a GPU: the surface's changed rectangle goes
// straight into the window's own surface (a shared-memory image on X11), each pixel
// drawn as a scale x scale block, and only that rectangle is pushed to the display.
#include "platform/backends/sdl/presenter.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::sdl {
namespace {

// A rectangle of the window surface: D pixels of `to` from the surface scaled by s.
void ScaleInto(uint32_t* to, int pitchPixels, const gdi::Rect& d, const gdi::Surface& from, int s) {
    for (int ty = d.top; ty < d.bottom; ++ty) {
        uint32_t* row = to + size_t(ty - d.top) * pitchPixels;
        if (ty > d.top && ty % s != 0) {  // the same surface row as the one above
            std::memcpy(row, row - pitchPixels, size_t(d.width()) * 4);
            continue;
        }
        const uint32_t* src = from.pixels.data() + size_t(ty / s) * from.width;
        if (s == 1) {
            std::memcpy(row, src + d.left, size_t(d.width()) * 4);
            continue;
        }
        uint32_t* out = row;
        for (int tx = d.left; tx < d.right;) {
            uint32_t p = src[tx / s];
            for (int end = std::min(d.right, (tx / s + 1) * s); tx < end; ++tx) *out++ = p;
        }
    }
}

class SurfacePresenter : public Presenter {
public:
    SurfacePresenter(SDL_Window* window, int scale) : window_(window), scale_(scale) {}

    void present(const gdi::Surface& surface, const gdi::Rect& changed, bool onScreen) override {
        if (!onScreen) {
            stale_ = true;
            return;
        }
        SDL_Surface* target = SDL_GetWindowSurface(window_);
        if (!target) return;
        bool fresh = stale_ || target != last_ || target->w != lastWidth_ || target->h != lastHeight_;
        gdi::Rect area = fresh ? surface.bounds() : changed.intersect(surface.bounds());
        int s = scale_;
        gdi::Rect d = gdi::Rect{area.left * s, area.top * s, area.right * s, area.bottom * s}.intersect(
            {0, 0, target->w, target->h});
        if (d.empty() && !fresh) return;
        if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
        if (fresh) ClearBeyond(target, surface.width * s, surface.height * s);
        if (!d.empty()) copy(target, d, surface);
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        SDL_Rect r{d.left, d.top, d.width(), d.height()};
        if (fresh)
            SDL_UpdateWindowSurface(window_);
        else
            SDL_UpdateWindowSurfaceRects(window_, &r, 1);
        last_ = target;
        lastWidth_ = target->w;
        lastHeight_ = target->h;
        stale_ = false;
    }
    void forget() override { stale_ = true; }
    bool waitsForDisplay() const override { return false; }

private:
    // A window larger than the scaled surface shows black beyond it.
    static void ClearBeyond(SDL_Surface* target, int width, int height) {
        SDL_Rect right{width, 0, target->w - width, target->h}, below{0, height, width, target->h - height};
        if (right.w > 0) SDL_FillRect(target, &right, SDL_MapRGB(target->format, 0, 0, 0));
        if (below.h > 0 && below.w > 0) SDL_FillRect(target, &below, SDL_MapRGB(target->format, 0, 0, 0));
    }

    void copy(SDL_Surface* target, const gdi::Rect& d, const gdi::Surface& surface) {
        auto* pixels = static_cast<uint8_t*>(target->pixels) + size_t(d.top) * target->pitch;
        Uint32 format = target->format->format;
        // X11's usual 24-bit visual is the surface's own 0x00RRGGBB layout.
        if ((format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && target->pitch % 4 == 0) {
            ScaleInto(reinterpret_cast<uint32_t*>(pixels) + d.left, target->pitch / 4, d, surface, scale_);
            return;
        }
        scratch_.resize(size_t(d.width()) * d.height());
        ScaleInto(scratch_.data(), d.width(), d, surface, scale_);
        SDL_ConvertPixels(d.width(), d.height(), SDL_PIXELFORMAT_RGB888, scratch_.data(), d.width() * 4, format,
                          pixels + size_t(d.left) * target->format->BytesPerPixel, target->pitch);
    }

    SDL_Window* window_;
    int scale_;
    SDL_Surface* last_ = nullptr;
    int lastWidth_ = 0, lastHeight_ = 0;
    bool stale_ = true;
    std::vector<uint32_t> scratch_;
};

}  // namespace

std::unique_ptr<Presenter> CreateSurfacePresenter(SDL_Window* window, int scale) {
    return std::make_unique<SurfacePresenter>(window, scale);
}

}  // namespace platform::sdl
