// The SDL backend on a real X server (Xvfb): what it shows is read back with xwd,
// input is made with xdotool as a user's mouse and keyboard would make it.
// GoogleTest comes before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "platform/observe.h"
#include "platform/backends/sdl/sdl_backend.h"
#include "platform/win16.h"
#include "tests/support/xserver/stand_in_x_server.h"
#include "tests/support/xserver/window_manager.h"
#include "tests/support/xserver/x_client.h"
#include "tests/support/xserver/xvfb_server.h"
#include "tests/support/xserver/xwd_image.h"

#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

namespace {

using platform::InputEvent;
using platform::WindowId;
using platform::WindowSpec;
using Type = InputEvent::Type;
using Clock = std::chrono::steady_clock;

// How long a condition may take to come about on a busy machine (a wait ends as soon as it does).
constexpr auto kTimeout = std::chrono::seconds(30);
// How long a person at the keyboard waits for the program before giving up.
constexpr auto kPatience = std::chrono::seconds(60);
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

gdi::Surface Filled(int width, int height, uint32_t colour) { return gdi::Surface(width, height, colour); }

void Put(gdi::Surface& s, int x, int y, uint32_t colour) { s.pixels[size_t(y) * s.width + x] = colour; }

// The present path under test: ctest runs every desktop test once for each.
platform::PresentPath PathUnderTest() {
    const char* name = std::getenv("ZELPH_TEST_PRESENT");
    return platform::PresentPathNamed(name ? name : "").value_or(platform::PresentPath::Automatic);
}

class SdlDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "xwd"})
            if (!xtest::OnPath(tool))
                GTEST_SKIP() << tool << " is not installed (Debian packages xvfb, xdotool, x11-apps)";
        std::string error;
        server_ = xtest::XvfbServer::Start(800, 600, error);
        ASSERT_TRUE(server_) << error;
        setenv("DISPLAY", server_->display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        x_ = std::make_unique<xtest::XClient>(server_->display());
        ASSERT_TRUE(x_->connected());
    }

    void start(platform::SdlOptions options = {false, 1}) {
        if (options.present == platform::PresentPath::Automatic) options.present = PathUnderTest();
        std::string error;
        backend_ = platform::CreateSdlBackend(options, error);
        ASSERT_TRUE(backend_) << error;
    }

    WindowId openShown(const std::string& title, int x, int y, int width, int height,
                       WindowId owner = 0, bool resizable = false) {
        WindowSpec spec;
        spec.title = title;
        spec.x = x;
        spec.y = y;
        spec.width = width;
        spec.height = height;
        spec.owner = owner;
        spec.resizable = resizable;
        WindowId id = backend_->open(spec);
        EXPECT_NE(id, 0u) << "open " << title;
        backend_->show(id, true);
        return id;
    }

    ::Window xWindow(const std::string& title) {
        ::Window found = 0;
        for (auto end = Clock::now() + kTimeout; !found && Clock::now() < end;) {
            found = x_->findByTitle(title);
            if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_NE(found, 0u) << "no X window titled " << title;
        return found;
    }

    // Takes events in order until one passes `wanted`; the others are passed over.
    std::optional<InputEvent> waitFor(const std::function<bool(const InputEvent&)>& wanted) {
        for (auto end = Clock::now() + kTimeout; Clock::now() < end; backend_->idle(10)) {
            backend_->poll(pending_);
            while (!pending_.empty()) {
                InputEvent e = pending_.front();
                pending_.erase(pending_.begin());
                if (wanted(e)) return e;
                passedOver_.push_back(e);
            }
        }
        return std::nullopt;
    }

    std::optional<InputEvent> waitFor(Type type, WindowId window) {
        return waitFor([&](const InputEvent& e) { return e.type == type && e.window == window; });
    }

    // Presents `surface` until the screen passes `check` (the window may still be mapping).
    bool presentUntil(WindowId id, const gdi::Surface& surface,
                      const std::function<bool(const xtest::XwdImage&)>& check) {
        xtest::XwdImage screen;
        std::string error;
        for (auto end = Clock::now() + kTimeout; Clock::now() < end;) {
            backend_->present(id, surface);
            backend_->poll(pending_);
            if (!xtest::CaptureScreen(server_->display(), screen, error)) {
                ADD_FAILURE() << error;
                return false;
            }
            if (check(screen)) return true;
        }
        return false;
    }

    void xdotool(const std::string& arguments) {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << "xdotool " << arguments;
    }

    std::unique_ptr<xtest::XvfbServer> server_;
    std::unique_ptr<xtest::XClient> x_;
    std::unique_ptr<platform::Backend> backend_;
    std::vector<InputEvent> pending_;     // polled, not yet looked at
    std::vector<InputEvent> passedOver_;  // looked at and not wanted
};

TEST(SdlBackendStart, RefusesAMissingDisplayAndABadScale) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", ":65000", 1);  // no server there
    struct Case {
        platform::SdlOptions options;
        const char* errorStart;
    } cases[] = {
        {{true, 1}, "cannot open a display: "},
        {{true, -1}, "the display scale must be 0 (automatic) or 1 to 8, not -1"},
        {{true, 9}, "the display scale must be 0 (automatic) or 1 to 8, not 9"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(platform::CreateSdlBackend(c.options, error), nullptr);
        EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
        EXPECT_GT(error.size(), std::string(c.errorStart).size() - 1) << "the reason is missing";
    }
}

TEST_F(SdlDesktop, PresentedSurfaceAppearsAtTheWindowsPositionWithTitleAndIcon) {
    start();
    WindowId id = openShown("Zelph test", 40, 30, 64, 48);
    gdi::Surface surface = Filled(64, 48, kRed);
    for (int y = 0; y < 48; ++y)
        for (int x = 32; x < 64; ++x) Put(surface, x, y, kBlue);
    Put(surface, 10, 5, kGreen);
    EXPECT_TRUE(presentUntil(id, surface, [](const xtest::XwdImage& s) {
        return s.at(40, 30) == kRed && s.at(50, 35) == kGreen && s.at(103, 77) == kBlue &&
               s.at(39, 30) == 0 && s.at(104, 78) == 0;
    })) << "the surface did not appear at (40, 30)";

    int x = -1, y = -1;
    backend_->position(id, x, y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 30);

    backend_->setTitle(id, "Zelph renamed");
    std::vector<uint32_t> icon = {0xFF102030, 0x80405060, 0x00000000, 0xFFFFFFFF};
    backend_->setIcon(id, 2, 2, icon);
    ::Window window = xWindow("Zelph renamed");
    EXPECT_EQ(x_->cardinals(window, "_NET_WM_ICON"),
              (std::vector<unsigned long>{2, 2, 0xFF102030, 0x80405060, 0x00000000, 0xFFFFFFFF}));
}

// A present after the first pushes only the rectangle the surface says changed.
TEST_F(SdlDesktop, APresentShowsTheChangedRectangleOnly) {
    start();
    WindowId id = openShown("Zelph changes", 30, 20, 64, 48);
    gdi::Surface surface = Filled(64, 48, kWhite);
    ASSERT_TRUE(presentUntil(id, surface, [](const xtest::XwdImage& s) { return s.at(30, 20) == kWhite; }));
    surface.takeDamage();
    Put(surface, 10, 10, kRed);
    surface.touch({10, 10, 11, 11});
    Put(surface, 40, 30, kBlue);  // outside what the surface reports: not shown
    EXPECT_TRUE(presentUntil(id, surface, [](const xtest::XwdImage& s) {
        return s.at(40, 30) == kRed && s.at(70, 50) == kWhite && s.at(41, 30) == kWhite;
    })) << "the changed pixel did not appear, or more than the changed rectangle was shown";
}

// Xvfb has no GPU and offers no direct rendering: OpenGL could only be Mesa's software one.
TEST_F(SdlDesktop, WithoutAGpuTheWindowSurfaceIsChosen) {
    start();
    EXPECT_EQ(platform::sdl::ChoosePresentPath(platform::PresentPath::Automatic).path, platform::PresentPath::Surface);
    EXPECT_EQ(platform::sdl::ChoosePresentPath(platform::PresentPath::Gl).path, platform::PresentPath::Gl);
}

// The rules of the automatic choice, each on its own: any one reason to think OpenGL
// would be software chooses the window surface.
TEST(PresentPathChoice, AnyReasonForSoftwareOpenGlChoosesTheWindowSurface) {
    using platform::PresentPath;
    using platform::sdl::MachineFacts;
    struct Case {
        const char* machine;
        MachineFacts facts;  // software asked, render node, x11, direct rendering
        PresentPath path;
    } cases[] = {
        {"a GPU and an X server that renders directly", {false, true, true, true}, PresentPath::Gl},
        {"a GPU under Wayland", {false, true, false, false}, PresentPath::Gl},
        {"software rendering asked for", {true, true, true, true}, PresentPath::Surface},
        {"no render node", {false, false, true, true}, PresentPath::Surface},
        {"no render node under Wayland", {false, false, false, false}, PresentPath::Surface},
        {"an X server without direct rendering", {false, true, true, false}, PresentPath::Surface},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::sdl::ChoosePresentPath(PresentPath::Automatic, c.facts).path, c.path) << c.machine;
        for (PresentPath asked : {PresentPath::Gl, PresentPath::Surface})
            EXPECT_EQ(platform::sdl::ChoosePresentPath(asked, c.facts).path, asked) << c.machine << ", asked for";
    }
}

// How SDL shows the window of that title: through a renderer of its own (on a window made
// for OpenGL when the renderer is OpenGL's), or with neither, straight from its surface.
struct HowShown {
    bool renderer = false, opengl = false;
};

std::optional<HowShown> HowSdlShows(const std::string& title) {
    for (Uint32 id = 1; id < 1024; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id); w && title == SDL_GetWindowTitle(w))
            return HowShown{SDL_GetRenderer(w) != nullptr, (SDL_GetWindowFlags(w) & SDL_WINDOW_OPENGL) != 0};
    return std::nullopt;
}

// The path the backend takes, seen in what presents the window's pixels: on Xvfb (no
// render node, no direct rendering) and under LIBGL_ALWAYS_SOFTWARE the window surface,
// unless the renderer is asked for.
TEST_F(SdlDesktop, TheChosenPathIsTheOneThatPresents) {
    using platform::PresentPath;
    struct Case {
        const char* run;
        PresentPath asked;
        const char* software;  // LIBGL_ALWAYS_SOFTWARE, or null for none
        bool renderer;
    } cases[] = {
        {"automatic, without a GPU", PresentPath::Automatic, nullptr, false},
        {"automatic, OpenGL set to software", PresentPath::Automatic, "1", false},
        {"automatic, software rendering set to 0 (not asked)", PresentPath::Automatic, "0", false},
        {"the renderer asked for", PresentPath::Gl, nullptr, true},
        {"the renderer asked for, OpenGL set to software", PresentPath::Gl, "1", true},
        {"the window surface asked for", PresentPath::Surface, nullptr, false},
    };
    for (const Case& c : cases) {
        if (c.software) setenv("LIBGL_ALWAYS_SOFTWARE", c.software, 1);
        else unsetenv("LIBGL_ALWAYS_SOFTWARE");
        backend_.reset();
        std::string error;
        platform::SdlOptions options{false, 1};
        options.present = c.asked;
        backend_ = platform::CreateSdlBackend(options, error);
        ASSERT_TRUE(backend_) << c.run << ": " << error;
        WindowId id = openShown("Zelph path", 10, 10, 40, 30);
        EXPECT_TRUE(presentUntil(id, Filled(40, 30, kGreen), [](const xtest::XwdImage& s) {
            return s.at(10, 10) == kGreen && s.at(49, 39) == kGreen;
        })) << c.run << ": the picture did not appear";
        std::optional<HowShown> how = HowSdlShows("Zelph path");
        ASSERT_TRUE(how) << c.run;
        EXPECT_EQ(how->renderer, c.renderer) << c.run;
        if (!c.renderer) {
            EXPECT_FALSE(how->opengl) << c.run << ": a window surface on a window made for OpenGL";
        }
        backend_->close(id);
    }
    unsetenv("LIBGL_ALWAYS_SOFTWARE");
}

// What the choice is made of, as found on Xvfb under the environment's settings, and on
// stand-in X servers that offer direct rendering or do not.
TEST_F(SdlDesktop, TheMachineIsProbedAsItIs) {
    start();
    struct Case {
        const char* variable;
        const char* value;
        bool softwareAsked;
    } cases[] = {
        {"LIBGL_ALWAYS_SOFTWARE", "1", true}, {"LIBGL_ALWAYS_SOFTWARE", "true", true},
        {"LIBGL_ALWAYS_SOFTWARE", "0", false}, {"LIBGL_ALWAYS_SOFTWARE", "", false},
        {"GALLIUM_DRIVER", "llvmpipe", true}, {"GALLIUM_DRIVER", "softpipe", true},
        {"GALLIUM_DRIVER", "radeonsi", false},
    };
    for (const Case& c : cases) {
        unsetenv("LIBGL_ALWAYS_SOFTWARE");
        unsetenv("GALLIUM_DRIVER");
        setenv(c.variable, c.value, 1);
        platform::sdl::MachineFacts facts = platform::sdl::ProbeMachine();
        EXPECT_EQ(facts.softwareAsked, c.softwareAsked) << c.variable << "=" << c.value;
        EXPECT_TRUE(facts.x11);
        EXPECT_FALSE(facts.directRendering) << "Xvfb offers no DRI";
    }
    unsetenv("LIBGL_ALWAYS_SOFTWARE");
    unsetenv("GALLIUM_DRIVER");
    struct Server {
        std::vector<std::string> extensions;
        bool direct;
    } servers[] = {{{"DRI3"}, true}, {{"DRI2"}, true}, {{"GLX", "MIT-SHM"}, false}};
    for (const Server& s : servers) {
        std::string error;
        auto server = xtest::StandInXServer::Start(s.extensions, error);
        ASSERT_TRUE(server) << error;
        setenv("DISPLAY", server->display().c_str(), 1);
        EXPECT_EQ(platform::sdl::ProbeMachine().directRendering, s.direct) << "a server offering " << s.extensions[0];
        setenv("DISPLAY", server_->display().c_str(), 1);
    }
}

TEST_F(SdlDesktop, ScaleTwoShowsEveryPixelAsABlockAndMapsThePointerBack) {
    start({false, 2});
    WindowId id = openShown("Zelph scaled", 20, 10, 32, 24);
    gdi::Surface surface = Filled(32, 24, kWhite);
    Put(surface, 5, 7, kRed);
    Put(surface, 31, 23, kBlue);
    EXPECT_TRUE(presentUntil(id, surface, [](const xtest::XwdImage& s) {
        bool redBlock = s.at(50, 34) == kRed && s.at(51, 34) == kRed && s.at(50, 35) == kRed &&
                        s.at(51, 35) == kRed;
        return redBlock && s.at(52, 34) == kWhite && s.at(49, 35) == kWhite && s.at(103, 67) == kBlue &&
               s.at(102, 66) == kBlue && s.at(104, 68) == 0;
    })) << "pixels were not shown as 2 x 2 blocks of a 64 x 48 window at (40, 20)";

    int x = -1, y = -1;
    backend_->position(id, x, y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 10);

    xdotool("mousemove --sync 51 35");
    auto move = waitFor([&](const InputEvent& e) { return e.type == Type::MouseMove && e.x == 5 && e.y == 7; });
    EXPECT_TRUE(move) << "no pointer move to surface (5, 7)";
}

TEST_F(SdlDesktop, PointerButtonsAndWheelArriveInSurfaceCoordinates) {
    start();
    WindowId id = openShown("Zelph pointer", 50, 40, 100, 80);
    ASSERT_TRUE(presentUntil(id, Filled(100, 80, kWhite), [](const xtest::XwdImage& s) {
        return s.at(50, 40) == kWhite;
    }));
    xdotool("mousemove --sync 80 60");
    ASSERT_TRUE(waitFor([&](const InputEvent& e) {
        return e.type == Type::MouseMove && e.window == id && e.x == 30 && e.y == 20;
    }));

    struct Expected {
        Type type;
        int button, wheel;
    };
    struct Case {
        const char* action;
        std::vector<Expected> events;
    } cases[] = {
        {"click 1", {{Type::ButtonDown, 1, 0}, {Type::ButtonUp, 1, 0}}},
        {"click 2", {{Type::ButtonDown, 2, 0}, {Type::ButtonUp, 2, 0}}},
        {"click 3", {{Type::ButtonDown, 3, 0}, {Type::ButtonUp, 3, 0}}},
        {"click 4", {{Type::Wheel, 0, 1}}},
        {"click 5", {{Type::Wheel, 0, -1}}},
    };
    for (const auto& c : cases) {
        xdotool(c.action);
        for (const auto& expected : c.events) {
            auto e = waitFor([&](const InputEvent& e) { return e.type != Type::MouseMove; });
            ASSERT_TRUE(e) << c.action << ": nothing arrived";
            EXPECT_EQ(e->type, expected.type) << c.action;
            EXPECT_EQ(e->button, expected.button) << c.action;
            EXPECT_EQ(e->wheel, expected.wheel) << c.action;
            EXPECT_EQ(e->window, id) << c.action;
            EXPECT_EQ(e->x, 30) << c.action;
            EXPECT_EQ(e->y, 20) << c.action;
        }
    }
}

TEST_F(SdlDesktop, AClickThatBringsTheFocusStillCounts) {
    start();
    WindowId id = openShown("Zelph click", 50, 40, 100, 80);
    // Without a window manager the window takes the focus as it is shown; the click comes
    // before the program has looked at any event, so both are read in one poll.
    xdotool("mousemove --sync 80 60 click 1");
    auto down = waitFor(Type::ButtonDown, id);
    ASSERT_TRUE(down) << "the click was swallowed";
    EXPECT_EQ(down->button, 1);
    EXPECT_TRUE(waitFor(Type::ButtonUp, id));
}

TEST_F(SdlDesktop, KeysArriveAsVirtualKeysWithModifiers) {
    start();
    WindowId id = openShown("Zelph keys", 0, 0, 60, 40);
    ASSERT_TRUE(presentUntil(id, Filled(60, 40, kWhite), [](const xtest::XwdImage& s) {
        return s.at(0, 0) == kWhite;
    }));
    xdotool("windowfocus --sync " + std::to_string(xWindow("Zelph keys")));
    ASSERT_TRUE(waitFor(Type::FocusGained, id)) << "the window did not hear it got the focus";

    struct Case {
        const char* keysym;
        uint16_t vk;
    } cases[] = {
        {"a", 'A'},           {"z", 'Z'},          {"0", '0'},           {"9", '9'},
        {"space", VK_SPACE},  {"Return", VK_RETURN}, {"KP_Enter", VK_RETURN}, {"Escape", VK_ESCAPE},
        {"Tab", VK_TAB},      {"BackSpace", VK_BACK}, {"Delete", VK_DELETE}, {"Pause", VK_PAUSE},
        {"Left", VK_LEFT},    {"Right", VK_RIGHT},   {"Up", VK_UP},         {"Down", VK_DOWN},
        {"Home", VK_HOME},    {"End", VK_END},       {"Prior", VK_PRIOR},   {"Next", VK_NEXT},
        {"F1", VK_F1},        {"F5", VK_F1 + 4},     {"F10", VK_F10},       {"F12", VK_F12},
        {"Shift_L", VK_SHIFT}, {"Control_R", VK_CONTROL}, {"Alt_L", VK_MENU},
    };
    for (const auto& c : cases) {
        xdotool(std::string("key ") + c.keysym);
        for (Type type : {Type::KeyDown, Type::KeyUp}) {
            auto e = waitFor([&](const InputEvent& e) { return e.type == type; });
            ASSERT_TRUE(e) << c.keysym << ": no key event";
            EXPECT_EQ(e->vk, c.vk) << c.keysym;
            EXPECT_EQ(e->window, id) << c.keysym;
            EXPECT_FALSE(e->repeat) << c.keysym;
        }
    }

    // A key the layer has no virtual key for (Menu) brings no event: before, it came as a
    // move of the pointer to the window's corner.
    passedOver_.clear();
    xdotool("key Menu a");
    auto a = waitFor([](const InputEvent& e) { return e.type == Type::KeyDown; });
    ASSERT_TRUE(a);
    EXPECT_EQ(a->vk, 'A');
    for (const InputEvent& e : passedOver_)
        EXPECT_NE(e.type, Type::MouseMove) << "the Menu key came as a move to " << e.x << ", " << e.y;

    xdotool("key ctrl+alt+shift+q");
    auto q = waitFor([](const InputEvent& e) { return e.type == Type::KeyDown && e.vk == 'Q'; });
    ASSERT_TRUE(q);
    EXPECT_EQ(q->mods, InputEvent::Shift | InputEvent::Ctrl | InputEvent::Alt);
}

// A busy program hears of the focus after the user has already pressed Alt in the window:
// SDL, taking the focus, finds Alt down on the keyboard and makes up a press, and the real
// press follows. Each key still comes once, as pressed (twice, a tap of Alt at once after
// a click came as two taps: the menu bar opened and closed, and the next key was lost).
TEST_F(SdlDesktop, KeysPressedBeforeTheProgramHeardOfTheFocusComeOnce) {
    start();
    WindowId first = openShown("Zelph first", 0, 0, 60, 40), second = openShown("Zelph second", 100, 0, 60, 40);
    xdotool("windowfocus --sync " + std::to_string(xWindow("Zelph first")));
    ASSERT_TRUE(waitFor(Type::FocusGained, first));
    // Not polled meanwhile, as by a program busy with a frame.
    xdotool("windowfocus --sync " + std::to_string(xWindow("Zelph second")) + " keydown Alt_L");
    std::vector<InputEvent> keys;
    auto keyOf = [&](Type type, uint16_t vk) {
        return [&keys, type, vk](const InputEvent& e) {
            if (e.type == Type::KeyDown || e.type == Type::KeyUp) keys.push_back(e);
            return e.type == type && e.vk == vk;
        };
    };
    ASSERT_TRUE(waitFor(keyOf(Type::KeyDown, VK_MENU))) << "Alt did not arrive";
    xdotool("keyup Alt_L key p");
    ASSERT_TRUE(waitFor(keyOf(Type::KeyUp, 'P'))) << "P did not arrive";
    const std::pair<Type, uint16_t> typed[] = {
        {Type::KeyDown, VK_MENU}, {Type::KeyUp, VK_MENU}, {Type::KeyDown, 'P'}, {Type::KeyUp, 'P'}};
    std::string came;
    for (const InputEvent& e : keys)
        came += (e.type == Type::KeyDown ? " down " : " up ") + std::to_string(e.vk) + (e.repeat ? " (repeat)" : "");
    ASSERT_EQ(keys.size(), std::size(typed)) << came;
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].type, typed[i].first) << i;
        EXPECT_EQ(keys[i].vk, typed[i].second) << i;
        EXPECT_EQ(keys[i].window, second) << i;
        EXPECT_FALSE(keys[i].repeat) << i;
    }
}

TEST_F(SdlDesktop, HeldKeyRepeatsWithTheRepeatFlag) {
    x_->autoRepeat(true);
    start();
    WindowId id = openShown("Zelph repeat", 0, 0, 60, 40);
    xdotool("windowfocus --sync " + std::to_string(xWindow("Zelph repeat")));
    ASSERT_TRUE(waitFor(Type::FocusGained, id));
    xdotool("keydown x");
    auto first = waitFor([](const InputEvent& e) { return e.type == Type::KeyDown && e.vk == 'X'; });
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->repeat);
    auto repeated = waitFor([](const InputEvent& e) { return e.type == Type::KeyDown && e.vk == 'X'; });
    xdotool("keyup x");
    ASSERT_TRUE(repeated) << "no repeat while the key was held";
    EXPECT_TRUE(repeated->repeat);
}

TEST_F(SdlDesktop, MainWindowPresentsKeepTheDisplaysRhythmShownOrHidden) {
    start({true, 1});
    WindowId main = openShown("Zelph main", 0, 0, 64, 48);
    gdi::Surface surface = Filled(64, 48, kWhite);
    ASSERT_TRUE(presentUntil(main, surface, [](const xtest::XwdImage& s) { return s.at(0, 0) == kWhite; }));
    // Xvfb's display runs at 60 Hz or slower: 30 frames take at least 0.4 s however fast we draw.
    for (bool shown : {true, false}) {
        backend_->show(main, shown);
        auto begin = Clock::now();
        for (int frame = 0; frame < 30; ++frame) backend_->present(main, surface);
        EXPECT_GE(Clock::now() - begin, std::chrono::milliseconds(400))
            << (shown ? "shown" : "hidden") << ": presents did not wait for the display";
    }
}

TEST_F(SdlDesktop, CloseButtonIsARequestThatLeavesTheWindowOpen) {
    start();
    WindowId main = openShown("Zelph main", 0, 0, 60, 40);
    WindowId other = openShown("Zelph other", 100, 0, 60, 40);
    ::Window mainWindow = xWindow("Zelph main");
    x_->requestClose(xWindow("Zelph other"));
    EXPECT_TRUE(waitFor(Type::CloseRequest, other));
    x_->requestClose(mainWindow);
    EXPECT_TRUE(waitFor(Type::CloseRequest, main));
    EXPECT_EQ(x_->findByTitle("Zelph main"), mainWindow) << "the backend closed the window itself";
    for (const auto& e : passedOver_) EXPECT_NE(e.type, Type::Quit) << "a close request became a quit";
}

TEST_F(SdlDesktop, OwnedWindowIsADialogTransientForItsOwnerAndStaysAbove) {
    start();
    WindowId main = openShown("Zelph main", 0, 0, 200, 150);
    WindowId dialog = openShown("Zelph dialog", 100, 80, 80, 60, main);
    ::Window mainWindow = xWindow("Zelph main"), dialogWindow = xWindow("Zelph dialog");
    EXPECT_EQ(x_->transientFor(dialogWindow), mainWindow);
    EXPECT_EQ(x_->atomNames(dialogWindow, "_NET_WM_WINDOW_TYPE"),
              std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});
    EXPECT_EQ(x_->atomNames(mainWindow, "_NET_WM_WINDOW_TYPE"),
              std::vector<std::string>{"_NET_WM_WINDOW_TYPE_NORMAL"});
    for (const auto& state : x_->atomNames(dialogWindow, "_NET_WM_STATE"))
        EXPECT_NE(state, "_NET_WM_STATE_MODAL") << "a modal dialog would block its owner";

    // Where the two overlap, the dialog shows, also after the owner is drawn and clicked.
    ASSERT_TRUE(presentUntil(dialog, Filled(80, 60, kBlue), [](const xtest::XwdImage& s) {
        return s.at(100, 80) == kBlue;
    }));
    xdotool("mousemove --sync 50 50 click 1");
    EXPECT_TRUE(waitFor(Type::ButtonUp, main));
    EXPECT_TRUE(presentUntil(main, Filled(200, 150, kRed), [](const xtest::XwdImage& s) {
        return s.at(50, 50) == kRed && s.at(120, 100) == kBlue;
    })) << "the owner came above its dialog";
    EXPECT_GT(x_->stackingIndex(dialogWindow), x_->stackingIndex(mainWindow));
}

TEST_F(SdlDesktop, ResizeByTheDesktopReportsTheNewContentSizeOnce) {
    start({false, 2});
    WindowId id = openShown("Zelph sizing", 0, 0, 100, 80, 0, true);
    ::Window window = xWindow("Zelph sizing");
    xdotool("windowsize --sync " + std::to_string(window) + " 300 220");
    auto resized = waitFor(Type::Resized, id);
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->width, 150);
    EXPECT_EQ(resized->height, 110);

    // The layer answers with the size it takes; that is no news to it.
    backend_->resize(id, 150, 110);
    backend_->present(id, Filled(150, 110, kWhite));
    xdotool("mousemove --sync 10 10");
    ASSERT_TRUE(waitFor(Type::MouseMove, id));
    for (const auto& e : passedOver_) EXPECT_NE(e.type, Type::Resized) << e.width << " x " << e.height;
}

TEST_F(SdlDesktop, IdleSleepsWithoutSpinningAndWakesForInput) {
    start();
    openShown("Zelph idle", 0, 0, 60, 40);
    std::vector<InputEvent> events;
    for (auto end = Clock::now() + std::chrono::milliseconds(300); Clock::now() < end;) backend_->poll(events);

    auto cpuSeconds = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    // Input ends an idle early (the desktop may still be telling of the new window), so
    // what counts is an idle after which nothing had come.
    bool quiet = false;
    for (int attempt = 0; attempt < 20 && !quiet; ++attempt) {
        auto wallStart = Clock::now();
        double cpuStart = cpuSeconds();
        backend_->idle(500);
        auto slept = Clock::now() - wallStart;
        double cpu = cpuSeconds() - cpuStart;
        events.clear();
        backend_->poll(events);
        if (!events.empty()) continue;
        quiet = true;
        EXPECT_GE(slept, std::chrono::milliseconds(450)) << "idle returned early";
        EXPECT_LT(cpu, 0.2) << "idle kept a core busy";
    }
    EXPECT_TRUE(quiet) << "input kept coming to a window nobody used";

    // An idle that slept through the input would last its whole minute.
    xdotool("mousemove --sync 20 20");
    auto wakeStart = Clock::now();
    backend_->idle(int(std::chrono::milliseconds(kPatience).count()));
    EXPECT_LT(Clock::now() - wakeStart, kTimeout) << "idle slept through input";
}

// A backend that passes everything to another and notes, for a thread of the test, which
// window was opened with a given title and which one the desktop last gave the keyboard.
class WatchedBackend : public platform::Backend {
public:
    WatchedBackend(std::unique_ptr<platform::Backend> inner, std::string title)
        : inner_(std::move(inner)), title_(std::move(title)) {}
    std::atomic<WindowId> titled{0}, focused{0};

    WindowId open(const WindowSpec& spec) override {
        WindowId id = inner_->open(spec);
        if (spec.title == title_) titled = id;
        return id;
    }
    void poll(std::vector<InputEvent>& out) override {
        size_t from = out.size();
        inner_->poll(out);
        for (size_t i = from; i < out.size(); ++i) {
            if (out[i].type == Type::FocusGained) focused = out[i].window;
            if (out[i].type == Type::FocusLost && focused == out[i].window) focused = 0;
        }
    }
    void close(WindowId id) override { inner_->close(id); }
    void setTitle(WindowId id, const std::string& title) override { inner_->setTitle(id, title); }
    void setIcon(WindowId id, int w, int h, const std::vector<uint32_t>& argb) override { inner_->setIcon(id, w, h, argb); }
    void move(WindowId id, int x, int y) override { inner_->move(id, x, y); }
    void resize(WindowId id, int w, int h) override { inner_->resize(id, w, h); }
    void show(WindowId id, bool visible) override { inner_->show(id, visible); }
    void present(WindowId id, const gdi::Surface& surface) override { inner_->present(id, surface); }
    void idle(int milliseconds) override { inner_->idle(milliseconds); }
    bool messageBox(const std::string& caption, const std::string& text) override {
        return inner_->messageBox(caption, text);
    }
    void position(WindowId id, int& x, int& y) override { inner_->position(id, x, y); }
    void activate(WindowId id) override { inner_->activate(id); }
    gdi::Rect workArea() override { return inner_->workArea(); }

private:
    std::unique_ptr<platform::Backend> inner_;
    std::string title_;
};

// The layer's own message box, shown through SDL: a window of its own above its owner,
// answered by the user's Return.
TEST_F(SdlDesktop, TheLayersMessageBoxWaitsForTheUsersReturn) {
    start();
    auto watched = std::make_unique<WatchedBackend>(std::move(backend_), "Errors");
    WatchedBackend& desktop = *watched;
    platform::SetBackend(std::move(watched));
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "Owner";
    RegisterClass(&wc);
    HWND main = CreateWindow("Owner", "Zelph main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, 0, nullptr);
    ShowWindow(main, SW_SHOW);
    ::Window mainWindow = xWindow("Zelph main");
    std::thread user([&] {
        // As a person would: wait until the box is shown above its owner, give it the
        // keyboard, and press Return once the program has heard that the box has it (a key
        // that comes before goes to the window that had the keyboard). The deadline only
        // keeps a broken box from holding the test forever.
        const auto end = Clock::now() + kPatience;
        auto waitUntil = [&](const std::function<bool()>& condition) {
            while (!condition()) {
                if (Clock::now() > end) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return true;
        };
        ::Window box = 0;
        bool shown = waitUntil([&] {
            box = x_->findByTitle("Errors");
            return box && desktop.titled != 0 && x_->viewable(box) && x_->transientFor(box) == mainWindow;
        });
        EXPECT_TRUE(shown) << "the box never became a window above the main window";
        int asked = 0;
        bool focused = shown && waitUntil([&] {
            if (desktop.focused == desktop.titled) return true;
            if (asked++ % 50 == 0)  // now and then, as the box may take a while to notice
                std::system(("xdotool windowfocus --sync " + std::to_string(box) + " 2>/dev/null").c_str());
            return false;
        });
        EXPECT_TRUE(focused) << "the box never got the keyboard";
        if (focused) std::system("xdotool key Return 2>/dev/null");
        bool answered = focused && waitUntil([&] { return x_->findByTitle("Errors") == 0; });
        EXPECT_TRUE(answered) << "Return did not answer the box";
        if (!answered && box) x_->requestClose(box);  // let the test end with its failure
    });
    MessageBox(main, "Not enough memory", "Errors", MB_OK);
    user.join();
    EXPECT_EQ(x_->findByTitle("Errors"), 0u) << "the box is still there";
    DestroyWindow(main);
    platform::SetBackend(std::make_unique<platform::HeadlessBackend>());  // SDL goes before its X server
}

// Under a real window manager: a window without a system menu asks for a caption and a
// border only (the Motif hints), so a manager that follows them offers no close, minimise
// or maximise box. Openbox follows them for the frame, resizing and maximising, but keeps
// its close and minimise buttons on every window by its own rule.
TEST_F(SdlDesktop, ADialogWithoutWindowButtonsAsksForACaptionAndABorderOnly) {
    if (!xtest::OnPath("openbox")) GTEST_SKIP() << "openbox is not installed (Debian package openbox)";
    std::string error;
    auto wm = xtest::WindowManager::Start(server_->display(), error);
    ASSERT_TRUE(wm) << error;
    start();
    WindowId main = openShown("Zelph main", 40, 40, 200, 150, 0, true);
    WindowSpec spec;
    spec.title = "Zelph dialog";
    spec.x = 100;
    spec.y = 100;
    spec.width = 80;
    spec.height = 60;
    spec.owner = main;
    spec.caption = 20;  // a captioned pop-up without a system menu
    spec.systemMenu = false;
    backend_->show(backend_->open(spec), true);
    ::Window mainWindow = xWindow("Zelph main"), dialogWindow = xWindow("Zelph dialog");
    // flags (functions, decorations), functions (move), decorations (border, title), input mode, status
    EXPECT_EQ(x_->cardinals(dialogWindow, "_MOTIF_WM_HINTS"), (std::vector<unsigned long>{3, 4, 10, 0, 0}));

    // What openbox makes of it: the actions it allows and the frame it draws.
    auto allowed = [&](::Window w) {
        std::vector<std::string> actions;
        for (auto end = Clock::now() + kTimeout; actions.empty() && Clock::now() < end;
             std::this_thread::sleep_for(std::chrono::milliseconds(20)))
            actions = x_->atomNames(w, "_NET_WM_ALLOWED_ACTIONS");
        return actions;
    };
    auto has = [](const std::vector<std::string>& names, const char* name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    const auto dialogActions = allowed(dialogWindow), mainActions = allowed(mainWindow);
    EXPECT_TRUE(has(dialogActions, "_NET_WM_ACTION_MOVE"));
    for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
        EXPECT_FALSE(has(dialogActions, action)) << action;
        EXPECT_TRUE(has(mainActions, action)) << "the main window keeps " << action;
    }
    const auto extents = x_->cardinals(dialogWindow, "_NET_FRAME_EXTENTS");  // left, right, top, bottom
    ASSERT_EQ(extents.size(), 4u);
    EXPECT_GT(extents[2], extents[0]) << "a caption above the border";
}

TEST_F(SdlDesktop, TheWorkAreaIsTheScreenInSurfacePixels) {
    start({false, 2});
    gdi::Rect area = backend_->workArea();
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.right, 400);
    EXPECT_EQ(area.bottom, 300);
}

// The scale follows the desktop: its Xft.dpi resource first, else the screen's size.
TEST(SdlBackendScale, AutomaticScaleFollowsXftDpiThenTheScreensSize) {
    for (const char* tool : {"Xvfb"})
        if (!xtest::OnPath(tool)) GTEST_SKIP() << tool << " is not installed (Debian package xvfb)";
    std::string error;
    auto server = xtest::XvfbServer::Start(800, 600, error, 192);
    ASSERT_TRUE(server) << error;
    setenv("DISPLAY", server->display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    xtest::XClient x(server->display());
    ASSERT_TRUE(x.connected());
    struct Case {
        const char* resources;  // the RESOURCE_MANAGER text, null for none
        int width;              // of a 100-pixel surface
    } cases[] = {
        {nullptr, 200},                          // 192 dpi from the screen's millimetres
        {"Xft.antialias:\t1\nXft.dpi:\t288\n", 300},
        {"Xft.dpi:\t96\n", 100},
    };
    for (const auto& c : cases) {
        x.setRootText("RESOURCE_MANAGER", c.resources);
        auto backend = platform::CreateSdlBackend({false, 0}, error);
        ASSERT_TRUE(backend) << error;
        WindowSpec spec;
        spec.title = "Zelph scaled";
        spec.width = 100;
        spec.height = 50;
        backend->show(backend->open(spec), true);
        ::Window window = 0;
        for (auto end = Clock::now() + kTimeout; !window && Clock::now() < end;) window = x.findByTitle("Zelph scaled");
        int wx, wy, width = 0, height = 0;
        ASSERT_TRUE(x.geometry(window, wx, wy, width, height));
        EXPECT_EQ(width, c.width) << (c.resources ? c.resources : "no resources");
        EXPECT_EQ(height, c.width / 2);
    }
}

}  // namespace
