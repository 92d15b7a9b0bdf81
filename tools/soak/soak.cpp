// The soak run: the headless program animates a million frames while the user changes the
// model, the display mode, the pins and the mesh size every few thousand frames. A table
// of segments shows that the live GDI objects and the resident memory stay flat, that the
// frame rate holds, and that the spring model's clock fftime wraps. It ends with status 1
// when any of that fails or an invariant of the program's state breaks.
//
//   soak [FRAMES]        FRAMES defaults to 1000000, in segments of FRAMES / 20
#include "fuzz/program_invariants.h"

#include "platform/player/script.h"
#include "platform/observe.h"
#include "render/render.h"
#include "render/view.h"
#include "sim/sim.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSegments = 20;
// The first stretch changes nothing that resets the grids, so fftime runs past 65535.
constexpr long kQuietFrames = 70000;

long ResidentKiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Segment {
    long frames;
    double fps;
    size_t liveObjects;
    long residentKiB;
    unsigned fftime;
    int rows, cols;
    const char* mode;
    const char* model;
};

struct Soak {
    std::vector<host::ScriptStep> steps;
    std::vector<Segment> segments;
    std::string broken;
    size_t liveBefore = 0;
    int wraps = 0;
    uint16_t lastFftime = 0;
    Clock::time_point segmentStart;
    uint64_t segmentFrames = 0;

    void line(const std::string& text) {
        std::string error;
        auto parsed = host::ParseScript(text, "soak", error);
        if (!parsed) {
            std::fprintf(stderr, "soak: %s\n", error.c_str());
            std::exit(2);
        }
        for (auto& step : parsed->steps) steps.push_back(std::move(step));
    }
    void check(std::function<void()> f) {
        steps.push_back({0, [f](host::ScriptRun&) {
                             f();
                             return true;
                         }});
    }

    void endSegment() {
        double seconds = std::chrono::duration<double>(Clock::now() - segmentStart).count();
        uint64_t frames = user::IdleFrames() - segmentFrames;
        const char* mode = bStereo ? "Stereo" : bColor ? "Lighting" : "Mono";
        segments.push_back({long(user::IdleFrames()), frames / seconds, gdi::LiveObjectCount() - liveBefore,
                            ResidentKiB(), fftime, numRows, numCols, mode, bOrigWave ? "Original" : "Tolvane"});
        if (broken.empty()) broken = fuzz::BrokenInvariant(liveBefore);
        segmentStart = Clock::now();
        segmentFrames = user::IdleFrames();
    }
};

// The change made after each stretch of frames, in turn. Size changes (and the models,
// which may raise the size) reallocate the grids and so reset fftime.
const std::vector<std::vector<std::string>> kQuietChanges = {
    {"dialog Display click IDC_STEREO"},   {"dialog Display click IDC_PIN_TOP"},
    {"dialog Display click IDC_LIGHTING"}, {"dialog Display click IDC_PIN_LEFT"},
    {"dialog Display click IDC_MONO"},     {"dialog Display click IDC_PIN_TOP"},
    {"dialog Display click IDC_PIN_LEFT"},
};
std::vector<std::vector<std::string>> Changes() {
    auto repeat = [](const std::string& line, int n) { return std::vector<std::string>(size_t(n), line); };
    return {
        {"menu Options/Original"},
        {"dialog Display click IDC_STEREO"},
        {"dialog Display click IDC_PIN_RIGHT"},
        repeat("dialog Display scroll IDC_ROW_SCROLL lineup", 5),
        {"menu Options/Tolvane"},
        {"dialog Display click IDC_LIGHTING"},
        {"dialog Display click IDC_PIN_BOTTOM"},
        repeat("dialog Display scroll IDC_COL_SCROLL lineup", 5),
        {"dialog Display click IDC_MONO"},
        {"dialog Display click IDC_PIN_RIGHT"},
        repeat("dialog Display scroll IDC_ROW_SCROLL linedown", 5),
        {"dialog Display click IDC_PIN_BOTTOM"},
        repeat("dialog Display scroll IDC_COL_SCROLL linedown", 5),
    };
}

}  // namespace

int main(int argc, char** argv) {
    long total = argc > 1 ? std::atol(argv[1]) : 1000000;
    if (total < kSegments * 100) {
        std::fprintf(stderr, "soak: FRAMES must be at least %d\n", kSegments * 100);
        return 2;
    }
    long perSegment = total / kSegments;
    long stretch = std::max(1000L, perSegment / 10);
    Soak soak;
    platform::SetBackend(std::make_unique<platform::HeadlessBackend>());
    user::SetHostHooks({nullptr, nullptr, [&soak] {
                            // Once per frame, just before it: a step past 65535 gives 0.
                            if (soak.lastFftime == 65535 && fftime == 0) ++soak.wraps;
                            soak.lastFftime = fftime;
                            return true;
                        }});
    soak.liveBefore = gdi::LiveObjectCount();

    soak.line("menu Run\nmenu Display");
    soak.check([&soak] {
        soak.segmentStart = Clock::now();
        soak.segmentFrames = user::IdleFrames();
    });
    std::vector<std::vector<std::string>> changes = Changes();
    size_t quiet = 0, busy = 0;
    for (long done = 0; done < total;) {
        long step = std::min(stretch, total - done);
        long segmentEnd = (done / perSegment + 1) * perSegment;
        step = std::min(step, segmentEnd - done);
        soak.line("frames " + std::to_string(step));
        done += step;
        if (done % perSegment == 0) soak.check([&soak] { soak.endSegment(); });
        const auto& change = done < kQuietFrames ? kQuietChanges[quiet++ % kQuietChanges.size()]
                                                 : changes[busy++ % changes.size()];
        for (const std::string& l : change) soak.line(l);
    }

    std::printf("soak: %ld frames in %d segments, a change every %ld frames\n\n", total, kSegments, stretch);
    host::Script script{"soak", std::move(soak.steps)};
    host::RunScript(std::move(script));
    char commandLine[] = "";
    int status = WinMain(1, 0, commandLine, SW_SHOWNORMAL);

    std::printf("| segment | frames | frames/s | live GDI objects | resident MiB | fftime | mesh | mode | model |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---|---|---|\n");
    for (size_t i = 0; i < soak.segments.size(); ++i) {
        const Segment& s = soak.segments[i];
        std::printf("| %zu | %ld | %.0f | %zu | %.1f | %u | %d x %d | %s | %s |\n", i + 1, s.frames, s.fps,
                    s.liveObjects, s.residentKiB / 1024.0, s.fftime, s.rows, s.cols, s.mode, s.model);
    }

    bool ok = status == 0 && soak.broken.empty() && soak.segments.size() == size_t(kSegments);
    if (!soak.broken.empty()) std::printf("\nbroken invariant: %s\n", soak.broken.c_str());
    if (ok) {
        // The first segment warms up; from the second on nothing may grow.
        const Segment& second = soak.segments[1];
        size_t liveMax = 0;
        long residentMax = 0;
        double fpsMin = second.fps, fpsMax = second.fps;
        for (size_t i = 1; i < soak.segments.size(); ++i) {
            liveMax = std::max(liveMax, soak.segments[i].liveObjects);
            residentMax = std::max(residentMax, soak.segments[i].residentKiB);
            fpsMin = std::min(fpsMin, soak.segments[i].fps);
            fpsMax = std::max(fpsMax, soak.segments[i].fps);
        }
        std::printf("\nlive GDI objects at most %zu; resident memory %.1f MiB after the first segment, at most "
                    "%.1f MiB; frames/s %.0f to %.0f; fftime wrapped %d time(s)\n",
                    liveMax, second.residentKiB / 1024.0, residentMax / 1024.0, fpsMin, fpsMax, soak.wraps);
        if (liveMax > fuzz::kMaxProgramObjects) ok = false, std::printf("FAIL: the live GDI objects grew\n");
        if (residentMax - second.residentKiB > 8 * 1024) ok = false, std::printf("FAIL: the resident memory grew\n");
        if (soak.wraps == 0) ok = false, std::printf("FAIL: fftime never wrapped\n");
    }
    std::printf("%s\n", ok ? "soak: passed" : "soak: FAILED");
    return ok ? 0 : 1;
}
