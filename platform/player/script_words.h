// The words that script commands share: numbers, buttons, modifier keys, and the pointer
// part of a mouse line ("down left X Y", "move X Y", "wheel NOTCHES X Y", "pinch SHARE X Y"), so that a
// main-window line and a desktop line read them alike.
#pragma once

#include "platform/observe.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Spaces and tabs part the words of a line, and nothing else: any other byte (a carriage
// return, a form feed) belongs to a word, so that the words of a line and the window name
// after its "in" are read alike.
inline constexpr std::string_view kWordSpace = " \t";
std::vector<std::string> Words(std::string_view text);
// The text without the spaces and tabs at its ends.
std::string Trimmed(std::string_view text);
// What follows the first `count` words of the text, trimmed; "" when nothing does.
std::string AfterWords(std::string_view text, size_t count);

// A whole word as a number from `low` to `high`.
std::optional<int> Number(const std::string& word, int low, int high);
// A coordinate of a point, from -32768 to 32767.
std::optional<int> Coordinate(const std::string& word);
// "left", "middle" and "right" (in any case) as the buttons 1, 2 and 3.
std::optional<int> ButtonNamed(const std::string& name);
// The modifier a key holds down (Alt, Shift, Ctrl); 0 for any other key.
uint16_t ModifierBit(uint16_t vk);

struct PointerWords {
    platform::InputEvent::Type type = platform::InputEvent::Type::MouseMove;
    int button = 0, wheel = 0, pinch = 0, x = 0, y = 0;
    size_t end = 0;  // the index of the first word after them
};

// "down|up BUTTON X Y", "move X Y", "wheel NOTCHES X Y" or "pinch SHARE X Y" (two fingers'
// distance in thousandths of theirs as the second landed, 0 as it lands) from words[at]
// on, the verb in any case; nothing when they are not that (further words are the caller's).
std::optional<PointerWords> ParsePointer(const std::vector<std::string>& words, size_t at);

}  // namespace host
