// A whole frame (model step, drawing, present, clear) in each display mode, and the same
// segments drawn by our raster and by Cairo, beside the floor of one clear plus one copy;
// and the cost of a call that draws nothing and of a Lighting cell's shading pen.
#include "tests/program/render/main_window_surfaces.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A mesh and a client size, with a view that keeps the mesh on the screen.
struct Scene {
    int16_t rows, cols, width, height;
};
const Scene kScenes[] = {{15, 15, 400, 500}, {15, 15, 1920, 1080}, {50, 50, 1920, 1080}, {100, 100, 1920, 1080}};

void SetMode(int mode) {
    switch (mode) {
        case 0: MainWindowSurfaces::Mono(); break;
        case 1: MainWindowSurfaces::Stereo(); break;
        default: MainWindowSurfaces::Lighting(); break;
    }
}

// Creates the window's surfaces for the scene; the default scene keeps the default view.
std::unique_ptr<MainWindowSurfaces> Open(const Scene& scene) {
    numRows = scene.rows;
    numCols = scene.cols;
    auto window = std::make_unique<MainWindowSurfaces>(scene.width, scene.height);
    if (scene.width != 400) {
        gap = 8;
        fd = 100;
        px = int16_t(-(gap * (scene.cols / 2) + 20));
        py = int16_t(-(gap * (scene.rows / 2) + 50));
    } else {
        gap = 10, fd = 25, px = -100, py = -100;
    }
    SetMode(0);
    running = 1;
    return window;
}

struct Segment {
    int16_t x1, y1, x2, y2;
};

// The segments of one frame in the current mode, after 60 frames of motion.
std::vector<Segment> FrameSegments() {
    for (int i = 0; i < 60; ++i) RunZelph();
    std::vector<Segment> segments;
    gdi::ObserveLines([&](HDC dc, int x1, int y1, int x2, int y2) {
        if (dc == hMemDC) segments.push_back({int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2)});
    });
    RunZelph();
    gdi::ObserveLines({});
    return segments;
}

// Pixels the segments set on a surface of the scene's size.
double LinePixels(const std::vector<Segment>& segments, const Scene& scene) {
    gdi::Surface scratch(scene.width, scene.height);
    double pixels = 0;
    for (const Segment& s : segments) pixels += gdi::DrawLine(scratch, scratch.bounds(), s.x1, s.y1, s.x2, s.y2, 1);
    return pixels;
}

void Label(benchmark::State& state, const Scene& scene, const std::vector<Segment>& segments) {
    state.counters["segments"] = double(segments.size());
    state.counters["line_pixels"] = LinePixels(segments, scene);
    state.counters["pixels"] = double(scene.width) * scene.height;
    state.counters["per_segment"] = benchmark::Counter(
        double(segments.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Frame(benchmark::State& state) {
    const Scene& scene = kScenes[state.range(0)];
    auto window = Open(scene);
    SetMode(int(state.range(1)));
    std::vector<Segment> segments = FrameSegments();
    for (auto _ : state) RunZelph();
    state.counters["segments"] = double(segments.size());
    state.counters["line_pixels"] = LinePixels(segments, scene);
    state.counters["pixels"] = double(scene.width) * scene.height;
}

void BM_OurSegments(benchmark::State& state) {
    const Scene& scene = kScenes[state.range(0)];
    auto window = Open(scene);
    std::vector<Segment> segments = FrameSegments();
    for (auto _ : state) {
        for (const Segment& s : segments) DrawLine(hMemDC, s.x1, s.y1, s.x2, s.y2);
        benchmark::ClobberMemory();
    }
    Label(state, scene, segments);
}

void BM_CairoSegments(benchmark::State& state) {
    const Scene& scene = kScenes[state.range(0)];
    std::vector<Segment> segments;
    {
        auto window = Open(scene);
        segments = FrameSegments();
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, scene.width, scene.height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (auto _ : state) {
        for (const Segment& s : segments) {
            cairo_move_to(cr, s.x1 + 0.5, s.y1 + 0.5);
            cairo_line_to(cr, s.x2 + 0.5, s.y2 + 0.5);
            cairo_stroke(cr);
        }
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    Label(state, scene, segments);
}

// One copy and one clear of the whole picture with the C library's memcpy and memset:
// the floor a frame that touched every pixel could not go below.
void BM_ClearAndCopyFloor(benchmark::State& state) {
    const Scene& scene = kScenes[state.range(0)];
    size_t n = size_t(scene.width) * scene.height;
    std::vector<uint32_t> picture(n, 1), window(n, 2);
    for (auto _ : state) {
        std::memcpy(window.data(), picture.data(), n * sizeof(uint32_t));
        std::memset(picture.data(), 0, n * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = double(n);
}

// A segment wholly beyond the picture, as most of a large mesh's are: MoveTo and LineTo
// on the program's off-screen context, which draw nothing.
void BM_DroppedSegment(benchmark::State& state) {
    auto window = Open(kScenes[0]);
    int16_t i = 0;
    for (auto _ : state) {
        MoveTo(hMemDC, int16_t(-200 - (i & 7)), int16_t(i & 255));
        benchmark::DoNotOptimize(LineTo(hMemDC, int16_t(-50 - (i & 3)), int16_t(i & 127)));
        ++i;
    }
}

// One Lighting cell's shading pen: made, selected into the off-screen context with the
// program's palette, and the pen it displaces deleted.
void BM_ShadingPen(benchmark::State& state) {
    auto window = Open(kScenes[0]);
    MainWindowSurfaces::Lighting();
    int16_t i = 0;
    for (auto _ : state) UseColor(hMemDC, 0, int16_t(i++ & 31));
    SelectMonoPen();
}

void SceneArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("scene");
    for (int i = 0; i < 4; ++i) b->Arg(i);
}

void FrameArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"scene", "mode"});
    for (int i = 0; i < 4; ++i)
        for (int mode = 0; mode < 3; ++mode) b->Args({i, mode});
}

}  // namespace

BENCHMARK(BM_Frame)->Apply(FrameArgs);
BENCHMARK(BM_OurSegments)->Apply(SceneArgs);
BENCHMARK(BM_CairoSegments)->Apply(SceneArgs);
BENCHMARK(BM_ClearAndCopyFloor)->Apply(SceneArgs);
BENCHMARK(BM_DroppedSegment);
BENCHMARK(BM_ShadingPen);
