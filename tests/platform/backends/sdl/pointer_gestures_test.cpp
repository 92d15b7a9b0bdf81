#include "platform/backends/sdl/pointer_gestures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::InputEvent;
using platform::sdl::PointerGestures;
using Type = InputEvent::Type;

// A window 200 by 100 surface pixels at scale 2.
const PointerGestures::Place kPlace{7, 2, 200, 100};

SDL_Event Wheel(float precise, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = precise;
    e.wheel.y = int(precise);
    e.wheel.direction = direction;
    e.wheel.mouseX = 100;
    e.wheel.mouseY = 41;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The mouse SDL makes of the first finger, in window pixels, at SDL's tick `at`.
SDL_Event TouchMouse(Uint32 type, int x, int y, Uint32 at = 0) {
    SDL_Event e{};
    e.type = type;
    e.common.timestamp = at;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = SDL_TOUCH_MOUSEID;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// The notches each turn gives, as "+1 -2 . ." ('.' for none).
std::string Notches(const std::vector<SDL_Event>& turns) {
    PointerGestures gestures;
    std::string said;
    for (const SDL_Event& turn : turns) {
        std::vector<InputEvent> out;
        EXPECT_TRUE(gestures.take(turn, kPlace, out));
        said += said.empty() ? "" : " ";
        if (out.empty()) {
            said += ".";
            continue;
        }
        EXPECT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, Type::Wheel);
        EXPECT_EQ(out[0].window, kPlace.window);
        EXPECT_EQ(out[0].x, 50);
        EXPECT_EQ(out[0].y, 20);
        if (out[0].wheel > 0) said += '+';
        said += std::to_string(out[0].wheel);
    }
    return said;
}

std::vector<SDL_Event> Turns(int count, float each) { return std::vector<SDL_Event>(size_t(count), Wheel(each)); }

// A touchpad's many small turns add up to the notches a mouse's wheel turns at once.
TEST(PointerGestures, TheWheelGivesANotchForEachWholeTurn) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> turns;
        const char* notches;
    } cases[] = {
        {"a mouse's notch", {Wheel(1)}, "+1"},
        {"a mouse turned quickly", {Wheel(-3)}, "-3"},
        {"a flipped wheel", {Wheel(1, SDL_MOUSEWHEEL_FLIPPED)}, "-1"},
        {"a touchpad's tenths", Turns(10, 0.1f), ". . . . . . . . . +1"},
        {"a touchpad's quarters, twice round", Turns(8, -0.25f), ". . . -1 . . . -1"},
        {"more than a notch at once keeps the rest", {Wheel(1.5f), Wheel(0.5f)}, "+1 +1"},
        {"a turn back starts afresh", {Wheel(0.75f), Wheel(-0.5f), Wheel(-0.5f)}, ". . -1"},
        {"a turn of nothing", {Wheel(0)}, "."},
    };
    for (const auto& c : cases) EXPECT_EQ(Notches(c.turns), c.notches) << c.what;
}

std::vector<InputEvent> Give(PointerGestures& gestures, const SDL_Event& event, bool taken = true) {
    std::vector<InputEvent> out;
    EXPECT_EQ(gestures.take(event, kPlace, out), taken) << event.type;
    return out;
}

TEST(PointerGestures, TwoFingersPinchByTheShareOfTheirFirstDistanceAtTheirMidpoint) {
    PointerGestures gestures;
    EXPECT_TRUE(Give(gestures, Finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f)).empty());
    // The first finger is the mouse, until the second lands: its button, pressed once the
    // finger has waited, is let go then.
    EXPECT_TRUE(Give(gestures, TouchMouse(SDL_MOUSEBUTTONDOWN, 100, 100, 1000)).empty());
    ASSERT_TRUE(gestures.due(1000 + PointerGestures::kHoldMs));
    auto landed = Give(gestures, Finger(SDL_FINGERDOWN, 2, 0.75f, 0.5f));
    ASSERT_EQ(landed.size(), 2u);
    EXPECT_EQ(landed[0].type, Type::ButtonUp);
    EXPECT_EQ(landed[0].button, 1);
    EXPECT_EQ(landed[0].x, 50);
    EXPECT_EQ(landed[0].y, 50);
    EXPECT_EQ(landed[1].type, Type::Pinch);
    EXPECT_EQ(landed[1].pinch, 0);
    EXPECT_EQ(landed[1].window, kPlace.window);
    EXPECT_EQ(landed[1].x, 100);
    EXPECT_EQ(landed[1].y, 50);

    struct Move {
        SDL_FingerID finger;
        float x, y;
        int share;  // -1: none told
        int midX, midY;
    } moves[] = {
        {2, 1.0f, 0.5f, 1500, 125, 50},   // 100 apart to 150
        {1, 0.0f, 0.5f, 2000, 100, 50},   // to 200
        {1, 0.0f, 0.5f, -1, 0, 0},        // no change, nothing told
        {2, 0.5f, 0.5f, 1000, 50, 50},    // back to 100
        {2, 0.0f, 0.5f, 1, 0, 50},        // together: the least share
        {2, 0.0f, 1.0f, 500, 0, 75},      // 50 apart, across
        {3, 0.9f, 0.9f, -1, 0, 0},        // a third finger is not followed
    };
    for (const Move& m : moves) {
        auto out = Give(gestures, Finger(SDL_FINGERMOTION, m.finger, m.x, m.y));
        if (m.share < 0) {
            EXPECT_TRUE(out.empty()) << m.x;
            continue;
        }
        ASSERT_EQ(out.size(), 1u) << m.share;
        EXPECT_EQ(out[0].type, Type::Pinch);
        EXPECT_EQ(out[0].pinch, m.share);
        EXPECT_EQ(out[0].x, m.midX) << m.share;
        EXPECT_EQ(out[0].y, m.midY) << m.share;
    }
    // SDL's mouse of the first finger is left out to the last finger's lifting, and a
    // finger landing again before then starts no pinch.
    EXPECT_TRUE(Give(gestures, TouchMouse(SDL_MOUSEMOTION, 4, 4)).empty());
    EXPECT_TRUE(Give(gestures, TouchMouse(SDL_MOUSEBUTTONUP, 4, 4)).empty());
    EXPECT_TRUE(Give(gestures, Finger(SDL_FINGERUP, 1, 0, 0.5f)).empty());
    EXPECT_TRUE(Give(gestures, Finger(SDL_FINGERDOWN, 1, 0.2f, 0.5f)).empty());
    EXPECT_TRUE(Give(gestures, Finger(SDL_FINGERMOTION, 2, 0.9f, 0.5f)).empty());
    EXPECT_TRUE(Give(gestures, Finger(SDL_FINGERUP, 2, 0.9f, 0.5f)).empty());
    EXPECT_TRUE(Give(gestures, Finger(SDL_FINGERUP, 1, 0.2f, 0.5f)).empty());
    // Then one finger is the mouse again, and the real mouse never was the gestures'.
    EXPECT_TRUE(Give(gestures, TouchMouse(SDL_MOUSEBUTTONDOWN, 10, 10)).empty());
    SDL_Event mouse = TouchMouse(SDL_MOUSEMOTION, 10, 10);
    mouse.motion.which = 0;
    EXPECT_TRUE(Give(gestures, mouse, false).empty());
    mouse = TouchMouse(SDL_MOUSEBUTTONUP, 10, 10);
    mouse.button.which = 0;
    EXPECT_TRUE(Give(gestures, mouse, false).empty());
}

// A finger's press waits a moment, so that a second finger landing soon after pinches
// with no click first. Each step is SDL's mouse of the first finger (a press at 40, 40 in
// window pixels, 20, 20 on the surface, at tick 1000), a second finger, or a look at the
// ticks; the layer gets what each step lists ("down" the finger's press, "up" its release
// let go by the gestures, "pinch", "as is" the event itself).
TEST(PointerGestures, AFingersPressWaitsForASecondFinger) {
    enum Step { Press, MoveInSlop, MoveOut, Lift, Second, At1100, At1150 };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<const char*> given;
        int sleepAt1100;  // where the steps look at tick 1100: how long the backend may sleep, of 1000 asked
    } cases[] = {
        {"a tap clicks", {Press, Lift}, {"", "down, as is"}, 1000},
        {"a finger held still presses after the moment", {Press, MoveInSlop, At1100, At1150, Lift},
         {"", "", "", "down", "as is"}, 50},
        {"a finger moving presses at once", {Press, MoveInSlop, MoveOut, Lift}, {"", "", "down, as is", "as is"}, 1000},
        {"a second finger in the moment pinches with no press", {Press, Second, At1150, Lift}, {"", "pinch", "", ""}, 1000},
        {"a second finger after it lets the press go", {Press, At1150, Second, Lift}, {"", "down", "up, pinch", ""}, 1000},
    };
    for (const auto& c : cases) {
        PointerGestures gestures;
        int sleep = -1;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            std::vector<InputEvent> out;
            std::optional<bool> taken;
            switch (c.steps[i]) {
            case Press:
                taken = gestures.take(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.2f), kPlace, out);
                taken = gestures.take(TouchMouse(SDL_MOUSEBUTTONDOWN, 40, 40, 1000), kPlace, out);
                break;
            case MoveInSlop: taken = gestures.take(TouchMouse(SDL_MOUSEMOTION, 50, 50), kPlace, out); break;
            case MoveOut: taken = gestures.take(TouchMouse(SDL_MOUSEMOTION, 60, 40), kPlace, out); break;
            case Lift: taken = gestures.take(TouchMouse(SDL_MOUSEBUTTONUP, 60, 40), kPlace, out); break;
            case Second: taken = gestures.take(Finger(SDL_FINGERDOWN, 2, 0.3f, 0.2f), kPlace, out); break;
            case At1100:
            case At1150: {
                Uint32 now = c.steps[i] == At1100 ? 1100 : 1150;
                if (now == 1100) sleep = gestures.sleep(now, 1000);
                if (auto press = gestures.due(now)) out.push_back(*press);
                break;
            }
            }
            std::string given;
            for (const InputEvent& e : out) {
                given += given.empty() ? "" : ", ";
                given += e.type == Type::ButtonDown ? "down" : e.type == Type::ButtonUp ? "up" : "pinch";
                if (e.type == Type::ButtonDown) {
                    EXPECT_EQ(std::pair(e.x, e.y), std::pair(20, 20)) << c.what;
                }
            }
            if (taken == false) given += given.empty() ? "as is" : ", as is";
            EXPECT_EQ(given, c.given[i]) << c.what << ", step " << i;
        }
        if (sleep >= 0) {
            EXPECT_EQ(sleep, c.sleepAt1100) << c.what;
        }
    }
}

}  // namespace
