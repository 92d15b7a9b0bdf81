#include "platform/host/gif_recorder.h"

#include "platform/host/output_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace host {
namespace {

constexpr int kMaxColours = 256;
constexpr int kMaxDelay = 65535;  // the GIF delay field is 16 bits

struct IndexedFrame {
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    std::vector<GifByteType> indices;
};

// The exact colours of a frame, or false when there are more than a GIF can hold.
bool IndexExactly(const std::vector<uint32_t>& pixels, IndexedFrame& out) {
    std::unordered_map<uint32_t, GifByteType> index;
    out.palette.clear();
    out.indices.resize(pixels.size());
    uint32_t lastColour = 0;
    GifByteType lastIndex = 0;
    bool haveLast = false;
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t colour = pixels[i] & 0xFFFFFF;
        if (!haveLast || colour != lastColour) {
            auto [it, added] = index.try_emplace(colour, GifByteType(out.palette.size()));
            if (added) {
                if (out.palette.size() == kMaxColours) return false;
                out.palette.push_back(colour);
            }
            lastColour = colour;
            lastIndex = it->second;
            haveLast = true;
        }
        out.indices[i] = lastIndex;
    }
    return true;
}

// The fixed cube: 8 levels of red and green, 4 of blue, each colour to its nearest level.
void IndexByCube(const std::vector<uint32_t>& pixels, IndexedFrame& out) {
    out.palette.resize(kMaxColours);
    for (int i = 0; i < kMaxColours; ++i)
        out.palette[i] = gdi::Rgb((i >> 5) * 255 / 7, ((i >> 2) & 7) * 255 / 7, (i & 3) * 255 / 3);
    out.indices.resize(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        int r = (pixels[i] >> 16) & 0xFF, g = (pixels[i] >> 8) & 0xFF, b = pixels[i] & 0xFF;
        out.indices[i] = GifByteType(((r * 7 + 127) / 255) << 5 | ((g * 7 + 127) / 255) << 2 | (b * 3 + 127) / 255);
    }
}

// A GIF colour map holds a power of two entries; the unused ones stay black.
ColorMapObject* MakeColourMap(const std::vector<uint32_t>& palette) {
    int size = 2;
    while (size < int(palette.size())) size *= 2;
    ColorMapObject* map = GifMakeMapObject(size, nullptr);
    if (!map) return nullptr;
    for (int i = 0; i < size; ++i) {
        uint32_t c = i < int(palette.size()) ? palette[i] : 0;
        map->Colors[i] = {GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)};
    }
    return map;
}

// The frame cut off or filled with black to width x height.
std::vector<uint32_t> Fitted(const gdi::Surface& frame, int width, int height) {
    std::vector<uint32_t> pixels(size_t(width) * height, 0);
    int w = std::min(width, frame.width), h = std::min(height, frame.height);
    for (int y = 0; y < h; ++y)
        std::copy_n(frame.pixels.begin() + size_t(y) * frame.width, w, pixels.begin() + size_t(y) * width);
    return pixels;
}

}  // namespace

void GifRecorder::GifCloser::operator()(GifFileType* gif) const {
    int error = 0;
    EGifCloseFile(gif, &error);
}

// giflib writes through this, so that the first failed write keeps the system's reason.
int WriteToOutput(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<OutputFile*>(gif->UserData);
    size_t written = std::fwrite(data, 1, size_t(length), out->file());
    if (written < size_t(length)) out->failed(errno);
    return int(written);
}

std::unique_ptr<GifRecorder> GifRecorder::Open(const std::string& path, std::string& error) {
    auto out = std::make_unique<OutputFile>(path, "cannot record to " + path);
    if (!out->file()) {
        error = out->error();
        return nullptr;
    }
    int gifError = 0;
    GifFileType* gif = EGifOpen(out.get(), WriteToOutput, &gifError);
    if (!gif) {
        error = "cannot record to " + path + ": " + GifErrorString(gifError);
        return nullptr;
    }
    return std::unique_ptr<GifRecorder>(new GifRecorder(path, std::move(out), gif));
}

GifRecorder::GifRecorder(std::string path, std::unique_ptr<OutputFile> out, GifFileType* gif)
    : path_(std::move(path)), out_(std::move(out)), gif_(gif) {
    EGifSetGifVersion(gif, true);  // delays need GIF89a
}

// A recording that was not finished is removed; whatever was at its path stays.
GifRecorder::~GifRecorder() = default;

// The first failure is kept; for a failed write the system's reason says most.
void GifRecorder::fail(int gifError) {
    if (!error_.empty()) return;
    error_ = !out_->error().empty() ? out_->error()
                                    : "cannot write the recording " + path_ + ": " + GifErrorString(gifError);
}

// The logical screen, and a loop extension so viewers play the recording over and over.
void GifRecorder::writeHeader(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    started_ = true;
    if (EGifPutScreenDesc(gif_.get(), width_, height_, 8, 0, nullptr) == GIF_ERROR)
        return fail(gif_->Error);
    const GifByteType loopForever[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_.get(), 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif_.get(), 3, loopForever) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_.get()) == GIF_ERROR)
        fail(gif_->Error);
}

void GifRecorder::addFrame(const gdi::Surface& frame, int delayCentiseconds) {
    if (!gif_ || !error_.empty()) return;
    if (!started_) writeHeader(frame.width, frame.height);
    // Each frame reaches the file as it comes, so a full disk shows at the frame it fills.
    if (std::fflush(out_->file()) != 0) {
        out_->failed(errno);
        fail(E_GIF_ERR_WRITE_FAILED);
    }
    int delay = std::clamp(delayCentiseconds, 0, kMaxDelay);
    std::vector<uint32_t> pixels = Fitted(frame, width_, height_);
    if (!pending_.empty() && pixels == pending_ && pendingDelay_ + delay <= kMaxDelay) {
        pendingDelay_ += delay;
        return;
    }
    writePending();
    pending_ = std::move(pixels);
    pendingDelay_ = delay;
}

void GifRecorder::writePending() {
    if (pending_.empty() || !error_.empty()) return;
    IndexedFrame indexed;
    if (!IndexExactly(pending_, indexed)) IndexByCube(pending_, indexed);
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, pendingDelay_, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif_.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_ERROR)
        return fail(gif_->Error);
    ColorMapObject* map = MakeColourMap(indexed.palette);
    int result = map ? EGifPutImageDesc(gif_.get(), 0, 0, width_, height_, false, map) : GIF_ERROR;
    GifFreeMapObject(map);  // the image descriptor keeps its own copy
    if (result == GIF_ERROR) return fail(gif_->Error);
    for (int y = 0; y < height_; ++y)
        if (EGifPutLine(gif_.get(), indexed.indices.data() + size_t(y) * width_, width_) == GIF_ERROR)
            return fail(gif_->Error);
    pending_.clear();
}

bool GifRecorder::finish(std::string& error) {
    if (!gif_) {
        error = error_;
        return error_.empty();
    }
    if (!started_) writeHeader(1, 1);
    writePending();
    int gifError = 0;
    if (EGifCloseFile(gif_.release(), &gifError) == GIF_ERROR) fail(gifError);
    if (error_.empty() && !out_->commit()) fail(E_GIF_ERR_WRITE_FAILED);
    if (!error_.empty()) out_->abandon();
    error = error_;
    return error_.empty();
}

}  // namespace host
