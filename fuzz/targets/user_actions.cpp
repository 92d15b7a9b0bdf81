// libFuzzer target: fuzz::RunUserActions (fuzz/entries.h).
#include "fuzz/entries.h"

#include <cstdio>
#include <cstdlib>

// Prints the failure and aborts, which libFuzzer records as a crash with its input; an empty
// string passes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string failure = fuzz::RunUserActions(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "user_actions: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
