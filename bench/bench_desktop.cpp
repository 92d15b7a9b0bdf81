// The cost the layer's own desktop adds to each frame of a backend without a window
// manager: the main window's present, then the composition of the part it changed (its
// surface, with the two dialogs that overlap it drawn again above it), on an 800 x 600
// desktop; and the composition of the whole desktop, as after the page changes size.
#include "platform/desktop/desktop.h"

#include <benchmark/benchmark.h>

namespace {

platform::WindowSpec Spec(int x, int y, int width, int height, platform::WindowId owner) {
    platform::WindowSpec s;
    s.title = owner ? "Display" : "ZELPH";
    s.x = x;
    s.y = y;
    s.width = width;
    s.height = height;
    s.owner = owner;
    s.frame = owner ? 1 : 4;
    s.caption = 20;
    s.resizable = s.systemMenu = s.minimizeBox = s.maximizeBox = owner == 0;
    return s;
}

// The program's windows after "menu Display" and "menu Physics": the main window, and the
// two dialogs lying over its client area.
struct ProgramDesktop {
    desktop::Desktop desk{800, 600};
    gdi::Surface main{392, 372, gdi::Rgb(0, 0, 0)};
    ProgramDesktop() {
        desk.open(1, Spec(44, 64, 392, 372, 0));
        desk.open(2, Spec(162, 121, 240, 324, 1));
        desk.open(3, Spec(238, 139, 202, 170, 1));
        gdi::Surface face(240, 324, gdi::Rgb(192, 192, 192));
        for (platform::WindowId id : {1u, 2u, 3u}) desk.show(id, true);
        desk.present(1, main);
        desk.present(2, face);
        desk.present(3, face);
        desk.activate(3);
        desk.compose();
        desk.takeChanged();
    }
};

void BM_MainWindowFrame(benchmark::State& state) {
    ProgramDesktop p;
    for (auto _ : state) {
        p.main.touch();
        p.desk.present(1, p.main);
        benchmark::DoNotOptimize(p.desk.compose().pixels.data());
        benchmark::DoNotOptimize(p.desk.takeChanged());
    }
}

void BM_WholeDesktop(benchmark::State& state) {
    ProgramDesktop p;
    std::vector<platform::InputEvent> events;
    for (auto _ : state) {
        p.desk.resizeScreen(800, 600, events);
        benchmark::DoNotOptimize(p.desk.compose().pixels.data());
        benchmark::DoNotOptimize(p.desk.takeChanged());
        events.clear();
    }
}

}  // namespace

BENCHMARK(BM_MainWindowFrame)->Name("DesktopMainWindowFrame");
BENCHMARK(BM_WholeDesktop)->Name("DesktopWhole");
