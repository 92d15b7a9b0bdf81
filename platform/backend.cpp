/*
 * Keeps the one display backend in use behind a function-local static, and falls back to the
 * headless desktop when none was set.
 */
#include "platform/backend.h"
#include "platform/backends/headless/headless_backend.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
std::unique_ptr<Backend>& Current() {
    static std::unique_ptr<Backend> backend;
    return backend;
}
}  // namespace

Backend& CurrentBackend() {
    if (!Current()) Current() = std::make_unique<HeadlessBackend>();
    return *Current();
}

// Destroys the backend held before, so references got earlier from CurrentBackend() must not be
// used afterwards.
void SetBackend(std::unique_ptr<Backend> backend) { Current() = std::move(backend); }

HeadlessBackend& Headless() {
    auto* headless = dynamic_cast<HeadlessBackend*>(&CurrentBackend());
    if (!headless) {
        std::fprintf(stderr, "the headless desktop was asked for while another backend runs\n");
        std::abort();
    }
    return *headless;
}

}  // namespace platform
