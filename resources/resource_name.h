// Resource names are matched the way the loader matched them: without regard to case.
#pragma once

#include <cctype>

inline bool SameResourceName(const char* a, const char* b) {
    if (!a || !b) return false;
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}
