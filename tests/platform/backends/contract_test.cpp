// One contract, every backend this machine can run: headless (plain and with the
// layer's own desktop) always, SDL on a private Xvfb. The rules are those of
// platform/backend.h; the program itself runs on each, message box included.
// A new backend adds its line to kMachines (and starts what it needs in SetUp). The
// browser build runs the same test in chromium, on the page's backend (make web-test).
#include "platform/backend_registry.h"
#include "platform/observe.h"
#include "render/view.h"
#include "shell/open_dialogs.h"
#include "shell/shell.h"
#include "tests/support/program_run.h"
#ifndef __EMSCRIPTEN__
#include "tests/support/xserver/xvfb_server.h"
#endif

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::InputEvent;
using platform::WindowId;
using platform::WindowSpec;

struct Machine {
    const char* name;     // in the registry
    bool desktop = false; // with the layer's own desktop
};

#ifdef __EMSCRIPTEN__
const Machine kMachines[] = {{"web"}};
#else
const Machine kMachines[] = {{"headless"}, {"headless", true}, {"sdl"}};
#endif

std::string NameOf(const Machine& m) { return std::string(m.name) + (m.desktop ? "WithDesktop" : ""); }
void PrintTo(const Machine& m, std::ostream* os) { *os << NameOf(m); }

class BackendContract : public ::testing::TestWithParam<Machine> {
protected:
    void SetUp() override {
        const Machine& machine = GetParam();
#ifndef __EMSCRIPTEN__
        if (std::string(machine.name) == "sdl") {
            if (!xtest::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
            std::string error;
            server_ = xtest::XvfbServer::Start(800, 600, error);
            ASSERT_TRUE(server_) << error;
            setenv("DISPLAY", server_->display().c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
        }
#endif
        const platform::BackendEntry* entry = platform::FindBackend(machine.name);
        ASSERT_NE(entry, nullptr) << "no backend named " << machine.name;
        if (!entry->available()) GTEST_SKIP() << machine.name << " cannot run on this machine";
        std::string error;
        auto backend = entry->create({true, 1, machine.desktop, nullptr, {}, false}, error);
        ASSERT_TRUE(backend) << error;
        platform::SetBackend(std::move(backend));
    }
    // The backend goes before the X server it talks to.
    void TearDown() override { platform::SetBackend(std::make_unique<platform::HeadlessBackend>()); }

    static platform::Backend& Backend() { return platform::CurrentBackend(); }
    static WindowId Open(const std::string& title, int x, int y, WindowId owner = 0) {
        WindowSpec spec;
        spec.title = title;
        spec.x = x;
        spec.y = y;
        spec.width = 160;
        spec.height = 120;
        spec.owner = owner;
        spec.frame = owner ? 1 : 4;
        spec.caption = 20;
        WindowId id = Backend().open(spec);
        Backend().show(id, true);
        return id;
    }
    // Polls a few times, as the pump does between frames; poll never waits.
    static std::vector<InputEvent> Settle() {
        std::vector<InputEvent> events;
        for (int i = 0; i < 20; ++i) {
            Backend().poll(events);
            Backend().idle(5);
        }
        return events;
    }

#ifndef __EMSCRIPTEN__
    std::unique_ptr<xtest::XvfbServer> server_;
#endif
};

TEST_P(BackendContract, WindowsAreNamedByTheirIdsAndUnknownIdsAreIgnored) {
    WindowId main = Open("Contract main", 40, 40);
    WindowId dialog = Open("Contract dialog", 80, 80, main);
    EXPECT_NE(main, 0u);
    EXPECT_NE(dialog, 0u);
    EXPECT_NE(main, dialog);
    constexpr WindowId kUnknown = 9999;
    gdi::Surface pixels(160, 120, gdi::Rgb(255, 255, 255));
    Backend().setTitle(kUnknown, "x");
    Backend().move(kUnknown, 1, 1);
    Backend().resize(kUnknown, 10, 10);
    Backend().show(kUnknown, false);
    Backend().present(kUnknown, pixels);
    Backend().activate(kUnknown);
    Backend().close(kUnknown);
    Backend().close(dialog);
    Backend().close(dialog);
    Backend().present(main, pixels);
    for (const InputEvent& e : Settle()) {
        EXPECT_NE(e.window, kUnknown);
        EXPECT_NE(e.window, dialog) << "an event for a closed window";
        EXPECT_NE(e.type, InputEvent::Type::Quit) << "nothing asked to quit";
        EXPECT_NE(e.type, InputEvent::Type::CloseRequest) << "nothing asked to close";
    }
    Backend().close(main);
}

TEST_P(BackendContract, APositionIsTheOneLastAskedForOrTheDesktopsOwn) {
    WindowId main = Open("Contract main", 40, 40);
    Backend().move(main, 120, 90);
    Settle();
    int x = -1, y = -1;
    Backend().position(main, x, y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 90);
    Backend().close(main);
}

// The program on the backend: it runs frames, its main window's presents reach the
// backend, and "Not Enough Colors" on a display of 16 colours is shown and answered by
// Enter where the backend shows boxes, or counted as answered where it cannot.
TEST_P(BackendContract, TheProgramRunsAndItsMessageBoxIsAnswered) {
    gdi::SetDisplayPalette(16, 16);
    int presents = 0;
    user::HostHooks hooks;
    hooks.presented = [&](HWND hwnd, const gdi::Surface&) { presents += hwnd == hWnd; };
    user::SetHostHooks(hooks);
    bool shows = false;
    RunProgram({
        "menu Run",
        "frames 5",
        "menu Display",
        [&] {
            EXPECT_GE(presents, 5);
            EXPECT_EQ(scrnWidth, 392);
            shows = Backend().messageBox("Contract", "a question for the backend");
        },
        "dialog Display click IDC_LIGHTING",
        "frames 2",
        [&] { EXPECT_EQ(user::dialog::FindDialogByCaption("Warning") != 0, shows); },
        "key press enter",
        "frames 2",
        [&] {
            EXPECT_EQ(user::dialog::FindDialogByCaption("Warning"), 0);
            EXPECT_EQ(bColor, 0);
        },
    });
    user::SetHostHooks({});
}

INSTANTIATE_TEST_SUITE_P(EveryBackend, BackendContract, ::testing::ValuesIn(kMachines),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
