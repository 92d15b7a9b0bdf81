// The accelerated present path: a streaming texture, updated where pixels changed and
// drawn whole-pixel scaled by the renderer.
#include "platform/backends/sdl/presenter.h"
#include "platform/backends/sdl/sdl_handles.h"

#include <algorithm>

namespace platform::sdl {
namespace {

class RendererPresenter : public Presenter {
public:
    RendererPresenter(RendererHandle renderer, int scale) : renderer_(std::move(renderer)), scale_(scale) {
        SDL_RendererInfo info{};
        waits_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    }

    void present(const gdi::Surface& surface, const gdi::Rect& changed, bool onScreen) override {
        bool fresh = !texture_ || width_ != surface.width || height_ != surface.height;
        if (fresh && !makeTexture(surface.width, surface.height)) return;
        gdi::Rect update = fresh ? surface.bounds() : changed.intersect(surface.bounds());
        if (!update.empty()) {
            SDL_Rect r{update.left, update.top, update.width(), update.height()};
            const uint32_t* from = surface.pixels.data() + size_t(update.top) * surface.width + update.left;
            SDL_UpdateTexture(texture_.get(), &r, from, surface.width * 4);
        }
        if (onScreen) draw();
    }
    void forget() override {}
    bool waitsForDisplay() const override { return waits_; }

private:
    bool makeTexture(int width, int height) {
        // The surface's 0x00RRGGBB pixels read as ARGB8888; without blending the zero alpha
        // byte is ignored.
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         width, height));
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
        width_ = width;
        height_ = height;
        return true;
    }

    void draw() {
        // Whole pixels only: the surface is drawn at its scaled size from the top left
        // corner. Only a window larger than that needs its back buffer cleared.
        SDL_Rect target{0, 0, width_ * scale_, height_ * scale_};
        int outW = 0, outH = 0;
        if (SDL_GetRendererOutputSize(renderer_.get(), &outW, &outH) != 0 || outW > target.w || outH > target.h) {
            SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
            SDL_RenderClear(renderer_.get());
        }
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &target);
        SDL_RenderPresent(renderer_.get());
    }

    RendererHandle renderer_;
    TextureHandle texture_;
    int width_ = 0, height_ = 0;
    int scale_;
    bool waits_ = false;
};

}  // namespace

std::unique_ptr<Presenter> CreateRendererPresenter(SDL_Window* window, int scale, bool vsync, std::string& error) {
    RendererHandle renderer(SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        error = std::string("cannot draw into a window: ") + SDL_GetError();
        return nullptr;
    }
    return std::make_unique<RendererPresenter>(std::move(renderer), scale);
}

}  // namespace platform::sdl
