// Texts compared without regard to case, the way names of window classes, resources,
// libraries, dialogs and menu items are matched: ASCII letters fold, other bytes compare
// as they are.
#pragma once

#include <string_view>

namespace kernel {

// Negative, zero or positive as a sorts before, with or after b.
int CompareIgnoringCase(std::string_view a, std::string_view b);
inline bool SameTextIgnoringCase(std::string_view a, std::string_view b) { return CompareIgnoringCase(a, b) == 0; }

}  // namespace kernel
