// Clears and copies touch only what differs: random sequences of lines, clears, Stereo
// grounds, copies and direct writes through device contexts must leave exactly the pixels
// of a plain model that draws everything, and the damage a presenter takes must cover
// every pixel that changed.
#include "platform/gdi/device.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int W = 37, H = 29;                // the bitmaps
constexpr int SW = W + 5, SH = H + 8;        // the window's surface: a bar above, a margin beside
const gdi::Rect kClient{2, 7, 2 + W, 7 + H};  // where the window's client context draws
const gdi::Rect kPartClip{1, 1, 20, 15};      // a context clipped to a corner of the surface

// The plain model: every operation draws all its pixels.
struct Plain {
    int w, h;
    std::vector<uint32_t> px;
    Plain(int w, int h) : w(w), h(h), px(size_t(w) * h, 0) {}
    bool inside(const gdi::Rect& clip, int x, int y) const {
        return x >= 0 && y >= 0 && x < w && y < h && clip.contains(x, y);
    }
    void set(const gdi::Rect& clip, int x, int y, uint32_t c) {
        if (inside(clip, x, y)) px[size_t(y) * w + x] = c;
    }
    void fill(const gdi::Rect& clip, int l, int t, int r, int b, uint32_t c) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) set(clip, x, y, c);
    }
    // The one-pixel rule: step i of the longer axis is offset round(i * m / M) on the
    // other, a tie going to the smaller coordinate; the end pixel is left out.
    void line(const gdi::Rect& clip, int x1, int y1, int x2, int y2, uint32_t c) {
        int dx = x2 - x1, dy = y2 - y1;
        int M = std::max(std::abs(dx), std::abs(dy)), m = std::min(std::abs(dx), std::abs(dy));
        bool xMajor = std::abs(dx) >= std::abs(dy);
        int majorDir = (xMajor ? dx : dy) > 0 ? 1 : -1, minorDir = (xMajor ? dy : dx) >= 0 ? 1 : -1;
        int tie = minorDir > 0 ? 1 : 0;
        for (int i = 0; i < M; ++i) {
            int offset = (2 * i * m + M - tie) / (2 * M);
            int a = majorDir * i, b = minorDir * offset;
            set(clip, x1 + (xMajor ? a : b), y1 + (xMajor ? b : a), c);
        }
    }
    void copy(const gdi::Rect& clip, int dx, int dy, int cw, int ch, const Plain& src, const gdi::Rect& readable,
              int sx, int sy) {
        std::vector<uint32_t> from = src.px;  // a copy within one surface reads the old pixels
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x)
                if (src.inside(readable, sx + x, sy + y)) set(clip, dx + x, dy + y, from[size_t(sy + y) * src.w + sx + x]);
    }
};

constexpr uint32_t kWhite = gdi::Rgb(255, 255, 255), kRed = gdi::Rgb(255, 0, 0), kBlue = gdi::Rgb(0, 0, 255),
                   kMagenta = gdi::Rgb(255, 0, 255), kGrey = gdi::Rgb(128, 128, 128);

// A context, the model of its surface, and where it draws on it.
struct Target {
    HDC dc;
    Plain* model;
    gdi::Rect area, clip;  // surface coordinates
};

struct Scene {
    gdi::Surface window{SW, SH};
    Plain windowModel{SW, SH}, aModel{W, H}, bModel{W, H};
    HDC a = CreateCompatibleDC(0), b = CreateCompatibleDC(0);
    HBITMAP aBits = CreateCompatibleBitmap(a, W, H), bBits = CreateCompatibleBitmap(b, W, H);
    HDC client = gdi::CreateWindowDC(&window, kClient, kClient);
    HDC part = gdi::CreateWindowDC(&window, window.bounds(), kPartClip);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0)), blue = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    gdi::Surface shown{SW, SH};  // what a presenter that copies only the damage shows
    std::vector<Target> targets;

    Scene() {
        SelectObject(a, aBits);
        SelectObject(b, bBits);
        targets = {{a, &aModel, {0, 0, W, H}, {0, 0, W, H}},
                   {b, &bModel, {0, 0, W, H}, {0, 0, W, H}},
                   {client, &windowModel, kClient, kClient},
                   {part, &windowModel, window.bounds(), kPartClip}};
    }
    ~Scene() {
        for (HDC dc : {a, b, client, part}) DeleteDC(dc);
        for (HGDIOBJ h : {HGDIOBJ(aBits), HGDIOBJ(bBits), HGDIOBJ(red), HGDIOBJ(blue), HGDIOBJ(magenta)})
            DeleteObject(h);
    }
    void present() {
        gdi::Rect d = window.takeDamage();
        for (int y = d.top; y < d.bottom; ++y)
            for (int x = d.left; x < d.right; ++x) shown.row(y)[x] = window.at(x, y);
    }
};

// Draws like a frame most of the time: whole clears, whole copies, lines mostly inside.
class Sequence {
public:
    explicit Sequence(unsigned seed) : rng_(seed) {}

    void step(Scene& s) {
        Target& t = s.targets[pick(s.targets.size())];
        int ow = t.area.width(), oh = t.area.height();
        switch (pick(9)) {
            case 0: case 1: line(t); break;
            case 2: {  // BLACKNESS, usually of the whole context
                auto [x, y, w, h] = whole() ? Box{0, 0, ow, oh} : box(ow, oh);
                BitBlt(t.dc, x, y, w, h, 0, 0, 0, BLACKNESS);
                t.model->fill(t.clip, t.area.left + x, t.area.top + y, t.area.left + x + w, t.area.top + y + h, 0);
                break;
            }
            case 3: rectangle(t, ow, oh); break;
            case 4: case 5: copy(s, t, ow, oh); break;
            case 6: {
                int x = coord(ow), y = coord(oh);
                SetPixel(t.dc, int16_t(x), int16_t(y), RGB(128, 128, 128));
                t.model->set(t.clip, t.area.left + x, t.area.top + y, kGrey);
                break;
            }
            case 7: {  // the menu bar: drawn on the window's surface directly
                uint32_t c = pick(2) ? kWhite : kRed;
                int x = int(pick(SW));
                gdi::FillRect(s.window, s.window.bounds(), {0, 0, SW, kClient.top}, c);
                s.window.row(3)[x] = kBlue;
                s.window.touch();
                s.windowModel.fill(s.window.bounds(), 0, 0, SW, kClient.top, c);
                s.windowModel.set(s.window.bounds(), x, 3, kBlue);
                break;
            }
            default: s.present(); break;
        }
    }

private:
    struct Box {
        int x, y, w, h;
    };
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
    bool whole() { return pick(3) != 0; }
    int coord(int extent) { return int(pick(size_t(extent) + 8)) - 4; }
    Box box(int ow, int oh) {
        int x = coord(ow), y = coord(oh);
        return {x, y, int(pick(size_t(ow))) + 1, int(pick(size_t(oh))) + 1};
    }

    void line(Target& t) {
        static const uint32_t colours[] = {kWhite, kRed, kBlue};
        size_t c = pick(3);
        SelectObject(t.dc, c == 0 ? GetStockObject(WHITE_PEN) : c == 1 ? pens_[0] : pens_[1]);
        int far = pick(6) == 0 ? 60 : 0;  // now and then a segment leaves the surface
        int ow = t.area.width(), oh = t.area.height();
        int x1 = coord(ow) - far, y1 = coord(oh), x2 = coord(ow) + far, y2 = coord(oh) + far;
        MoveTo(t.dc, int16_t(x1), int16_t(y1));
        LineTo(t.dc, int16_t(x2), int16_t(y2));
        int ox = t.area.left, oy = t.area.top;
        t.model->line(t.clip, ox + x1, oy + y1, ox + x2, oy + y2, colours[c]);
    }

    // The Stereo ground (blue ring, magenta inside) or a grey box without a pen.
    void rectangle(Target& t, int ow, int oh) {
        auto [x, y, w, h] = whole() ? Box{0, 0, ow, oh} : box(ow, oh);
        int l = t.area.left + x, tp = t.area.top + y, r = l + w, b = tp + h;
        SelectObject(t.dc, magentaBrush_);
        if (pick(4) == 0) {
            SelectObject(t.dc, GetStockObject(NULL_PEN));
            Rectangle(t.dc, int16_t(x), int16_t(y), int16_t(x + w), int16_t(y + h));
            t.model->fill(t.clip, l, tp, r, b, kMagenta);
            return;
        }
        SelectObject(t.dc, pens_[1]);
        Rectangle(t.dc, int16_t(x), int16_t(y), int16_t(x + w), int16_t(y + h));
        t.model->fill(t.clip, l + 1, tp + 1, r - 1, b - 1, kMagenta);
        t.model->fill(t.clip, l, tp, r, tp + 1, kBlue);
        t.model->fill(t.clip, l, std::max(b - 1, tp + 1), r, b, kBlue);
        t.model->fill(t.clip, l, tp + 1, l + 1, b - 1, kBlue);
        t.model->fill(t.clip, std::max(r - 1, l + 1), tp + 1, r, b - 1, kBlue);
    }

    // A bitmap into a context, usually whole and in place.
    void copy(Scene& s, Target& t, int ow, int oh) {
        Target& from = s.targets[pick(2)];
        auto [x, y, w, h] = whole() ? Box{0, 0, ow, oh} : box(ow, oh);
        int sx = whole() ? x : coord(W), sy = whole() ? y : coord(H);
        BitBlt(t.dc, int16_t(x), int16_t(y), int16_t(w), int16_t(h), from.dc, int16_t(sx), int16_t(sy), SRCCOPY);
        t.model->copy(t.clip, t.area.left + x, t.area.top + y, w, h, *from.model, from.clip, sx, sy);
    }

public:
    HPEN pens_[2] = {};
    HBRUSH magentaBrush_ = 0;

private:
    std::mt19937 rng_;
};

TEST(ChangeTracking, RandomDrawsClearsAndCopiesLeaveThePlainModelsPixels) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        Scene s;
        Sequence seq(seed);
        seq.pens_[0] = s.red;
        seq.pens_[1] = s.blue;
        seq.magentaBrush_ = s.magenta;
        for (int i = 0; i < 80; ++i) {
            seq.step(s);
            ASSERT_EQ(gdi::SurfaceOf(s.a)->pixels, s.aModel.px) << "seed " << seed << " step " << i;
            ASSERT_EQ(gdi::SurfaceOf(s.b)->pixels, s.bModel.px) << "seed " << seed << " step " << i;
            ASSERT_EQ(s.window.pixels, s.windowModel.px) << "seed " << seed << " step " << i;
        }
        s.present();
        ASSERT_EQ(s.shown.pixels, s.window.pixels) << "seed " << seed << ": damage missed a change";
    }
}

// The frame of the program: lines into a bitmap, a whole copy to the window, a clear.
// After the first frame, the copy and the clear touch only the band the lines cover.
TEST(ChangeTracking, AFrameCopiesAndClearsOnlyTheBandItsLinesCover) {
    Scene s;
    auto frame = [&](int top) {
        SelectObject(s.a, GetStockObject(WHITE_PEN));
        MoveTo(s.a, 5, int16_t(top));
        LineTo(s.a, 30, int16_t(top + 3));
        BitBlt(s.client, 0, 0, W, H, s.a, 0, 0, SRCCOPY);
        BitBlt(s.a, 0, 0, W, H, 0, 0, 0, BLACKNESS);
    };
    frame(10);
    s.window.takeDamage();
    frame(12);
    // The window changed where the old line was and where the new one is: rows 10 to 15.
    EXPECT_EQ(s.window.takeDamage(), (gdi::Rect{kClient.left + 5, kClient.top + 10, kClient.left + 31, kClient.top + 16}));
    EXPECT_TRUE(gdi::SurfaceOf(s.a)->ink.empty());
    frame(12);
    EXPECT_EQ(s.window.takeDamage(), (gdi::Rect{kClient.left + 5, kClient.top + 12, kClient.left + 31, kClient.top + 16}));
    // Nothing drawn: the copy and the clear change nothing, yet the window is shown again.
    BitBlt(s.client, 0, 0, W, H, s.a, 0, 0, SRCCOPY);
    s.window.takeDamage();
    uint64_t generation = s.window.generation;
    BitBlt(s.a, 0, 0, W, H, 0, 0, 0, BLACKNESS);
    BitBlt(s.client, 0, 0, W, H, s.a, 0, 0, SRCCOPY);
    EXPECT_TRUE(s.window.takeDamage().empty());
    EXPECT_GT(s.window.generation, generation);
}

// A clear across the lines' height but not all of them leaves the rest where the next
// whole clear finds it, and that clear changes only where lines are left: a clear to the
// left of a line, one between two lines (which keeps all of them), one up to the right end.
TEST(ChangeTracking, AClearAcrossTheLinesLeavesTheRestToTheNextClear) {
    struct Case {
        const char* what;
        std::vector<int16_t> lines;  // vertical white lines from y 5 to 19 at these x
        int16_t clearLeft, clearRight;
        int16_t leftFrom, leftTo;    // the columns of lines the next whole clear finds
    } cases[] = {
        {"a clear to the left of the line", {25}, 0, 10, 25, 26},
        {"a clear between two lines", {5, 30}, 10, 20, 5, 31},
        {"a clear up to the right end", {5, 30}, 10, 31, 5, 10},
    };
    for (const Case& c : cases) {
        Scene s;
        SelectObject(s.client, GetStockObject(WHITE_PEN));
        for (int16_t x : c.lines) {
            MoveTo(s.client, x, 5);
            LineTo(s.client, x, 20);
        }
        BitBlt(s.client, c.clearLeft, 0, int16_t(c.clearRight - c.clearLeft), H, 0, 0, 0, BLACKNESS);
        s.window.takeDamage();
        BitBlt(s.client, 0, 0, W, H, 0, 0, 0, BLACKNESS);
        EXPECT_EQ(std::count(s.window.pixels.begin(), s.window.pixels.end(), 0u), SW * SH)
            << c.what << ": a line was left standing";
        gdi::Rect changed = s.window.takeDamage();
        EXPECT_EQ(changed.left, kClient.left + c.leftFrom) << c.what;
        EXPECT_EQ(changed.right, kClient.left + c.leftTo) << c.what;
    }
}

}  // namespace
