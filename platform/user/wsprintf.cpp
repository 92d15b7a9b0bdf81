// Formatted text into a caller's buffer; like the classic service, at most 1024 characters.
#include "platform/win16.h"

#include <cstdarg>
#include <cstdio>

int16_t wsprintf(LPSTR buf, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buf, 1024, format, args);
    va_end(args);
    return int16_t(n < 0 ? 0 : (n > 1023 ? 1023 : n));
}
