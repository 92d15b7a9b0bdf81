// The main window's frame beside its floors, measured in the same run: headless (the
// program's RunZelph and the pump's present) against one memset plus one memcpy of the
// surface, and on an X server (DISPLAY; bench/window_under_xvfb.sh starts one) through
// each SDL present path against that raster floor plus an XShmPutImage of the pixels that
// changed (and of the whole surface) on the same server.
#include "tests/program/render/main_window_surfaces.h"

#include "platform/backends/headless/headless_backend.h"
#include "platform/backends/sdl/sdl_backend.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Xlib last: its macros (None, Bool, Status) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Size {
    int16_t rows, width, height;
};
const Size kSizes[] = {{15, 392, 353}, {100, 392, 353}, {15, 1920, 1080}, {100, 1920, 1080}, {15, 3840, 2160}, {100, 3840, 2160}};
// The headless frame: the default window and the default view's 400 x 500 picture with
// meshes of 15 and 100 in Mono and in Lighting (which makes and frees a pen for every
// cell), and 400 x 500 and a maximised 1920 x 1080 with meshes of 15, 50 and 100 in Mono.
struct HeadlessCase {
    Size size;
    bool lighting;
};
const HeadlessCase kHeadlessCases[] = {
    {{15, 392, 353}, false},  {{15, 392, 353}, true},   {{100, 392, 353}, false},   {{100, 392, 353}, true},
    {{15, 400, 500}, false},  {{15, 400, 500}, true},   {{50, 400, 500}, false},    {{100, 400, 500}, false},
    {{100, 400, 500}, true},  {{15, 1920, 1080}, false}, {{50, 1920, 1080}, false}, {{100, 1920, 1080}, false}};

// Seconds per call of f: the best of several batches of at least 20 ms each.
template <typename F>
double SecondsPer(F f) {
    double best = 1e9;
    for (int batch = 0; batch < 7; ++batch) {
        int calls = 0;
        Clock::time_point start = Clock::now(), end;
        do {
            f();
            ++calls;
            end = Clock::now();
        } while (end - start < std::chrono::milliseconds(20));
        best = std::min(best, std::chrono::duration<double>(end - start).count() / calls);
    }
    return best;
}

// The raster floor of a frame: one memset and one memcpy of a surface of the size.
double RasterFloor(int width, int height) {
    size_t n = size_t(width) * height;
    std::vector<uint32_t> a(n, 1), b(n, 2);
    return SecondsPer([&] {
        std::memset(a.data(), 0, n * 4);
        std::memcpy(b.data(), a.data(), n * 4);
        benchmark::ClobberMemory();
    });
}

// A window of the X server and a shared-memory image the size of a surface: the floor of
// a present is one XShmPutImage of the pixels, synchronised as SDL does.
class XShmFloor {
public:
    XShmFloor(int width, int height) : width_(width), height_(height) {
        display_ = XOpenDisplay(nullptr);
        if (!display_ || !XShmQueryExtension(display_)) return;
        int screen = DefaultScreen(display_);
        window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, width, height, 0, 0, 0);
        XMapWindow(display_, window_);
        gc_ = XCreateGC(display_, window_, 0, nullptr);
        image_ = XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen), ZPixmap,
                                 nullptr, &shm_, width, height);
        shm_.shmid = shmget(IPC_PRIVATE, size_t(image_->bytes_per_line) * height, IPC_CREAT | 0600);
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = 0;
        XShmAttach(display_, &shm_);
        XSync(display_, 0);
        shmctl(shm_.shmid, IPC_RMID, nullptr);
        std::memset(image_->data, 0x40, size_t(image_->bytes_per_line) * height);
        ok_ = true;
    }
    ~XShmFloor() {
        if (!display_) return;
        if (ok_) {
            XShmDetach(display_, &shm_);
            XDestroyImage(image_);
            shmdt(shm_.shmaddr);
            XFreeGC(display_, gc_);
            XDestroyWindow(display_, window_);
        }
        XCloseDisplay(display_);
    }
    bool ok() const { return ok_; }
    // Seconds for one put of the rectangle (all of the image when empty).
    double secondsPerPut(gdi::Rect r) {
        if (r.empty()) r = {0, 0, width_, height_};
        return SecondsPer([&] {
            XShmPutImage(display_, window_, gc_, image_, r.left, r.top, r.left, r.top, r.width(), r.height(), 0);
            XSync(display_, 0);
        });
    }

private:
    int width_, height_;
    Display* display_ = nullptr;
    ::Window window_ = 0;
    GC gc_ = nullptr;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
    bool ok_ = false;
};

// The program's main window at the size, shown, with the mesh set going.
std::unique_ptr<MainWindowSurfaces> OpenShown(const Size& size) {
    numRows = numCols = size.rows;
    auto window = std::make_unique<MainWindowSurfaces>(size.width, size.height);
    MainWindowSurfaces::Mono();
    ShowWindow(hWnd, SW_SHOW);
    running = 1;
    return window;
}

// One turn of the program's loop: a frame, then the queue found empty (which presents).
void Frame() {
    RunZelph();
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

// Runs frames for the benchmark; returns seconds per frame by the wall clock.
double TimedFrames(benchmark::State& state) {
    Clock::time_point start = Clock::now();
    for (auto _ : state) Frame();
    return std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
}

void Label(benchmark::State& state, const Size& size) {
    state.counters["rows"] = size.rows;
    state.counters["pixels"] = double(size.width) * size.height;
}

// The changed rectangle of the next frame's present.
gdi::Rect NextDamage() {
    RunZelph();
    gdi::Rect damage = user::Find(hWnd)->top->surface.damage;
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    return damage;
}

void BM_HeadlessFrame(benchmark::State& state) {
    const HeadlessCase& test = kHeadlessCases[state.range(0)];
    const Size& size = test.size;
    platform::SetBackend(std::make_unique<platform::HeadlessBackend>());
    auto window = OpenShown(size);
    if (test.lighting) MainWindowSurfaces::Lighting();
    for (int i = 0; i < 60; ++i) Frame();
    gdi::Rect damage = NextDamage();
    // Frame and floor measured alike, the best of several batches each: on a shared
    // machine an average counts the other builds' interruptions into the frame only.
    double floor = RasterFloor(size.width, size.height);
    double frame = SecondsPer(Frame);
    TimedFrames(state);
    Label(state, size);
    state.SetLabel(std::to_string(size.rows) + " x " + std::to_string(size.rows) + " in " + std::to_string(size.width) +
                   " x " + std::to_string(size.height) + (test.lighting ? ", Lighting" : ", Mono"));
    state.counters["changed_pixels"] = double(damage.width()) * damage.height();
    state.counters["frame_us"] = frame * 1e6;
    state.counters["floor_us"] = floor * 1e6;
    state.counters["x_floor"] = frame / floor;
}

bool UseDesktop(benchmark::State& state, platform::PresentPath path, bool vsync) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run bench/window_under_xvfb.sh");
        return false;
    }
    std::string error;
    platform::SdlOptions options{vsync, 1};
    options.present = path;
    // A loaded X server now and then refuses a connection for a moment: try again.
    auto backend = platform::CreateSdlBackend(options, error);
    for (int attempt = 0; !backend && attempt < 5; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        backend = platform::CreateSdlBackend(options, error);
    }
    if (!backend) {
        state.SkipWithError(error.c_str());
        return false;
    }
    platform::SetBackend(std::move(backend));
    return true;
}

void BM_WindowFrame(benchmark::State& state) {
    auto path = state.range(0) ? platform::PresentPath::Surface : platform::PresentPath::Gl;
    const Size& size = kSizes[state.range(1)];
    if (!UseDesktop(state, path, false)) return;
    {
        auto window = OpenShown(size);
        for (int i = 0; i < 60; ++i) Frame();
        gdi::Rect damage = NextDamage();
        double raster = RasterFloor(size.width, size.height);
        double changedPut = 0, wholePut = 0;
        {
            XShmFloor x(size.width, size.height);
            if (x.ok()) {
                changedPut = x.secondsPerPut(damage);
                wholePut = x.secondsPerPut({});
            }
        }
        double frame = TimedFrames(state);
        Label(state, size);
        state.counters["fps"] = 1 / frame;
        state.counters["floor_us"] = (raster + changedPut) * 1e6;
        state.counters["x_floor"] = frame / (raster + changedPut);
        state.counters["x_whole_put_floor"] = frame / (raster + wholePut);
        state.counters["changed_pixels"] = double(damage.width()) * damage.height();
    }
    platform::SetBackend(std::make_unique<platform::HeadlessBackend>());
}

// CPU of the whole process per second of wall time while the window is paced by the display.
void BM_WindowPaced(benchmark::State& state) {
    auto path = state.range(0) ? platform::PresentPath::Surface : platform::PresentPath::Gl;
    const Size& size = kSizes[state.range(1)];
    if (!UseDesktop(state, path, true)) return;
    {
        auto window = OpenShown(size);
        for (int i = 0; i < 30; ++i) Frame();
        timespec cpu0{}, cpu1{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
        double frame = TimedFrames(state);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
        double cpu = double(cpu1.tv_sec - cpu0.tv_sec) + double(cpu1.tv_nsec - cpu0.tv_nsec) * 1e-9;
        Label(state, size);
        state.counters["fps"] = 1 / frame;
        state.counters["cores"] = cpu / (frame * double(state.iterations()));
    }
    platform::SetBackend(std::make_unique<platform::HeadlessBackend>());
}

void PathSizeArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"surface", "size"});
    for (int path = 0; path < 2; ++path)
        for (int i = 0; i < 6; ++i) b->Args({path, i});
}

void PacedArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"surface", "size"});
    for (int path = 0; path < 2; ++path)
        for (int i : {0, 2}) b->Args({path, i});
}

}  // namespace

BENCHMARK(BM_HeadlessFrame)->DenseRange(0, int(std::size(kHeadlessCases)) - 1)->ArgName("case")->UseRealTime();
BENCHMARK(BM_WindowFrame)->Apply(PathSizeArgs)->UseRealTime();
BENCHMARK(BM_WindowPaced)->Apply(PacedArgs)->UseRealTime()->Iterations(180);
