// Signals during a headless recording end the run as closing the main window does: the
// recording is finished into a GIF that giflib reads whole, the journal is written, and
// the exit status is 128 + the signal. Every signal whose default would end the process
// does so. A second signal ends the run at once and leaves nothing unfinished behind.
// SIGPIPE and SIGXFSZ are ignored: the write they come with fails and is reported.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include "tests/support/gif_frames.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Only a bound on a hang: each wait ends as soon as its condition holds.
constexpr auto kTimeout = 60s;

class EndingSignals : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zelph-signals-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::ofstream(dir_ / "run.txt") << "menu Run\nframes 1000000\n";
    }
    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        fs::remove_all(dir_);
    }

    std::string gif() const { return (dir_ / "run.gif").string(); }
    std::string journal() const { return (dir_ / "journal.txt").string(); }
    size_t entries() const { return size_t(std::distance(fs::directory_iterator(dir_), fs::directory_iterator())); }

    // Starts the recording run and waits until its recording has begun.
    void start() {
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            std::string script = (dir_ / "run.txt").string(), record = gif(), actions = journal();
            execl(ZELPH_BINARY_DIR "/quorvex", "quorvex", "--headless", "--script", script.c_str(), "--record",
                  record.c_str(), "--journal", actions.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (auto end = Clock::now() + kTimeout; !giftest::RecordingHasFrames(gif()) && Clock::now() < end;)
            std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(giftest::RecordingHasFrames(gif())) << "the recording did not begin";
    }

    std::optional<int> waitForExit() {
        for (auto end = Clock::now() + kTimeout; Clock::now() < end;) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            }
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }

    fs::path dir_;
    pid_t pid_ = -1;
};

// Before, only INT, TERM and HUP were caught: any other killed the run and left both
// temporary files behind.
TEST_F(EndingSignals, EachEndsTheRunWithAFinishedRecordingAndItsOwnStatus) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,
                       SIGPWR, SIGSTKFLT}) {
        start();
        kill(pid_, signal);
        EXPECT_EQ(waitForExit(), std::optional<int>(128 + signal)) << strsignal(signal);
        int error = 0;
        GifFileType* decoder = DGifOpenFileName(gif().c_str(), &error);
        ASSERT_TRUE(decoder) << strsignal(signal) << ": " << GifErrorString(error);
        EXPECT_EQ(DGifSlurp(decoder), GIF_OK) << strsignal(signal) << ": " << GifErrorString(decoder->Error);
        EXPECT_GE(decoder->ImageCount, 1) << strsignal(signal);
        DGifCloseFile(decoder, &error);
        std::ifstream written(journal());
        std::string actions((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
        EXPECT_NE(actions.find("\nand mouse down left"), std::string::npos) << strsignal(signal) << "\n" << actions;
        EXPECT_EQ(entries(), 3u) << strsignal(signal) << ": a temporary file was left behind";
        fs::remove(gif());
        fs::remove(journal());
    }
}

// A SIGPIPE or SIGXFSZ sent from outside ends nothing: the run ends by the SIGTERM sent
// after them (in whatever order they are taken, either at its default would kill the run
// before it could end).
TEST_F(EndingSignals, PipeAndFileSizeSignalsAreIgnored) {
    start();
    kill(pid_, SIGPIPE);
    kill(pid_, SIGXFSZ);
    kill(pid_, SIGTERM);
    EXPECT_EQ(waitForExit(), std::optional<int>(128 + SIGTERM));
    EXPECT_EQ(entries(), 3u) << "a temporary file was left behind";
}

// The run is stopped while both signals arrive, so the second comes before the program
// could act on the first: the process ends at once, and the file at the recording's path
// is the one that was there before.
TEST_F(EndingSignals, ASecondSignalEndsTheRunAtOnceLeavingTheExistingFile) {
    std::ofstream(gif()) << "the user's own recording";
    start();
    kill(pid_, SIGSTOP);
    kill(pid_, SIGTERM);
    kill(pid_, SIGHUP);
    kill(pid_, SIGCONT);
    std::optional<int> status = waitForExit();
    ASSERT_TRUE(status) << "the run did not end";
    EXPECT_TRUE(*status == 128 + SIGTERM || *status == 128 + SIGHUP) << *status;
    std::ifstream in(gif());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "the user's own recording");
    EXPECT_EQ(entries(), 2u) << "the unfinished recording was left behind";
}

}  // namespace
