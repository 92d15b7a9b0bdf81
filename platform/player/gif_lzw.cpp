#include "platform/player/gif_lzw.h"

#include <algorithm>
#include <cstddef>

namespace host {
namespace {

constexpr int kMaxCode = 4095;  // the table is full at 12-bit codes

// Writes codes of growing width, least significant bit first, into sub-blocks.
class CodeWriter {
public:
    void put(int code, int bits) {
        pending_ |= uint32_t(code) << count_;
        count_ += bits;
        while (count_ >= 8) {
            byte(uint8_t(pending_));
            pending_ >>= 8;
            count_ -= 8;
        }
    }
    std::vector<std::vector<uint8_t>> finish() {
        if (count_ > 0) byte(uint8_t(pending_));
        count_ = 0;
        return std::move(blocks_);
    }

private:
    void byte(uint8_t b) {
        if (blocks_.empty() || blocks_.back().size() == 256) blocks_.push_back({0});
        blocks_.back().push_back(b);
        ++blocks_.back()[0];
    }
    uint32_t pending_ = 0;
    int count_ = 0;
    std::vector<std::vector<uint8_t>> blocks_;
};

// The string table: the code of each string extended by one index, 0 for none.
class StringTable {
public:
    explicit StringTable(int minCodeSize)
        : alphabet_(1 << minCodeSize), codes_(size_t(kMaxCode + 1) * alphabet_, 0) {}
    uint16_t find(int code, int index) const { return codes_[size_t(code) * alphabet_ + index]; }
    void add(int code, int index, int newCode) { codes_[size_t(code) * alphabet_ + index] = uint16_t(newCode); }
    void clear() { std::fill(codes_.begin(), codes_.end(), 0); }

private:
    int alphabet_;
    std::vector<uint16_t> codes_;
};

}  // namespace

// The usual GIF compressor's steps, with one freedom: where pixels have two indices,
// each string is the longest the table holds for any choice among them (all choices are
// followed at once, as a set of table entries), and it starts with whichever of its first
// pixel's indices leads to the longer one. The table grows, as a decoder's does, by each
// string followed by the first index of the next.
std::vector<std::vector<uint8_t>> CompressGifImage(const std::vector<GifPixel>& pixels, int minCodeSize) {
    const int clear = 1 << minCodeSize, end = clear + 1;
    int bits = minCodeSize + 1, limit = 1 << bits, next = end + 1;
    CodeWriter out;
    StringTable table(minCodeSize);
    auto emit = [&](int code) {
        out.put(code, bits);
        if (next >= limit && code <= kMaxCode && bits < 12) limit = 1 << ++bits;
    };
    std::vector<int> reached, grown;
    // The end of the longest string from pixel `from` that starts with `first`, and its code.
    auto longest = [&](size_t from, int first, int& code) {
        reached.assign(1, first);
        size_t j = from + 1;
        for (; j < pixels.size(); ++j) {
            grown.clear();
            for (int c : reached)
                for (int index : {int(pixels[j].index), int(pixels[j].other)}) {
                    int g = index >= 0 ? table.find(c, index) : 0;
                    if (g && std::find(grown.begin(), grown.end(), g) == grown.end()) grown.push_back(g);
                }
            if (grown.empty()) break;
            reached.swap(grown);
        }
        code = reached.front();
        return j;
    };
    auto firstIndex = [&](size_t at) {
        const GifPixel& p = pixels[at];
        int code;
        if (p.other < 0 || longest(at, p.index, code) >= longest(at, p.other, code)) return int(p.index);
        return int(p.other);
    };
    emit(clear);
    if (pixels.empty()) {
        emit(end);
        return out.finish();
    }
    size_t i = 0;
    int first = firstIndex(0);
    for (;;) {
        int code;
        size_t j = longest(i, first, code);
        emit(code);
        if (j == pixels.size()) break;
        first = firstIndex(j);
        if (next >= kMaxCode) {
            emit(clear);
            table.clear();
            bits = minCodeSize + 1;
            limit = 1 << bits;
            next = end + 1;
        } else {
            table.add(code, first, next++);
        }
        i = j;
    }
    emit(end);
    return out.finish();
}

}  // namespace host
