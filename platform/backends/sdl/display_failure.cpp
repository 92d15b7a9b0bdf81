/*
 * Words the reason a display could not be opened, and takes the descriptor counts that the wording
 * depends on.
 */
#include "platform/backends/sdl/display_failure.h"

#include "platform/kernel/quoted_text.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <vector>

namespace platform::sdl {

std::string DisplayStartFailure(const DisplayStart& start) {
    if (start.display.empty()) return start.sdlError;
    const std::string named = "the X display " + kernel::Quoted(start.display);
    // Tested before SDL's own words: with 5 descriptors left the answer is the shortage, even if
    // SDL said "x11 not available".
    if (start.descriptorsLeft < kDescriptorsToConnect)
        return "too few file descriptors are left to connect to " + named + " (" +
               (start.descriptorLimit >= 0 ? "the limit is " + std::to_string(start.descriptorLimit) + " open files"
                                           : "the system has none to spare") +
               "); raise the limit, for instance with \"ulimit -n 1024\", or close what holds them";
    // These comparisons need SDL's exact text; any other wording falls through to the last return,
    // which quotes it.
    if (start.sdlError == "No available displays")
        return named + " shows on no screen: XRandR reports no output turned on; turn one on, for instance with "
                       "\"xrandr --auto\", then start again";
    if (start.sdlError == "x11 not available")
        return named + " does not answer: no X server takes connections there, or it refuses this user; check "
                       "DISPLAY (and XAUTHORITY or xhost)";
    return named + " does not answer (" + kernel::Escaped(start.sdlError) + ")";
}

// Holds every descriptor until the count is done, because closing each at once would free it for
// the next open. With 3 free and `enough` at 8, the fourth open fails and the result is 3.
int DescriptorsLeft(int enough) {
    std::vector<int> taken;
    while (int(taken.size()) < enough) {
        int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0) break;
        taken.push_back(fd);
    }
    for (int fd : taken) close(fd);
    return int(taken.size());
}

long DescriptorLimit() {
    rlimit limit{};
    // A failed query also gives -1, so the message then names no number.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return -1;
    return long(limit.rlim_cur);
}

}  // namespace platform::sdl
