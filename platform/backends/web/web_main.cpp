// The page's entry: the options the page took from its address (a script arrives as the
// file "script" of the page's file system, a shared scene as the file "shared"), then
// the program's WinMain. After a script the program stays with its user; its end is
// reported to the page by the exit status. The page keeps a journal for its Share.
#include "platform/backends/web/page.h"
#include "platform/host/options.h"
#include "platform/host/run_program.h"
#include "platform/host/script.h"
#include "platform/win16.h"

#include <sys/stat.h>

#include <cstdio>

namespace {

// The file the page writes a shared address's scene to.
constexpr const char* kSharedScene = "shared";

}  // namespace

int main(int argc, char** argv) {
    // The page's file system starts with every permission masked; files the player makes
    // (recordings) are to be read back for their download, as a login's umask leaves them.
    umask(022);
    std::string error;
    auto options = host::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "quorvex: %s\n", error.c_str());
        return 2;
    }
    options->closeAfterScript = false;
    options->keepJournal = true;
    options->scriptProgress = [](size_t done, size_t total) { zelph_page_script_progress(int(done), int(total)); };
    // A shared scene that is no good script is reported, and the program starts without it.
    if (options->script == kSharedScene) {
        auto scene = host::LoadScript(options->script, error);
        if (!scene) {
            std::fprintf(stderr, "quorvex: %s\nThe shared scene cannot be replayed; Zelph starts without it.\n",
                         error.c_str());
            options->script.clear();
        }
        if (!scene || scene->steps.empty()) zelph_page_script_progress(0, 0);
    }
    return host::RunProgram(*options);
}
