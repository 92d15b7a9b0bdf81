/*
 * Replays a GIF's images onto one canvas the size of the logical screen and keeps a copy of the
 * canvas after each. The canvas carries over from image to image, so the order of drawing, copying
 * and disposal matters. RecordingHasFrames decodes nothing: it judges a recording still under way
 * by the size of its temporary file.
 */
#include "tests/support/gif_frames.h"

#include <gif_lib.h>

#include <filesystem>
#include <system_error>

namespace giftest {

std::vector<Frame> ReadFrames(const std::string& path, std::string& error) {
    int code = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
    if (!gif) {
        error = path + ": " + GifErrorString(code);
        return {};
    }
    std::vector<Frame> frames;
    if (DGifSlurp(gif) != GIF_OK) {
        // The error is read before closing, which frees `gif`.
        error = path + ": " + GifErrorString(gif->Error);
        DGifCloseFile(gif, &code);
        return {};
    }
    gdi::Surface canvas(gif->SWidth, gif->SHeight);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const GifImageDesc& d = image.ImageDesc;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        // These values stand for an image without a graphics control block: no delay, no
        // transparent colour, nothing disposed.
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(gif, i, &control);
        // Taken before drawing, as DISPOSE_PREVIOUS brings this state back.
        gdi::Surface before = canvas;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                int index = image.RasterBits[size_t(y) * d.Width + x];
                int cx = d.Left + x, cy = d.Top + y;
                if (index == control.TransparentColor || !map || index >= map->ColorCount) continue;
                if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height) continue;
                const GifColorType& c = map->Colors[index];
                canvas.pixels[size_t(cy) * canvas.width + cx] = gdi::Rgb(c.Red, c.Green, c.Blue);
            }
        // Stored before disposal, which changes only what the next image is drawn over.
        frames.push_back({canvas, control.DelayTime});
        if (control.DisposalMode == DISPOSE_PREVIOUS) canvas = before;
        if (control.DisposalMode == DISPOSE_BACKGROUND)
            for (int y = d.Top; y < d.Top + d.Height && y < canvas.height; ++y)
                for (int x = d.Left; x < d.Left + d.Width && x < canvas.width; ++x)
                    canvas.pixels[size_t(y) * canvas.width + x] = 0;
    }
    DGifCloseFile(gif, &code);
    return frames;
}

bool RecordingHasFrames(const std::string& path) {
    namespace fs = std::filesystem;
    // The header takes 32 bytes; an image reaches the file once the next frame comes, so
    // the file grows on for as long as the run animates.
    constexpr uintmax_t kAFrameOrMore = 1000;
    const fs::path target(path);
    // For "out/run.gif" the prefix is ".run.gif.", so the finished file does not match.
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += '.';
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), error)) {
        if (!entry.path().filename().string().starts_with(prefix)) continue;
        uintmax_t size = entry.file_size(error);
        // A file that vanishes between listing and sizing sets `error` and is passed over.
        if (!error && size > kAFrameOrMore) return true;
    }
    return false;
}

}  // namespace giftest
