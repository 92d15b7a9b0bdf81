// Comparison without regard to case, for the layer's names and for lstrcmpi.
#include "platform/kernel/text.h"

#include "platform/win16.h"

#include <algorithm>

namespace kernel {

int CompareIgnoringCase(std::string_view a, std::string_view b) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : static_cast<unsigned char>(c); };
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (int d = fold(a[i]) - fold(b[i]); d != 0) return d;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace kernel

int16_t lstrcmpi(LPCSTR a, LPCSTR b) {
    int d = kernel::CompareIgnoringCase(a ? a : "", b ? b : "");
    return int16_t(d < 0 ? -1 : d > 0 ? 1 : 0);
}
