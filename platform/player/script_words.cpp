/*
 * Cuts script lines into words and turns those words into checked values. ParsePointer works on a
 * list such as Words returns and passes its parts through ButtonNamed, Number and Coordinate. A
 * word that does not fit gives an empty optional, not a clamped value, so callers test the result
 * before using it. No state is kept between calls.
 */
#include "platform/player/script_words.h"

#include "platform/player/script.h"
#include "platform/win16.h"

#include <algorithm>
#include <charconv>

namespace host {

using Type = platform::InputEvent::Type;

// A pinch's largest share: fingers a hundred times as far apart as they landed.
constexpr int kMostPinch = 100000;

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    for (size_t at = text.find_first_not_of(kWordSpace); at != std::string_view::npos;) {
        // The last word has no space after it, so the search gives npos; the min turns that into
        // the end of the text.
        size_t end = std::min(text.find_first_of(kWordSpace, at), text.size());
        words.emplace_back(text.substr(at, end - at));
        at = text.find_first_not_of(kWordSpace, end);
    }
    return words;
}

std::string Trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(kWordSpace);
    // Without this return, text that is blank throughout would make substr throw, as npos lies
    // past its end.
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(kWordSpace) - first + 1));
}

// Spaces inside the rest survive: one word skipped in "in My  Window" leaves "My  Window".
std::string AfterWords(std::string_view text, size_t count) {
    size_t at = 0;
    for (size_t i = 0; i < count && at < text.size(); ++i) {
        at = std::min(text.find_first_not_of(kWordSpace, at), text.size());
        at = std::min(text.find_first_of(kWordSpace, at), text.size());
    }
    return Trimmed(text.substr(std::min(at, text.size())));
}

std::optional<int> Number(const std::string& word, int low, int high) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end check refuses "12x", where parsing stops after 12; ec covers an empty word, a
    // leading "+" and a value too large for int.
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
    // All three start at 0, not empty, so the test below fails only for the one the verb has read.
    std::optional<int> button = 0, wheel = 0, pinch = 0;
    size_t point = at + 1;
    if (verb == "down" || verb == "up") {
        p.type = verb == "down" ? Type::ButtonDown : Type::ButtonUp;
        button = point < w.size() ? ButtonNamed(w[point]) : std::nullopt;
        ++point;
    } else if (verb == "wheel") {
        p.type = Type::Wheel;
        wheel = point < w.size() ? Number(w[point], -273, 273) : std::nullopt;
        ++point;
    } else if (verb == "pinch") {
        p.type = Type::Pinch;
        pinch = point < w.size() ? Number(w[point], 0, kMostPinch) : std::nullopt;
        ++point;
    } else if (verb != "move") {
        return std::nullopt;
    }
    // For "down left 5 7" from index 0, point is 2, so four words are needed and end becomes 4.
    if (!button || !wheel || !pinch || w.size() < point + 2) return std::nullopt;
    std::optional<int> x = Coordinate(w[point]), y = Coordinate(w[point + 1]);
    if (!x || !y) return std::nullopt;
    p.button = *button;
    p.wheel = *wheel;
    p.pinch = *pinch;
    p.x = *x;
    p.y = *y;
    p.end = point + 2;
    return p;
}

}  // namespace host
