/*
 * Holds one shared set of hooks, made on first use, replaced whole and read by reference.
 */
#include "platform/user/host_hooks.h"

namespace user {
namespace {
HostHooks& Current() {
    static HostHooks hooks;
    return hooks;
}
}  // namespace

void SetHostHooks(HostHooks hooks) { Current() = std::move(hooks); }

const HostHooks& Hooks() { return Current(); }

}  // namespace user
