// A table of objects named by 16-bit handles; freed numbers are reused last.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace kernel {

template <typename T>
class HandleTable {
public:
    explicit HandleTable(uint16_t first = 1) : next_(first) {}

    // 0 when every handle is in use.
    uint16_t add(std::unique_ptr<T> object) {
        uint16_t h = 0;
        // Fresh numbers come first, until next_ wraps from 65535 to 0; from then on freed ones
        // return, the oldest first, so a stale handle names nothing for as long as possible.
        if (next_ != 0) {
            h = next_++;
        } else if (!free_.empty()) {
            h = free_.front();
            free_.pop_front();
        } else {
            return 0;
        }
        if (slots_.size() <= h) slots_.resize(size_t(h) + 1);
        slots_[h] = std::move(object);
        ++live_;
        return h;
    }
    T* get(uint16_t h) const { return h < slots_.size() ? slots_[h].get() : nullptr; }
    std::unique_ptr<T> remove(uint16_t h) {
        // An unknown or already removed handle stops here, so no number enters free_ twice. The
        // move below empties the slot, which makes get() return null for it.
        if (!get(h)) return nullptr;
        --live_;
        free_.push_back(h);
        return std::move(slots_[h]);
    }
    size_t live() const { return live_; }

private:
    std::vector<std::unique_ptr<T>> slots_;
    std::deque<uint16_t> free_;
    uint16_t next_;
    size_t live_ = 0;
};

}  // namespace kernel
