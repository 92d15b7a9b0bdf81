// Runs with standard input, output or error closed by the caller: the descriptors the
// program opens later (its recording, the display's connection) never take their places,
// so the recording holds only the recording and the run ends as it would otherwise.
// A write to a closed pipe is a failed write, not the end of the process.
#include "tests/support/gif_frames.h"
#include "tests/support/run_command.h"
#include "tests/support/xserver/xvfb_server.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

const std::string kQuorvex = ZELPH_BINARY_DIR "/quorvex";

class StandardStreams : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zelph-streams-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // "Not Enough Colors" on a display of 16 colours: a run with something to say.
        std::ofstream(dir_ / "run.txt") << "menu Run\nframes 10\nmenu Display\ndialog Display click IDC_LIGHTING\nframes 10\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The recording is a GIF that a decoder reads whole, with frames in it.
    void expectGif(const std::string& what) const {
        std::ifstream in(gif(), std::ios::binary);
        std::string head(6, '\0');
        in.read(head.data(), 6);
        EXPECT_EQ(head, "GIF89a") << what;
        std::string error;
        EXPECT_GT(giftest::ReadFrames(gif(), error).size(), 1u) << what << ": " << error;
    }
    std::string gif() const { return (dir_ / "run.gif").string(); }
    std::string script() const { return (dir_ / "run.txt").string(); }

    fs::path dir_;
};

struct Closing {
    const char* what;
    const char* redirections;
};
constexpr Closing kClosings[] = {
    {"standard input closed", "<&-"},
    {"standard output closed", ">&-"},
    {"standard error closed", "2>&-"},
    {"all three closed", "<&- >&- 2>&-"},
};

TEST_F(StandardStreams, AHeadlessRecordingHoldsOnlyTheRecordingWhateverIsClosed) {
    for (const Closing& c : kClosings) {
        fs::remove(gif());
        CommandOutcome outcome = RunCommand("sh -c '" + kQuorvex + " --headless --palette 16,4 --script " + script() +
                                            " --record " + gif() + " " + c.redirections + "; echo status $?'");
        EXPECT_TRUE(outcome.output.ends_with("status 0\n")) << c.what << "\n" << outcome.output;
        expectGif(c.what);
    }
    // A run that fails says so on a closed standard error to no one, and still ends with 2.
    std::ofstream(script(), std::ios::app) << "menu Nowhere\n";
    CommandOutcome outcome = RunCommand("sh -c '" + kQuorvex + " --headless --script " + script() + " --record " +
                                        gif() + " <&- >&- 2>&-; echo status $?'");
    EXPECT_EQ(outcome.output, "status 2\n");
}

TEST_F(StandardStreams, ARunOnADisplayEndsWithItsStatusWhateverIsClosed) {
    if (!xtest::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    std::string error;
    auto server = xtest::XvfbServer::Start(800, 600, error);
    ASSERT_TRUE(server) << error;
    for (const Closing& c : kClosings) {
        fs::remove(gif());
        // --verbose has something to say on standard error. `timeout` ends a run that
        // hangs, as one did whose display connection was opened as descriptor 2 (status 124).
        CommandOutcome outcome =
            RunCommand("sh -c 'ASAN_OPTIONS=detect_leaks=0 DISPLAY=" + server->display() + " timeout 60 " + kQuorvex +
                       " --verbose --palette 16,4 --script " + script() + " --record " + gif() + " " +
                       c.redirections + "; echo status $?'");
        EXPECT_TRUE(outcome.output.ends_with("status 0\n")) << c.what << "\n" << outcome.output;
        expectGif(c.what);
    }
}

// Help into a pipe whose reader is gone: the write fails with EPIPE, reported, status 2;
// SIGPIPE, at its default when the program starts, does not end it.
TEST(StandardStreamsPipe, HelpIntoAClosedPipeEndsWithStatusTwo) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    char* argv[] = {const_cast<char*>(kQuorvex.c_str()), const_cast<char*>("--help"), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, kQuorvex.c_str(), &actions, &attributes, argv, environ), 0);
    close(fds[1]);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
