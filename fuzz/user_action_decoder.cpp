/*
 * Turns any bytes into a list of user actions, the same bytes giving the same list. An op byte
 * picks the kind, then a number of bytes fixed by the kind fills its fields, with remainders
 * folding choices into range. Input that ends inside an action drops that action and returns those
 * before it, so no input is refused.
 */
#include "fuzz/user_actions.h"

#include "platform/win16.h"

#include <algorithm>
#include <iterator>

namespace fuzz {
namespace {

// A cursor over bytes it does not own; at the end take leaves its argument unchanged.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    // The next byte; false when the input has ended.
    bool take(uint8_t& b) {
        if (empty()) return false;
        b = data_[at_++];
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_, at_ = 0;
};

// Picked by remainder, so a change of length or order gives saved inputs other keys.
constexpr uint16_t kKeys[] = {VK_SPACE, VK_TAB, VK_RETURN, VK_ESCAPE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN,
                              VK_MENU,  VK_F10, VK_SHIFT,  VK_BACK,   'R',     'D',      'O',   'P',
                              'A',      'H',    'T',       'G',       'L',     'S',      'M',   '1'};

// Sizes the desktop might report, among them the degenerate and the absurd.
constexpr int kOddSizes[] = {0, 1, 2, 3, 4095, 4096, 4097, 30000, 32767, 32768, 65535, 1 << 20};

// Bytes 2 and 88 give 600, 4 and 0 give 1024 % 800 = 224; a high byte from 0xF0 up picks an odd
// size instead.
int SizeFrom(uint8_t high, uint8_t low) {
    if (high >= 0xF0) return kOddSizes[low % std::size(kOddSizes)];
    return (high << 8 | low) % 800;
}

}  // namespace

std::vector<UserAction> DecodeUserActions(const uint8_t* data, size_t size) {
    std::vector<UserAction> actions;
    Bytes in(data, size);
    int frames = 0;
    uint8_t op = 0, a = 0, b = 0, c = 0;
    while (in.take(op)) {
        UserAction act;
        act.kind = UserAction::Kind(op % uint8_t(UserAction::Kind::Count));
        switch (act.kind) {
        case UserAction::Kind::Menu:
            if (!in.take(a)) return actions;
            act.menu = MenuChoice(a % uint8_t(MenuChoice::Count));
            break;
        case UserAction::Kind::Frames:
            if (!in.take(a)) return actions;
            // Frames are capped over the whole input; once the budget is spent the action is
            // dropped and decoding goes on.
            act.count = std::min(1 + a % 4, kFrameBudget - frames);
            frames += act.count;
            if (act.count <= 0) continue;
            break;
        case UserAction::Kind::Button:
            if (!in.take(a) || !in.take(b) || !in.take(c)) return actions;
            // One byte carries three fields: 10 gives button 2, released, in window 1.
            act.button = 1 + a % 3;
            act.down = (a / 3) % 2 == 0;
            act.window = a / 6;
            act.x = b;
            act.y = c;
            break;
        case UserAction::Kind::Move:
        case UserAction::Kind::Wheel:
            if (!in.take(a) || !in.take(b) || !in.take(c)) return actions;
            act.window = a % 16;
            // Bit 4 is the direction and the top three bits the amount: 83 gives window 3 and +3
            // notches.
            act.notches = a / 16 % 2 ? 1 + a / 32 : -(1 + a / 32);
            act.x = b;
            act.y = c;
            break;
        case UserAction::Kind::Control:
            if (!in.take(a) || !in.take(b) || !in.take(c)) return actions;
            act.dialog = a % 3;
            act.gesture = UserAction::Gesture(a / 3 % uint8_t(UserAction::Gesture::Count));
            act.down = a / 9 % 2;
            act.control = b;
            // c serves three fields: 37 gives part 2, count 8 and x 37.
            act.part = c % 5;
            act.count = 1 + c / 5 % 12;
            act.x = c;
            break;
        case UserAction::Kind::Key:
            if (!in.take(a) || !in.take(b)) return actions;
            act.vk = kKeys[a % std::size(kKeys)];
            // The low two bits choose: 0 a full press, 1 down only, 2 or 3 up only.
            act.press = (b & 3) == 0;
            act.down = (b & 3) == 1;
            act.alt = b & 4;
            act.shift = b & 8;
            break;
        case UserAction::Kind::Resize:
        case UserAction::Kind::ResizeOther: {
            uint8_t d = 0, w = 0;
            // Only ResizeOther spends a byte on the window, ahead of the sizes.
            if (act.kind == UserAction::Kind::ResizeOther && !in.take(w)) return actions;
            if (!in.take(a) || !in.take(b) || !in.take(c) || !in.take(d)) return actions;
            act.window = w;
            act.x = SizeFrom(a, b);
            act.y = SizeFrom(c, d);
            break;
        }
        case UserAction::Kind::Focus:
            if (!in.take(a)) return actions;
            act.down = a & 1;
            break;
        // Never reached, as the remainder above stays below Count.
        case UserAction::Kind::Count:
            break;
        }
        actions.push_back(act);
    }
    return actions;
}

}  // namespace fuzz
