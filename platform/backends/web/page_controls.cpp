#include "platform/backends/web/page_controls.h"

#include "platform/backends/web/page.h"
#include "platform/host/player.h"
#include "platform/observe.h"
#include "platform/help/help_viewer.h"

#include <memory>
#include <utility>

namespace platform::web {
namespace {

// The help file's topic about the page, which the bar's Help opens.
constexpr const char* kPageTopic = "page";

void Carry(PageRequest request) {
    switch (request) {
    case PageRequest::Help:
        help::ShowHelpViewer(user::MainWindow(), help::OpenHelpDocument("quorvex.hlp"), kPageTopic);
        break;
    case PageRequest::None:
        break;
    }
}

class PageRequests : public user::InputDriver {
public:
    explicit PageRequests(std::unique_ptr<user::InputDriver> next) : next_(std::move(next)) {}

    void poll(std::vector<platform::InputEvent>& out) override {
        for (int request; (request = zelph_page_take_request()) != 0;) Carry(PageRequest(request));
        if (next_) next_->poll(out);
    }
    // A request wakes a sleeping program (library_page.js); only the next source may need
    // the time to pass.
    bool needsTime() const override { return next_ && next_->needsTime(); }

private:
    std::unique_ptr<user::InputDriver> next_;
};

}  // namespace

void WatchPlayerFromPage() {
    host::WatchPlayer({[](bool paused) { zelph_page_paused(paused ? 1 : 0); },
                       [](const std::string& item) { zelph_page_menu_chosen(item.c_str()); }});
}

void TakePageRequests() {
    std::unique_ptr<user::InputDriver> player = user::SetInputDriver(nullptr);
    user::SetInputDriver(std::make_unique<PageRequests>(std::move(player)));
}

}  // namespace platform::web
