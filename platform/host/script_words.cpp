/*
 * Turns words of a script line into checked values, giving nothing for a word that does not fit
 * instead of a default. ParsePointer builds on the other parsers and tells its caller through
 * `end` where the pointer words stop.
 */
#include "platform/host/script_words.h"

#include "platform/host/script.h"
#include "platform/win16.h"

#include <charconv>

namespace host {

using Type = platform::InputEvent::Type;

std::optional<int> Number(const std::string& word, int low, int high) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end check refuses trailing characters, as in "12x"; an empty or overflowing word sets
    // ec.
    if (ec != std::errc() || end != word.data() + word.size() || value < low || value > high) return std::nullopt;
    return value;
}

std::optional<int> Coordinate(const std::string& word) { return Number(word, -32768, 32767); }

std::optional<int> ButtonNamed(const std::string& name) {
    std::string lower = Lower(name);
    if (lower == "left") return 1;
    if (lower == "middle") return 2;
    if (lower == "right") return 3;
    return std::nullopt;
}

uint16_t ModifierBit(uint16_t vk) {
    switch (vk) {
    case VK_MENU: return platform::InputEvent::Alt;
    case VK_SHIFT: return platform::InputEvent::Shift;
    case VK_CONTROL: return platform::InputEvent::Ctrl;
    default: return 0;
    }
}

std::optional<PointerWords> ParsePointer(const std::vector<std::string>& w, size_t at) {
    if (at >= w.size()) return std::nullopt;
    PointerWords p;
    std::string verb = Lower(w[at]);
    // Both start as 0 so that a verb without such a word passes the check below; a missing or bad
    // word empties its optional.
    std::optional<int> button = 0, wheel = 0;
    size_t point = at + 1;
    if (verb == "down" || verb == "up") {
        p.type = verb == "down" ? Type::ButtonDown : Type::ButtonUp;
        button = point < w.size() ? ButtonNamed(w[point]) : std::nullopt;
        ++point;
    } else if (verb == "wheel") {
        p.type = Type::Wheel;
        wheel = point < w.size() ? Number(w[point], -273, 273) : std::nullopt;
        ++point;
    } else if (verb != "move") {
        return std::nullopt;
    }
    // For "down left 120 50" from index 0, `point` is now 2, so four words are needed and `end`
    // becomes 4.
    if (!button || !wheel || w.size() < point + 2) return std::nullopt;
    std::optional<int> x = Coordinate(w[point]), y = Coordinate(w[point + 1]);
    if (!x || !y) return std::nullopt;
    p.button = *button;
    p.wheel = *wheel;
    p.x = *x;
    p.y = *y;
    p.end = point + 2;
    return p;
}

}  // namespace host
