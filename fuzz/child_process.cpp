#include "fuzz/child_process.h"

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>

#if defined(__SANITIZE_ADDRESS__)
#define ZELPH_FUZZ_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELPH_FUZZ_LEAK_CHECK 1
#endif
#endif
#ifdef ZELPH_FUZZ_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

// The inline 8-bit coverage counters that clang's -fsanitize=fuzzer places in their own
// section; the linker defines these bounds only when the section exists.
extern "C" {
extern uint8_t __start___sancov_cntrs[] __attribute__((weak));
extern uint8_t __stop___sancov_cntrs[] __attribute__((weak));
}

namespace fuzz {
namespace {

// The exit status of a child whose sanitizer found a leak.
constexpr int kLeakStatus = 23;

size_t CounterBytes() {
    if (!__start___sancov_cntrs || !__stop___sancov_cntrs) return 0;
    return size_t(__stop___sancov_cntrs - __start___sancov_cntrs);
}

// A block shared with every child, into which a child copies its counters on the way out.
uint8_t* SharedCounters() {
    static uint8_t* shared = [] {
        size_t bytes = CounterBytes();
        if (bytes == 0) return static_cast<uint8_t*>(nullptr);
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        return p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
    }();
    return shared;
}

[[noreturn]] void EndChild(int status) {
#ifdef ZELPH_FUZZ_LEAK_CHECK
    if (status == 0 && __lsan_do_recoverable_leak_check() != 0) status = kLeakStatus;
#endif
    if (uint8_t* shared = SharedCounters()) std::memcpy(shared, __start___sancov_cntrs, CounterBytes());
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

void TakeCountersBack() {
    uint8_t* shared = SharedCounters();
    if (!shared) return;
    for (size_t i = 0, n = CounterBytes(); i < n; ++i)
        __start___sancov_cntrs[i] = std::max(__start___sancov_cntrs[i], shared[i]);
}

// The child of a process with other threads may find a lock (the sanitizer's allocator's)
// held by a thread that is not there to let it go, and wait for ever. libFuzzer starts its
// memory-watching thread unless -rss_limit_mb=0, as `make fuzz` gives it.
bool OtherThreadsRun() {
    std::error_code ec;
    auto tasks = std::filesystem::directory_iterator("/proc/self/task", ec);
    return !ec && std::distance(tasks, std::filesystem::directory_iterator()) > 1;
}

}  // namespace

std::string ChildOutcome::failure() const {
    if (!exited) return "the child was ended by signal " + std::to_string(status) + " (" + strsignal(status) + ")";
    if (status == kLeakStatus) return "the child leaked memory (the leak report is above)";
    if (status != 0) return "the child ended with exit status " + std::to_string(status);
    return "";
}

ChildOutcome RunInChild(const std::function<int()>& work) {
    if (OtherThreadsRun()) {
        std::fprintf(stderr, "fuzz: the process has other threads, and a child forked from it could hang; run the "
                             "fuzzer with -rss_limit_mb=0\n");
        std::abort();
    }
    if (uint8_t* shared = SharedCounters()) std::memset(shared, 0, CounterBytes());
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) return {true, 127};
    if (pid == 0) {
        // A child left behind by a parent that was stopped (a fuzzer's time-out) goes too.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        EndChild(work());
    }
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    TakeCountersBack();
    if (WIFSIGNALED(raw)) return {false, WTERMSIG(raw)};
    return {true, WEXITSTATUS(raw)};
}

}  // namespace fuzz
