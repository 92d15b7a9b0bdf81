/*
 * Reads milliseconds from the source that was set, or else from a steady clock that starts at the
 * first read without a source; the 32-bit count wraps around.
 */
#include "platform/kernel/clock.h"

#include <chrono>

namespace kernel {
namespace {

std::function<uint32_t()>& Source() {
    static std::function<uint32_t()> source;
    return source;
}

}  // namespace

uint32_t Milliseconds() {
    if (Source()) return Source()();
    static const auto start = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::steady_clock::now() - start;
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SetClockSource(std::function<uint32_t()> source) { Source() = std::move(source); }

}  // namespace kernel
