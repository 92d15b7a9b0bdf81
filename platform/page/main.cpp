// The page's entry: the options the page took from its address (a script arrives as the
// file "script" of the page's file system, a shared scene as the file "shared"), then
// the program's WinMain. After a script the program stays with its user; its end is
// reported to the page by the exit status. The page keeps a journal for its Share.
// Options that only make sense on a command line are unknown in the page, and a bad
// option ends the run at once with the message the command line gives.
#include "platform/page/page.h"
#include "platform/page/page_controls.h"
#include "platform/player/options.h"
#include "platform/player/run_program.h"
#include "platform/player/script.h"
#include "platform/kernel/quoted_text.h"
#include "platform/win16.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

// The page shows itself, has no terminal for help or version, and one way to present.
// Its benchmark twin also runs headless, to time the same script as the native program.
#ifdef ZELPH_PAGE_TAKES_HEADLESS
constexpr std::string_view kNotInPage[] = {"--help", "--version", "--desktop", "--present", "--verbose"};
#else
constexpr std::string_view kNotInPage[] = {"--help", "--version", "--headless", "--desktop", "--present", "--verbose"};
#endif

constexpr const char* kPageUsage =
    "The page's address takes these options, after ? and joined by &:\n"
    "  script=TEXT          replay the user actions of TEXT (the lines of a script), then carry on\n"
    "  scale=N              show every desktop pixel as N x N device pixels (1 to 8)\n"
    "  palette=SIZE,RESERVED  emulate a display palette of SIZE entries with RESERVED system colours\n"
    "  no-vsync             animate flat out, not at the display's pace\n";

bool InPage(std::string_view arg, std::string& error) {
    std::string_view name = arg.substr(0, arg.find('='));
    if (std::find(std::begin(kNotInPage), std::end(kNotInPage), name) == std::end(kNotInPage)) return true;
    error = "unknown option " + kernel::Quoted(name);
    return false;
}

// The file the page writes a shared address's scene to.
constexpr const char* kSharedScene = "shared";

}  // namespace

int main(int argc, char** argv) {
    // The page's file system starts with every permission masked; files the player makes
    // (recordings) are to be read back for their download, as a login's umask leaves them.
    umask(022);
    std::string error;
    bool known = std::all_of(argv + 1, argv + argc, [&](const char* arg) { return InPage(arg, error); });
    auto options = known ? host::ParseOptions(argc, argv, error) : std::nullopt;
    if (!options) {
        std::fprintf(stderr, "quorvex: %s\n\n%s", error.c_str(), kPageUsage);
        return 2;
    }
    options->closeAfterScript = false;
    options->keepJournal = true;
    options->scriptProgress = [](const host::ScriptProgress& p) {
        zelph_page_script_progress(int(p.done), int(p.total), double(p.waitsLeft), double(p.waits));
    };
    // Before any script is read: it may hold the page's own lines.
    page::WatchPlayerFromPage();
    // A shared scene is a stranger's: it saves nothing. One that is no good script is
    // reported, and the program starts without it.
    options->untrustedScript = options->script == kSharedScene;
    if (options->script == kSharedScene) {
        auto scene = host::LoadScript(options->script, error);
        if (!scene) {
            std::fprintf(stderr, "quorvex: %s\nThe shared scene cannot be replayed; Zelph starts without it.\n",
                         error.c_str());
            options->script.clear();
        }
        if (!scene || scene->steps.empty()) zelph_page_script_progress(0, 0, 0, 0);
    }
    return host::RunProgram(*options, page::TakePageRequests);
}
