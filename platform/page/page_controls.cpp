#include "platform/page/page_controls.h"

#include "platform/page/page.h"
#include "platform/page/page_access.h"
#include "platform/help/help_viewer.h"
#include "platform/player/journal.h"
#include "platform/player/player.h"
#include "platform/player/script.h"
#include "platform/player/zoom.h"
#include "platform/observe.h"

#include <memory>
#include <utility>

namespace page {
namespace {

// The help file's topic about the page, which the bar's Help opens.
constexpr const char* kPageTopic = "page";

bool playerPaused = false;

// A request of the page's own controls, carried out and written in the journal as the
// line that gives it again, `index` being the number of the poll's events before it.
void Carry(PageRequest request, size_t index) {
    switch (request) {
    case PageRequest::Help:
        help::ShowHelpViewer(user::MainWindow(), help::OpenHelpDocument("quorvex.hlp"), kPageTopic);
        host::JournalPageLine("page help", index);
        break;
    case PageRequest::Hint:
        zelph_page_close_hint();
        host::JournalPageLine("page hint", index);
        break;
    case PageRequest::None:
        break;
    }
}

// "page help" and "page hint": the bar's Help, the hint's close, as the journal writes them.
std::optional<host::ScriptAction> ParsePage(const host::ScriptArgs& args, std::string& expected) {
    expected = "\"page help\" (the bar's Help) or \"page hint\" (the hint closed)";
    std::string what = args.words.size() == 1 ? host::Lower(args.words[0]) : "";
    PageRequest request = what == "help" ? PageRequest::Help : what == "hint" ? PageRequest::Hint : PageRequest::None;
    if (request == PageRequest::None) return std::nullopt;
    return [request](host::ScriptRun& run) {
        run.sent = true;
        Carry(request, run.out ? run.out->size() : 0);
        return true;
    };
}

class PageRequests : public user::InputDriver {
public:
    explicit PageRequests(std::unique_ptr<user::InputDriver> next) : next_(std::move(next)) {}

    void poll(std::vector<platform::InputEvent>& out) override {
        for (int request; (request = zelph_page_take_request()) != 0;) Carry(PageRequest(request), out.size());
        for (int value = 0, zoom; (zoom = zelph_page_take_zoom(&value)) != 0;)
            host::RequestZoom({PageZoom(zoom) == PageZoom::To ? host::ZoomRequest::Kind::To : host::ZoomRequest::Kind::By,
                               value},
                              out.size());
        TellAccessTree(playerPaused);
        if (next_) next_->poll(out);
    }
    // A request wakes a sleeping program (library_player.js); only the next source may need
    // the time to pass.
    bool needsTime() const override { return next_ && next_->needsTime(); }

private:
    std::unique_ptr<user::InputDriver> next_;
};

}  // namespace

void WatchPlayerFromPage() {
    host::RegisterScriptCommand("page", ParsePage);
    // The pause changes the picture's words: the page has them before it hears of the pause.
    host::WatchPlayer({[](bool paused) {
                           playerPaused = paused;
                           TellAccessTree(paused);
                           zelph_page_paused(paused ? 1 : 0);
                       },
                       [](const std::string& item) { zelph_page_menu_chosen(item.c_str()); },
                       [](int zoom, int target, int most) { zelph_page_zoomed(zoom, target, most); }});
}

void TakePageRequests() {
    std::unique_ptr<user::InputDriver> player = user::SetInputDriver(nullptr);
    user::SetInputDriver(std::make_unique<PageRequests>(std::move(player)));
    zelph_page_player_start();
}

}  // namespace page
