// How far one scroll code moves a dialog's stored value.
#pragma once

#include "platform/win16.h"

#include <cstddef>

struct ScrollStep {
    WPARAM code;
    int16_t change;
};

// The change for a scroll code; 0 for a code the table does not list.
template <std::size_t N>
int16_t ScrollChange(const ScrollStep (&steps)[N], WPARAM code) {
    for (const ScrollStep& step : steps)
        if (step.code == code) return step.change;
    return 0;
}

inline int16_t ClampValue(int value, int16_t lo, int16_t hi) {
    return int16_t(value < lo ? lo : (value > hi ? hi : value));
}
