#include "platform/player/player.h"

#include "platform/backend_registry.h"
#include "platform/player/ending_signals.h"
#include "platform/player/gif_recorder.h"
#include "platform/player/journal.h"
#include "platform/player/output_file.h"
#include "platform/player/pictures_folder.h"
#include "platform/player/png_file.h"
#include "platform/player/run_outputs.h"
#include "platform/player/script.h"
#include "platform/player/zoom.h"
#include "platform/kernel/quoted_text.h"
#include "platform/observe.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <new>

#include <unistd.h>

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

// GIF players show delays under 2/100 s as 1/10 s, so frames closer together than that
// are combined; a headless run has no display to keep pace with and records at 50 fps.
constexpr int kMinDelayCs = 2;
// How long the title names the picture F12 saved.
constexpr auto kSavedNoticeTime = std::chrono::seconds(4);

struct Player {
    bool realDisplay = false;
    bool paused = false;
    bool stepOnce = false;
    std::unique_ptr<GifRecorder> recorder;
    std::string recordingPath;
    std::unique_ptr<OutputFile> journal;  // --journal, written when the run ends
    Clock::time_point lastFrame{};
    double carryCs = 0;
    std::string savedNotice;  // the title's note of the picture F12 saved, until noticeEnds
    Clock::time_point noticeEnds{};
    PlayerWatch watch;
};

Player& State() {
    static Player player;
    return player;
}

// quorvex-YYYYMMDD-HHMMSS.png in the folder, with -2, -3 ... after a name already there.
std::filesystem::path ScreenshotPath(const std::filesystem::path& folder) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::filesystem::path path = folder / (std::string("quorvex-") + stamp + ".png");
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = folder / (std::string("quorvex-") + stamp + "-" + std::to_string(n) + ".png");
    return path;
}

// The path as the user knows it: the home folder as ~.
std::string ShownPath(const std::filesystem::path& path) {
    std::string shown = path.string();
    const char* home = std::getenv("HOME");
    std::string prefix = home && *home ? std::string(home) + "/" : "";
    if (!prefix.empty() && prefix != "//" && shown.rfind(prefix, 0) == 0) shown = "~/" + shown.substr(prefix.size());
    return shown;
}

// The desktop's title of the main window says when the player holds the animation, and
// for a few seconds after F12 where the picture went.
void ShowPlayerTitle() {
    user::Window* main = user::Find(user::MainWindow());
    if (!main || !main->top) return;
    Player& p = State();
    std::string title = p.paused ? main->text + " (paused)" : main->text;
    if (!p.savedNotice.empty()) title += " - saved " + p.savedNotice;
    platform::CurrentBackend().setTitle(main->top->backendId, title);
}

void EndSavedNoticeWhenDue() {
    Player& p = State();
    if (p.savedNotice.empty() || Clock::now() < p.noticeEnds) return;
    p.savedNotice.clear();
    ShowPlayerTitle();
}

void SaveScreenshot() {
    user::Window* main = user::Find(user::MainWindow());
    if (!main) return;
    gdi::Surface shown;
    user::ComposeForPresent(main->handle, shown);
    std::filesystem::path path = ScreenshotPath(PicturesFolder());
    std::string error;
    if (!WritePng(shown, user::ClientInSurface(*main), path.string(), error)) {
        std::fprintf(stderr, "quorvex: %s\n", error.c_str());
        return;
    }
    std::fprintf(stderr, "quorvex: saved %s\n", kernel::Escaped(path.string(), kernel::kQuotedPathLength).c_str());
    Player& p = State();
    p.savedNotice = ShownPath(path);
    p.noticeEnds = Clock::now() + kSavedNoticeTime;
    ShowPlayerTitle();
}

void TellMenuChosen(HWND hwnd, std::string_view text) {
    const PlayerWatch& watch = State().watch;
    if (!watch.menuChosen || hwnd != user::MainWindow()) return;
    std::string item(text);
    std::erase(item, '&');
    watch.menuChosen(item);
}

// F12 and Pause belong to the player; the program never sees them.
bool TakeHostKey(const platform::InputEvent& e) {
    using Type = platform::InputEvent::Type;
    if (e.type != Type::KeyDown && e.type != Type::KeyUp) return false;
    if (e.vk != VK_F12 && e.vk != VK_PAUSE) return false;
    if (e.type == Type::KeyDown && !e.repeat) {
        Player& p = State();
        if (e.vk == VK_F12)
            SaveScreenshot();
        else if (p.paused && (e.mods & platform::InputEvent::Shift))
            p.stepOnce = true;
        else {
            p.paused = !p.paused;
            if (p.watch.paused) p.watch.paused(p.paused);
            ShowPlayerTitle();
        }
    }
    return true;
}

bool IdleAllowed() {
    EndSavedNoticeWhenDue();
    Player& p = State();
    if (p.paused && !p.stepOnce) return false;
    if (p.paused) p.stepOnce = false;
    ZoomFrameGone();
    return true;
}

void RecordFrame(HWND hwnd, const gdi::Surface& shown) {
    Player& p = State();
    user::Window* w = user::Find(hwnd);
    if (!p.recorder || hwnd != user::MainWindow() || !w) return;
    Clock::time_point now = Clock::now();
    double elapsedCs = p.realDisplay && p.lastFrame != Clock::time_point{}
                           ? std::chrono::duration<double>(now - p.lastFrame).count() * 100
                           : kMinDelayCs;
    p.lastFrame = now;
    p.carryCs += elapsedCs;
    if (p.carryCs < kMinDelayCs) return;
    int delay = int(p.carryCs);
    p.carryCs -= delay;
    p.recorder->addFrame(shown, user::ClientInSurface(*w), delay);
    // A recording that cannot be written ends the run now, not at the end; what was
    // written of it is removed.
    if (std::string error = p.recorder->error(); !error.empty()) {
        p.recorder.reset();
        EndRunAfterFailure(error);
    }
}

// The display went away under the program: nothing more can be shown, but what is
// recorded so far is finished before the process ends, without the display.
void DisplayLost() {
    std::fprintf(stderr, "quorvex: lost the connection to the display\n");
    std::string error;
    if (!StopPlayer(error)) std::fprintf(stderr, "quorvex: %s\n", error.c_str());
    std::fflush(stderr);
    _exit(2);
}

bool ChooseDisplay(const Options& options, std::string& error) {
    const platform::BackendEntry* entry =
        options.headless ? platform::FindBackend("headless") : platform::DisplayBackend();
    if (!entry) {
        error = "this build has no backend that shows windows\nTo run without a display, use --headless --script FILE.";
        return false;
    }
    std::string reason;
    auto backend = entry->create(
        {options.vsync, options.scale, options.desktop, DisplayLost, options.present, options.verbose}, reason);
    if (!backend) {
        error = reason + "\nTo run without a display, use --headless --script FILE.";
        return false;
    }
    platform::SetBackend(std::move(backend));
    // A run that no display paces (headless, --no-vsync) records every frame it presents.
    State().realDisplay = entry->shows && options.vsync;
    return true;
}

}  // namespace

bool StartPlayer(const Options& options, std::string& error) {
    std::optional<Script> script;
    if (!options.script.empty() && !(script = LoadScript(options.script, error))) return false;
    if (script) script->untrusted = options.untrustedScript;
    if (!CheckRunOutputs(options, script ? &*script : nullptr, error)) return false;
    if (!options.record.empty() && !StartRecording(options.record, error)) return false;
    if (!options.journal.empty()) {
        auto journal = std::make_unique<OutputFile>(
            options.journal, "cannot write the journal " + kernel::Escaped(options.journal, kernel::kQuotedPathLength));
        if (!journal->file()) {
            error = journal->error();
            return false;
        }
        State().journal = std::move(journal);
    }
    bool journaled = State().journal || options.keepJournal;
    if (journaled) StartJournal();
    if (!ChooseDisplay(options, error)) return false;
    if (options.paletteSize) gdi::SetDisplayPalette(*options.paletteSize, *options.paletteReserved);
    if (script) {
        script->closeAtEnd = options.closeAfterScript;
        script->progress = options.scriptProgress;
    }
    std::unique_ptr<user::InputDriver> input = script ? ScriptInput(std::move(*script)) : nullptr;
    // The accessibility actions' source lies behind the journal, which so hears what they give.
    if (journaled) input = JournalInput(accessibility::ActionInput(std::move(input)));
    user::SetInputDriver(ZoomInput(CatchEndingSignals(std::move(input)), [](int zoom, int target, int most) {
        if (State().watch.zoomed) State().watch.zoomed(zoom, target, most);
    }));
    user::SetHostHooks({TakeHostKey, RecordFrame, IdleAllowed, TellMenuChosen});
    return true;
}

bool StartRecording(const std::string& path, std::string& error) {
    Player& p = State();
    if (p.recorder) {
        error = "cannot record to " + path + ": a recording to " + p.recordingPath + " is under way";
        return false;
    }
    if (!(p.recorder = GifRecorder::Open(path, error))) return false;
    p.recordingPath = path;
    p.lastFrame = {};
    p.carryCs = 0;
    return true;
}

bool StopRecording(std::string& path, std::string& error) {
    Player& p = State();
    path = p.recordingPath;
    if (!p.recorder) {
        error = "no recording is under way";
        return false;
    }
    bool ok = p.recorder->finish(error);
    p.recorder.reset();
    return ok;
}

bool Recording() { return State().recorder != nullptr; }

bool Paused() { return State().paused; }

void WatchPlayer(PlayerWatch watch) { State().watch = std::move(watch); }

// The journal goes to its file whole, or not at all; one that grew as long as a script
// may be says where it stopped.
bool WriteJournal(OutputFile& out, std::string& error) {
    try {
        std::string text = JournalText();
        if (std::fwrite(text.data(), 1, text.size(), out.file()) != text.size()) out.failed(errno);
    } catch (const std::bad_alloc&) {
        out.failed(ENOMEM);
    }
    if (!out.commit()) {
        error = out.error();
        return false;
    }
    if (JournalFull())
        std::fprintf(stderr, "quorvex: the journal %s stops where it reached %zu MiB, the most --script reads: "
                     "it replays the session up to there\n",
                     kernel::Escaped(out.path(), kernel::kQuotedPathLength).c_str(), kMaxScriptBytes >> 20);
    return true;
}

bool StopPlayer(std::string& error) {
    Player& p = State();
    bool ok = true;
    std::string path;
    if (p.recorder) ok = StopRecording(path, error);
    if (p.journal) {
        std::string journalError;
        if (!WriteJournal(*p.journal, journalError)) {
            error = error.empty() ? journalError : error + "\nquorvex: " + journalError;
            ok = false;
        }
        p.journal.reset();
    }
    return ok;
}

void EndRunAfterFailure(const std::string& message) {
    std::fprintf(stderr, "quorvex: %s\n", message.c_str());
    std::string error;
    if (!StopPlayer(error)) std::fprintf(stderr, "quorvex: %s\n", error.c_str());
    std::fflush(stderr);
    std::exit(2);
}

}  // namespace host
