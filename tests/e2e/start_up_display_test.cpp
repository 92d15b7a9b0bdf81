// The display failing while the program starts: the X server killed in the first moments
// of a recording run, and no file descriptors left for the connection. Each ends with
// status 2 and the program's own words, never Xlib's, and leaves no broken recording.
// GoogleTest comes before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "tests/e2e/program_process.h"
#include "tests/support/xserver/xvfb_server.h"

#include <gif_lib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Only a bound on a hang: each wait ends as soon as its condition holds.
constexpr auto kTimeout = 60s;

class QuorvexStartingUp : public ::testing::Test {
protected:
    void SetUp() override {
        if (!xtest::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
        char pattern[] = "/tmp/zelph-start-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    std::string said() const {
        std::ifstream in(dir_ / "stderr.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
};

// Every line is the program's own: Xlib's fatal "XIO" text and its error reports never
// come through.
void ExpectOnlyTheProgramsWords(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.rfind("quorvex: ", 0) == 0 || line.rfind("To run without a display", 0) == 0)
            << "a line not of the program: " << line << "\n" << text;
}

// True once the process holds a socket: the first it opens is its connection to X.
bool HasASocket(pid_t pid) {
    std::error_code error;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
        if (fs::read_symlink(fd.path(), error).string().rfind("socket:", 0) == 0) return true;
    return false;
}

// The server goes at every moment of the start once the program has connected: while
// SDL asks about the screen and the input devices, while the windows are made, after the
// first frames. (Gone before it connects, the display "does not answer": Messages.*.)
// Through the window surface: Mesa's GLX (the OpenGL path) crashes when the server goes
// in the midst of making a context, a fault of its own that no handler of ours can catch.
TEST_F(QuorvexStartingUp, TheXServerKilledAtAnyMomentOfTheStartEndsItWithStatusTwo) {
    unsetenv("ZELPH_TEST_PRESENT");
    const std::string gif = (dir_ / "run.gif").string();
    for (int delay = 0; delay <= 60; delay += 3) {
        SCOPED_TRACE("the server killed " + std::to_string(delay) + " ms after the program connected");
        std::string error;
        auto server = xtest::XvfbServer::Start(640, 480, error);
        ASSERT_TRUE(server) << error;
        e2e::ProgramProcess program(ZELPH_BINARY_DIR "/quorvex", {"--present", "surface", "--record", gif},
                                    server->display(), (dir_ / "stderr.txt").string());
        for (auto end = std::chrono::steady_clock::now() + kTimeout;
             !HasASocket(program.pid()) && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(200us);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        server.reset();
        EXPECT_EQ(program.waitForExit(kTimeout), std::optional<int>(2)) << said();
        ExpectOnlyTheProgramsWords(said());
        // A recording that had begun is finished; one without a frame is not left at all.
        if (fs::exists(gif)) {
            int code = 0;
            GifFileType* decoder = DGifOpenFileName(gif.c_str(), &code);
            ASSERT_TRUE(decoder) << GifErrorString(code) << "\n" << said();
            EXPECT_EQ(DGifSlurp(decoder), GIF_OK) << GifErrorString(decoder->Error);
            DGifCloseFile(decoder, &code);
            fs::remove(gif);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
            << "a temporary file was left beside the recording";
    }
}

// With four descriptors (0, 1, 2 and one more) the program loads and reads its options,
// but none is left for the X connection: it says so, and what to do.
TEST_F(QuorvexStartingUp, NoDescriptorsLeftForTheConnectionIsSaidAsSuch) {
    std::string error;
    auto server = xtest::XvfbServer::Start(640, 480, error);
    ASSERT_TRUE(server) << error;
    const std::string errors = (dir_ / "stderr.txt").string();
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDERR_FILENO);
        close_range(3, ~0u, 0);
        rlimit limit{4, 4};
        setrlimit(RLIMIT_NOFILE, &limit);
        setenv("DISPLAY", server->display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        execl(ZELPH_BINARY_DIR "/quorvex", "quorvex", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << said();
    EXPECT_EQ(said().rfind("quorvex: cannot open a display: too few file descriptors are left to connect to the X "
                           "display \"" + server->display() + "\" (the limit is 4 open files); raise the limit",
                           0),
              0u)
        << said();
}

}  // namespace
