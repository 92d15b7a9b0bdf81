// The layer's millisecond clock: the time since the layer started, or whatever a test or
// tool sets in its place. Every part of the layer that times input (the double-clicks of
// windows and of the desktop's own frames) reads this one clock.
#pragma once

#include <cstdint>
#include <functional>

namespace kernel {

uint32_t Milliseconds();
// Null restores the real clock.
void SetClockSource(std::function<uint32_t()> source);

// Two presses of a button this close in time and place make a double-click.
inline constexpr uint32_t kDoubleClickTime = 500;
inline constexpr int kDoubleClickDistance = 4;

}  // namespace kernel
