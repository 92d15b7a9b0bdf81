// A table of objects named by 16-bit handles; freed numbers are reused last.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

namespace kernel {

template <typename T>
class HandleTable {
public:
    // Constant: a table that is a global is there before any code runs.
    constexpr explicit HandleTable(uint16_t first = 1) : next_(first) {}

    // 0 when every handle is in use.
    uint16_t add(std::unique_ptr<T> object) {
        uint16_t h = 0;
        if (next_ != 0) {
            h = next_++;
            if (h >= capacity_) grow(h);
        } else if (oldestFree_ != 0) {
            h = oldestFree_;
            oldestFree_ = slots_[h].nextFree;
        } else {
            return 0;
        }
        slots_[h].object = std::move(object);
        ++live_;
        return h;
    }
    T* get(uint16_t h) const { return h < capacity_ ? slots_[h].object.get() : nullptr; }
    std::unique_ptr<T> remove(uint16_t h) {
        if (!get(h)) return nullptr;
        --live_;
        // Freed numbers queue through their own slots, oldest first: freeing takes no memory.
        slots_[h].nextFree = 0;
        (oldestFree_ == 0 ? oldestFree_ : slots_[newestFree_].nextFree) = h;
        newestFree_ = h;
        return std::move(slots_[h].object);
    }
    size_t live() const { return live_; }

private:
    struct Slot {
        std::unique_ptr<T> object;
        uint16_t nextFree = 0;  // the number freed after this one, while this one is free
    };
    // Room for handle h, at least twice the room there was.
    void grow(uint16_t h) {
        size_t capacity = std::max(size_t(h) + 1, 2 * capacity_);
        auto slots = std::make_unique<Slot[]>(capacity);
        std::move(slots_.get(), slots_.get() + capacity_, slots.get());
        slots_ = std::move(slots);
        capacity_ = capacity;
    }
    std::unique_ptr<Slot[]> slots_;
    size_t capacity_ = 0;
    uint16_t oldestFree_ = 0, newestFree_ = 0;
    uint16_t next_;
    size_t live_ = 0;
};

}  // namespace kernel
