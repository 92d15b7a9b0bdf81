#include "platform/backends/sdl/pointer_gestures.h"

#include <gtest/gtest.h>

#include <string>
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

// The mouse SDL makes of the first finger, in window pixels.
SDL_Event TouchMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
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
    // The first finger is the mouse, until the second lands: its button is let go then.
    EXPECT_TRUE(Give(gestures, TouchMouse(SDL_MOUSEBUTTONDOWN, 100, 100), false).empty());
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
    EXPECT_TRUE(Give(gestures, TouchMouse(SDL_MOUSEBUTTONDOWN, 10, 10), false).empty());
    SDL_Event mouse = TouchMouse(SDL_MOUSEMOTION, 10, 10);
    mouse.motion.which = 0;
    EXPECT_TRUE(Give(gestures, mouse, false).empty());
}

}  // namespace
