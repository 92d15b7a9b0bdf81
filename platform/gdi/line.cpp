// The cosmetic one-pixel line. One pixel per step along the longer axis; step i is
// offset round(i * m / M) along the shorter one, a tie going to the smaller coordinate.
// The visible steps are found analytically, so a far-off segment costs only its visible part.
#include "platform/gdi/surface.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace gdi {
namespace {

constexpr int64_t kCoordinateLimit = int64_t(1) << 29;

int64_t FloorDiv(int64_t a, int64_t d) { return a >= 0 ? a / d : -((-a + d - 1) / d); }
int64_t CeilDiv(int64_t a, int64_t d) { return -FloorDiv(-a, d); }

// Steps i (0-based) whose coordinate start + dir * i lies in [lo, hi).
void StepsInside(int64_t start, int dir, int64_t lo, int64_t hi, int64_t& first, int64_t& last) {
    first = dir > 0 ? lo - start : start - (hi - 1);
    last = dir > 0 ? hi - 1 - start : start - lo;
}

struct Axis {
    int64_t start;
    int dir;
    int64_t lo, hi;  // clip range
};

// Walks `count` steps from step i0, whose minor offset is `offset` with `rest` carried
// (offset(i) = floor(n(i) / 2M) with n(i) = 2im + M - tie, as quotient and remainder).
int Walk(Surface& s, bool xMajor, const Axis& major, const Axis& minor, int64_t M, int64_t m, int64_t i0,
         int64_t count, int64_t offset, int64_t rest, uint32_t colour) {
    int64_t a = major.start + major.dir * i0, b = minor.start + minor.dir * offset;
    int64_t x = xMajor ? a : b, y = xMajor ? b : a;
    std::ptrdiff_t stride = s.width;
    std::ptrdiff_t majorStep = xMajor ? major.dir : major.dir * stride;
    std::ptrdiff_t minorStep = xMajor ? minor.dir * stride : minor.dir;
    std::ptrdiff_t at = std::ptrdiff_t(y) * stride + std::ptrdiff_t(x);
    uint32_t* pixels = s.pixels.data();
    if (m == 0 && xMajor) {
        std::fill_n(pixels + (major.dir > 0 ? at : at - count + 1), count, colour);
        return int(count);
    }
    const int64_t twoM = 2 * M, twoMinor = 2 * m;
    for (int64_t k = 0; k < count; ++k) {
        pixels[at] = colour;
        at += majorStep;
        rest += twoMinor;
        if (rest >= twoM) {
            rest -= twoM;
            at += minorStep;
        }
    }
    return int(count);
}

// A segment's walk: the longer axis steps every pixel, the shorter one by the error term.
struct Steps {
    bool xMajor;
    Axis major, minor;
    int64_t M, m, tie;
};

Steps StepsOf(int x1, int y1, int x2, int y2, const Rect& box) {
    int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
    Steps st;
    st.M = std::max(std::abs(dx), std::abs(dy));
    st.m = std::min(std::abs(dx), std::abs(dy));
    st.xMajor = std::abs(dx) >= std::abs(dy);
    int64_t dMajor = st.xMajor ? dx : dy, dMinor = st.xMajor ? dy : dx;
    st.major = {st.xMajor ? x1 : y1, dMajor > 0 ? 1 : -1, st.xMajor ? box.left : box.top,
                st.xMajor ? box.right : box.bottom};
    st.minor = {st.xMajor ? y1 : x1, dMinor >= 0 ? 1 : -1, st.xMajor ? box.top : box.left,
                st.xMajor ? box.bottom : box.right};
    // Rounding half down for a minor axis that grows, half up for one that shrinks.
    st.tie = st.minor.dir > 0 ? 1 : 0;
    return st;
}

// The pixels a segment may set: the box of its two ends.
Rect EndsBox(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
}

}  // namespace

// The usual segment, wholly inside: plain int arithmetic and the same walk.
int DrawLineInside(Surface& s, int x1, int y1, int x2, int y2, uint32_t colour) {
    int dx = x2 - x1, dy = y2 - y1, adx = std::abs(dx), ady = std::abs(dy);
    bool xMajor = adx >= ady;
    int M = xMajor ? adx : ady, m = xMajor ? ady : adx;
    if (M == 0) return 0;
    std::ptrdiff_t stride = s.width;
    std::ptrdiff_t majorStep = xMajor ? (dx > 0 ? 1 : -1) : (dy > 0 ? stride : -stride);
    bool minorGrows = (xMajor ? dy : dx) >= 0;
    std::ptrdiff_t minorStep = xMajor ? (minorGrows ? stride : -stride) : (minorGrows ? 1 : -1);
    uint32_t* at = s.pixels.data() + std::ptrdiff_t(y1) * stride + x1;
    s.touch(EndsBox(x1, y1, x2, y2));
    if (m == 0 && xMajor) {
        std::fill_n(dx > 0 ? at : at - M + 1, M, colour);
        return M;
    }
    int rest = M - (minorGrows ? 1 : 0), twoM = 2 * M, twoMinor = 2 * m;
    for (int k = 0; k < M; ++k) {
        *at = colour;
        at += majorStep;
        rest += twoMinor;
        if (rest >= twoM) {
            rest -= twoM;
            at += minorStep;
        }
    }
    return M;
}

int DrawLine(Surface& s, const Rect& clip, int x1, int y1, int x2, int y2, uint32_t colour) {
    Rect box = clip.intersect(s.bounds());
    for (int64_t c : {x1, y1, x2, y2})
        if (c < -kCoordinateLimit || c > kCoordinateLimit) return 0;
    if (box.empty() || (x1 == x2 && y1 == y2)) return 0;
    int out1 = Outcode(x1, y1, box), out2 = Outcode(x2, y2, box);
    if ((out1 | out2) == 0) return DrawLineInside(s, x1, y1, x2, y2, colour);
    // Both ends beyond the same side: every pixel between them is too.
    if (out1 & out2) return 0;
    Steps st = StepsOf(x1, y1, x2, y2, box);
    const Axis &major = st.major, &minor = st.minor;
    int64_t M = st.M, m = st.m, tie = st.tie;
    int64_t i0, i1, k0, k1;
    StepsInside(major.start, major.dir, major.lo, major.hi, i0, i1);
    i0 = std::max<int64_t>(i0, 0);
    i1 = std::min(i1, M - 1);
    StepsInside(minor.start, minor.dir, minor.lo, minor.hi, k0, k1);
    if (m == 0) {
        if (k0 > 0 || k1 < 0) return 0;
    } else {
        // offset(i) >= k0 and offset(i) <= k1, solved for i.
        i0 = std::max(i0, CeilDiv(2 * M * k0 - M + tie, 2 * m));
        i1 = std::min(i1, FloorDiv(2 * M * (k1 + 1) - M + tie - 1, 2 * m));
    }
    if (i0 > i1) return 0;
    int64_t n = 2 * i0 * m + M - tie;
    int drawn = Walk(s, st.xMajor, major, minor, M, m, i0, i1 - i0 + 1, n / (2 * M), n % (2 * M), colour);
    s.touch(EndsBox(x1, y1, x2, y2).intersect(box));
    return drawn;
}

}  // namespace gdi
