// What the page's Record and Share buttons and its replay's Cancel ask of the player. The
// page calls these while the program waits for the browser's turn; they only start or
// finish a recording, read the journal or end the script, and never wait themselves.
#include "platform/page/page.h"
#include "platform/player/journal.h"
#include "platform/player/player.h"
#include "platform/player/script.h"

#include <emscripten.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace {

// Recordings are made in the page's memory and handed to the browser as a download.
std::string RecordingName() {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return std::string("quorvex-") + stamp + ".gif";
}

}  // namespace

extern "C" {

// Starts a recording, or finishes the one under way and offers it as a download;
// whether one is under way afterwards. What goes wrong is said on the page.
EMSCRIPTEN_KEEPALIVE int zelph_record_toggle() {
    std::string error, path;
    if (!host::Recording()) {
        if (!host::StartRecording("/" + RecordingName(), error)) std::fprintf(stderr, "quorvex: %s\n", error.c_str());
        return host::Recording();
    }
    if (host::StopRecording(path, error)) {
        std::string name = path.substr(path.find_last_of('/') + 1);
        zelph_page_download_file(path.c_str(), name.c_str(), "image/gif");
    } else {
        std::fprintf(stderr, "quorvex: %s\n", error.c_str());
    }
    return 0;
}

// The journal of the session so far, for the page's Share.
EMSCRIPTEN_KEEPALIVE const char* zelph_journal() {
    static std::string text;
    text = host::JournalText();
    return text.c_str();
}

// Ends the replay of a shared scene where it is: the visitor has the program.
EMSCRIPTEN_KEEPALIVE void zelph_script_end() { host::EndScript(); }

// Whether the journal stopped at the most a script may hold, short of the session.
EMSCRIPTEN_KEEPALIVE int zelph_journal_full() { return host::JournalFull() ? 1 : 0; }

}  // extern "C"
