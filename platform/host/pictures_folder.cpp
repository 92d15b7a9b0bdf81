#include "platform/player/pictures_folder.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

extern char** environ;

namespace host {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// xdg-user-dir reads one small file, but it is a shell script, and a busy machine can take
// seconds to start it: the limit only stops a tool that hangs, so that F12 does not wrongly
// save into another folder on a loaded machine.
constexpr auto kAnswerTime = std::chrono::seconds(10);
constexpr size_t kLongestAnswer = 4096;

// What `xdg-user-dir PICTURES` prints, run without a shell and with nothing of ours
// open but a pipe for its answer and /dev/null; nothing when it cannot be run, fails,
// or takes too long.
std::optional<std::string> AskXdgUserDir() {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    char program[] = "xdg-user-dir", folder[] = "PICTURES";
    char* argv[] = {program, folder, nullptr};
    pid_t pid = -1;
    int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    std::string answer;
    bool whole = false;
    for (auto end = Clock::now() + kAnswerTime; answer.size() <= kLongestAnswer;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd p{out[0], POLLIN, 0};
        int ready = left > 0 ? poll(&p, 1, int(left)) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[512];
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            whole = n == 0;
            break;
        }
        answer.append(buffer, size_t(n));
    }
    close(out[0]);
    if (!whole) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!whole || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer;
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return path.is_absolute() && fs::is_directory(path, error);
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

}  // namespace

fs::path PicturesFolder() {
    const char* home = std::getenv("HOME");
    // xdg-user-dir answers the home folder itself for a folder that is not set (or
    // that the user turned off by pointing it there).
    if (auto answer = AskXdgUserDir(); answer && IsFolder(*answer) && !(home && SameFolder(*answer, home)))
        return *answer;
    if (home && *home && IsFolder(fs::path(home) / "Pictures")) return fs::path(home) / "Pictures";
    // The current directory whole from the root, so that a message about a picture names it.
    std::error_code error;
    return fs::current_path(error);
}

}  // namespace host
