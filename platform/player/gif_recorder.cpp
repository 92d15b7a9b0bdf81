#include "platform/player/gif_recorder.h"

#include "platform/player/gif_lzw.h"
#include "platform/player/output_file.h"
#include "platform/kernel/quoted_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace host {
namespace {

constexpr int kMaxColours = 256;
constexpr int kMaxDelay = 65535;  // the GIF delay field is 16 bits
constexpr int kOpaque = -1;        // a frame without a see-through index

struct IndexedFrame {
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    std::vector<uint8_t> indices;
};

// The exact colours of a frame, or false when there are more than `limit`.
bool IndexExactly(const std::vector<uint32_t>& pixels, IndexedFrame& out, size_t limit = kMaxColours) {
    std::unordered_map<uint32_t, uint8_t> index;
    out.palette.clear();
    out.indices.resize(pixels.size());
    uint32_t lastColour = 0;
    uint8_t lastIndex = 0;
    bool haveLast = false;
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t colour = pixels[i] & 0xFFFFFF;
        if (!haveLast || colour != lastColour) {
            auto [it, added] = index.try_emplace(colour, uint8_t(out.palette.size()));
            if (added) {
                if (out.palette.size() == limit) return false;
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
uint32_t CubeColour(int i) { return gdi::Rgb((i >> 5) * 255 / 7, ((i >> 2) & 7) * 255 / 7, (i & 3) * 255 / 3); }

int CubeIndex(uint32_t pixel) {
    int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return ((r * 7 + 127) / 255) << 5 | ((g * 7 + 127) / 255) << 2 | (b * 3 + 127) / 255;
}

// What a viewer shows for a frame: its own colours when a GIF can hold them all, else
// each pixel's nearest colour of the cube.
std::vector<uint32_t> ShownColours(std::vector<uint32_t> pixels) {
    std::unordered_set<uint32_t> seen;
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    for (uint32_t p : pixels)
        if (seen.insert(p).second && seen.size() > kMaxColours) {
            for (uint32_t& q : pixels) q = CubeColour(CubeIndex(q));
            break;
        }
    return pixels;
}

// The part of the frame cut off or filled with black to width x height.
std::vector<uint32_t> Fitted(const gdi::Surface& frame, const gdi::Rect& part, int width, int height) {
    std::vector<uint32_t> pixels(size_t(width) * height, 0);
    gdi::Rect r = part.intersect(frame.bounds()).intersect({part.left, part.top, part.left + width, part.top + height});
    for (int y = r.top; y < r.bottom; ++y)
        std::copy_n(frame.pixels.begin() + size_t(y) * frame.width + r.left, r.width(),
                    pixels.begin() + size_t(y - part.top) * width + (r.left - part.left));
    return pixels;
}

// The smallest rectangle holding every pixel where `next` differs from `shown`; one pixel
// when nothing differs, as a frame must have a picture.
gdi::Rect ChangedRect(const std::vector<uint32_t>& shown, const std::vector<uint32_t>& next, int width, int height) {
    gdi::Rect r{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (shown[size_t(y) * width + x] != next[size_t(y) * width + x]) {
                r.left = std::min(r.left, x);
                r.right = std::max(r.right, x + 1);
                r.top = std::min(r.top, y);
                r.bottom = std::max(r.bottom, y + 1);
            }
    return r.empty() ? gdi::Rect{0, 0, 1, 1} : r;
}

std::vector<uint32_t> Cut(const std::vector<uint32_t>& pixels, int width, const gdi::Rect& r) {
    std::vector<uint32_t> part;
    part.reserve(size_t(r.width()) * r.height());
    for (int y = r.top; y < r.bottom; ++y)
        part.insert(part.end(), pixels.begin() + size_t(y) * width + r.left, pixels.begin() + size_t(y) * width + r.right);
    return part;
}

// A frame ready to compress: its colours and, pixel by pixel, the indices that show it.
struct CodedFrame {
    std::vector<uint32_t> palette;
    std::vector<GifPixel> pixels;
    int transparent = kOpaque;
    std::vector<std::vector<uint8_t>> blocks;  // the compressed pixels

    size_t bytes() const {
        size_t n = 3 * MapSize(palette);
        for (const auto& b : blocks) n += b.size();
        return n;
    }
    static size_t MapSize(const std::vector<uint32_t>& palette) {
        size_t size = 2;
        while (size < palette.size()) size *= 2;
        return size;
    }
    void compress() {
        int bits = 2;
        while ((size_t(1) << bits) < MapSize(palette)) ++bits;
        blocks = CompressGifImage(pixels, bits);
    }
};

// Every pixel in its own colour.
CodedFrame Opaque(const std::vector<uint32_t>& next) {
    IndexedFrame indexed;
    IndexExactly(next, indexed);
    CodedFrame frame;
    frame.palette = std::move(indexed.palette);
    frame.pixels.reserve(next.size());
    for (uint8_t i : indexed.indices) frame.pixels.push_back({i});
    frame.compress();
    return frame;
}

// Unchanged pixels see-through: they take an index of their own after the colours of the
// changed ones, or their own colour where it is among those and continues a string.
// Empty when every pixel changed or the changed ones leave no index free.
std::optional<CodedFrame> SeeThrough(const std::vector<uint32_t>& shown, const std::vector<uint32_t>& next) {
    std::vector<uint32_t> changed;
    for (size_t i = 0; i < next.size(); ++i)
        if (next[i] != shown[i]) changed.push_back(next[i]);
    IndexedFrame colours;
    if (changed.size() == next.size() || !IndexExactly(changed, colours, kMaxColours - 1)) return std::nullopt;
    std::unordered_map<uint32_t, int16_t> indexOf;
    for (size_t i = 0; i < colours.palette.size(); ++i) indexOf[colours.palette[i]] = int16_t(i);
    CodedFrame frame;
    frame.palette = colours.palette;
    frame.transparent = int(frame.palette.size());
    frame.palette.push_back(0);
    frame.pixels.reserve(next.size());
    const auto see = uint8_t(frame.transparent);
    for (size_t i = 0, c = 0; i < next.size(); ++i) {
        if (next[i] != shown[i]) {
            frame.pixels.push_back({colours.indices[c++]});
        } else {
            auto own = indexOf.find(next[i]);
            frame.pixels.push_back({see, own == indexOf.end() ? int16_t(-1) : own->second});
        }
    }
    frame.compress();
    return frame;
}

void Put16(std::vector<uint8_t>& out, int value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

// The bits of a colour table of `entries` entries (a power of two, at least 2).
int TableBits(size_t entries) {
    int bits = 1;
    while ((size_t(1) << bits) < entries) ++bits;
    return bits;
}

// One image of the file: its graphic control extension (left in place, the delay, the
// see-through index), its descriptor with a local colour table (unused entries black),
// the code size and the compressed pixels.
std::vector<uint8_t> ImageBytes(const gdi::Rect& r, const CodedFrame& frame, int delay) {
    std::vector<uint8_t> out = {0x21, 0xF9, 4, uint8_t(1 << 2 | (frame.transparent != kOpaque ? 1 : 0))};
    Put16(out, delay);
    out.push_back(uint8_t(frame.transparent));
    out.push_back(0);
    out.push_back(0x2C);
    for (int value : {r.left, r.top, r.width(), r.height()}) Put16(out, value);
    size_t entries = CodedFrame::MapSize(frame.palette);
    int bits = TableBits(entries);
    out.push_back(uint8_t(0x80 | (bits - 1)));
    for (size_t i = 0; i < entries; ++i) {
        uint32_t c = i < frame.palette.size() ? frame.palette[i] : 0;
        out.insert(out.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    }
    out.push_back(uint8_t(std::max(bits, 2)));
    for (const auto& block : frame.blocks) out.insert(out.end(), block.begin(), block.end());
    out.push_back(0);
    return out;
}

}  // namespace

std::unique_ptr<GifRecorder> GifRecorder::Open(const std::string& path, std::string& error) {
    auto out =
        std::make_unique<OutputFile>(path, "cannot record to " + kernel::Escaped(path, kernel::kQuotedPathLength));
    if (!out->file()) {
        error = out->error();
        return nullptr;
    }
    return std::unique_ptr<GifRecorder>(new GifRecorder(path, std::move(out)));
}

GifRecorder::GifRecorder(std::string path, std::unique_ptr<OutputFile> out)
    : path_(std::move(path)), out_(std::move(out)) {}

// A recording that was not finished is removed; whatever was at its path stays.
GifRecorder::~GifRecorder() = default;

// The first failure is kept, with the system's reason.
void GifRecorder::fail() {
    if (error_.empty())
        error_ = !out_->error().empty() ? out_->error()
                                        : "cannot write the recording " + kernel::Escaped(path_, kernel::kQuotedPathLength);
}

void GifRecorder::put(const std::vector<uint8_t>& bytes) {
    if (!error_.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), out_->file()) < bytes.size()) {
        out_->failed(errno);
        fail();
    }
}

// The signature of GIF89a (for the delays), the logical screen without a global colour
// table, and a loop extension so that viewers play the recording over and over.
void GifRecorder::writeHeader(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    started_ = true;
    std::vector<uint8_t> header = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(header, width_);
    Put16(header, height_);
    header.insert(header.end(), {0x77, 0, 0});  // 8 bits of colour resolution
    header.insert(header.end(), {0x21, 0xFF, 11});
    for (char c : std::string_view("NETSCAPE2.0")) header.push_back(uint8_t(c));
    header.insert(header.end(), {3, 1, 0, 0, 0});
    put(header);
}

// Memory that runs out ends the recording as a failed write does: what it held is let go.
void GifRecorder::outOfMemory() {
    std::vector<uint32_t>().swap(pending_);
    std::vector<uint32_t>().swap(shown_);
    out_->failed(ENOMEM);
    fail();
}

void GifRecorder::addFrame(const gdi::Surface& shown, const gdi::Rect& part, int delayCentiseconds) {
    if (!out_ || !error_.empty()) return;
    try {
        takeFrame(shown, part, delayCentiseconds);
    } catch (const std::bad_alloc&) {
        outOfMemory();
    }
}

void GifRecorder::takeFrame(const gdi::Surface& shown, const gdi::Rect& part, int delayCentiseconds) {
    if (!started_) writeHeader(part.width(), part.height());
    // Each frame reaches the file as it comes, so a full disk shows at the frame it fills.
    if (std::fflush(out_->file()) != 0) {
        out_->failed(errno);
        fail();
    }
    int delay = std::clamp(delayCentiseconds, 0, kMaxDelay);
    std::vector<uint32_t> pixels = Fitted(shown, part, width_, height_);
    if (!pending_.empty() && pixels == pending_ && pendingDelay_ + delay <= kMaxDelay) {
        pendingDelay_ += delay;
        return;
    }
    writePending();
    pending_ = std::move(pixels);
    pendingDelay_ = delay;
}

// After the first frame, a frame stores only the rectangle that changed on the screen,
// with its unchanged pixels see-through when that makes the frame smaller; every frame
// still shows exactly the colours a whole frame would.
void GifRecorder::writePending() {
    if (pending_.empty() || !error_.empty()) return;
    std::vector<uint32_t> next = ShownColours(std::move(pending_));
    pending_.clear();
    gdi::Rect r = shown_.empty() ? gdi::Rect{0, 0, width_, height_} : ChangedRect(shown_, next, width_, height_);
    std::vector<uint32_t> part = Cut(next, width_, r);
    CodedFrame frame = Opaque(part);
    if (!shown_.empty())
        if (auto seeThrough = SeeThrough(Cut(shown_, width_, r), part); seeThrough && seeThrough->bytes() < frame.bytes())
            frame = std::move(*seeThrough);
    put(ImageBytes(r, frame, pendingDelay_));
    shown_ = std::move(next);
}

bool GifRecorder::finish(std::string& error) {
    if (!out_) {
        error = error_;
        return error_.empty();
    }
    // A GIF without an image is one that decoders refuse: a run that ended before the
    // main window showed its first frame (its display lost at start) leaves none.
    if (!started_ && error_.empty()) error_ = "nothing was recorded into " + kernel::Escaped(path_, kernel::kQuotedPathLength) +
                 ": the main window showed no frame";
    try {
        writePending();
    } catch (const std::bad_alloc&) {
        outOfMemory();
    }
    put({0x3B});  // the trailer
    if (error_.empty() && !out_->commit()) fail();
    if (!error_.empty()) out_->abandon();
    out_.reset();
    error = error_;
    return error_.empty();
}

}  // namespace host
