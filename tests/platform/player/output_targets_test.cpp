// What a recording does to what is at its path, run as a user runs it: a pipe or a
// descriptor is written directly, a link is written through, a file the user may not write
// is refused as the shell's > refuses it, a long name works; and an existing file is
// replaced whole, keeping its mode, only when the run succeeds.
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

namespace fs = std::filesystem;

const std::string kQuorvex = ZELPH_BINARY_DIR "/quorvex";
const std::string kOld = "the user's own file";

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool IsGif(const fs::path& path) { return Contents(path).rfind("GIF89a", 0) == 0 && Contents(path).ends_with(";"); }

mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class OutputTargets : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zelph-targets-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::ofstream(dir_ / "run.txt") << "menu Run\nframes 5\n";
        std::ofstream(dir_ / "fails.txt") << "menu Run\nframes 5\nmenu Nowhere\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string record(const std::string& script, const std::string& target, const std::string& rest = "") const {
        return kQuorvex + " --headless --script " + (dir_ / script).string() + " --record " + target + rest;
    }
    // The files in the folder besides the two scripts.
    std::vector<std::string> others() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (auto name = entry.path().filename().string(); name != "run.txt" && name != "fails.txt")
                names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(OutputTargets, EachTargetIsWrittenAsTheShellWouldWriteIt) {
    const fs::path out = dir_ / "out.gif", real = dir_ / "real.gif", link = dir_ / "link.gif";
    const std::string longName(250, 'n'), longest(255, 'm');
    struct Case {
        std::string what;
        std::function<void()> before;
        std::string command;
        std::function<void()> check;
    } cases[] = {
        {"/dev/stdout into a pipe", [] {}, record("run.txt", "/dev/stdout") + " | cat > " + out.string(),
         [&] { EXPECT_TRUE(IsGif(out)); }},
        {"/proc/self/fd/1 into a pipe", [] {}, record("run.txt", "/proc/self/fd/1") + " | cat > " + out.string(),
         [&] { EXPECT_TRUE(IsGif(out)); }},
        {"/dev/stdout onto a file", [] {}, record("run.txt", "/dev/stdout") + " > " + out.string(),
         [&] { EXPECT_TRUE(IsGif(out)); }},
        {"a link to a file", [&] { std::ofstream(real) << kOld; fs::create_symlink("real.gif", link); },
         record("run.txt", link.string()), [&] {
             EXPECT_TRUE(fs::is_symlink(link));
             EXPECT_TRUE(IsGif(real));
         }},
        {"a link to no file yet", [&] { fs::create_symlink("real.gif", link); }, record("run.txt", link.string()), [&] {
             EXPECT_TRUE(fs::is_symlink(link));
             EXPECT_TRUE(IsGif(real));
         }},
        {"a name of 250 characters", [] {}, record("run.txt", (dir_ / longName).string()),
         [&] { EXPECT_TRUE(IsGif(dir_ / longName)); }},
        {"a name of 255 characters", [] {}, record("run.txt", (dir_ / longest).string()),
         [&] { EXPECT_TRUE(IsGif(dir_ / longest)); }},
    };
    for (const Case& c : cases) {
        for (const std::string& name : others()) fs::remove(dir_ / name);
        c.before();
        CommandOutcome outcome = RunCommand(c.command);
        EXPECT_EQ(outcome.status, 0) << c.what << "\n" << outcome.output;
        c.check();
        for (const std::string& name : others())
            EXPECT_NE(name[0], '.') << c.what << ": a temporary file was left behind";
    }
}

// An existing file: untouched by a recording that cannot be written (here past the
// file-size limit), replaced whole, with its mode, by one that can, whether its run
// succeeds or fails part-way (the recording of what ran is kept). The mode keeps its
// set-group-id bit (on a file its group may run, which a change of owner would clear)
// and its sticky bit.
TEST_F(OutputTargets, AnExistingFileIsReplacedWholeOnlyByARecordingWrittenWhole) {
    const fs::path target = dir_ / "keep.gif";
    for (mode_t mode : {0600, 0640, 0664, 0755, 02775, 01664}) {
        std::ofstream(target) << kOld;
        ASSERT_EQ(chmod(target.c_str(), mode), 0);
        CommandOutcome failed = RunCommand("ulimit -f 1; " + record("run.txt", target.string()));
        EXPECT_EQ(failed.status, 2) << failed.output;
        EXPECT_EQ(Contents(target), kOld) << "a failed recording changed the file";
        EXPECT_EQ(ModeOf(target), mode);
        CommandOutcome partWay = RunCommand(record("fails.txt", target.string()));
        EXPECT_EQ(partWay.status, 2) << partWay.output;
        EXPECT_TRUE(IsGif(target)) << "the file is not the recording of what ran";
        EXPECT_EQ(ModeOf(target), mode) << std::oct << "mode " << mode;
        std::ofstream(target) << kOld;
        CommandOutcome done = RunCommand(record("run.txt", target.string()));
        EXPECT_EQ(done.status, 0) << done.output;
        EXPECT_TRUE(IsGif(target)) << "the file is not the whole recording";
        EXPECT_EQ(ModeOf(target), mode) << std::oct << "mode " << mode;
        EXPECT_EQ(others(), std::vector<std::string>{"keep.gif"}) << "a temporary file was left behind";
    }
}

// A file of mode 0444 is refused as > refuses it. Root may write any file, as > lets it, so
// as root the run goes to the unprivileged user nobody (setpriv), in a folder open to it.
TEST_F(OutputTargets, AFileTheUserMayNotWriteIsRefusedAndKept) {
    std::string as;
    if (geteuid() == 0) {
        if (!fs::exists("/usr/bin/setpriv") || RunCommand("id -u nobody").status != 0)
            GTEST_SKIP() << "running as root, whom a mode does not stop, without setpriv or the user nobody to run as";
        as = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
        ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
    }
    const fs::path target = dir_ / "readonly.gif";
    std::ofstream(target) << kOld;
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    CommandOutcome outcome = RunCommand(as + record("run.txt", target.string()));
    EXPECT_EQ(outcome.status, 2) << outcome.output;
    EXPECT_NE(outcome.output.find("cannot record to " + target.string() + ": Permission denied"), std::string::npos)
        << outcome.output;
    EXPECT_EQ(Contents(target), kOld);
    EXPECT_EQ(ModeOf(target), 0444u);
    EXPECT_EQ(others(), std::vector<std::string>{"readonly.gif"});
}

// A link that leads round in a loop (to itself, or through another) is refused before the
// run, as > refuses it, and the links stay as they were. The bound ends a run that would
// follow the loop for ever.
TEST_F(OutputTargets, ALinkLoopIsRefusedAndLeftAsItWas) {
    const fs::path a = dir_ / "a.gif", b = dir_ / "b.gif";
    for (const char* next : {"a.gif", "b.gif"}) {
        for (const std::string& name : others()) fs::remove(dir_ / name);
        fs::create_symlink(next, a);
        if (next == std::string("b.gif")) fs::create_symlink("a.gif", b);
        CommandOutcome outcome = RunCommand("timeout 30 " + record("run.txt", a.string()));
        EXPECT_EQ(outcome.status, 2) << next << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find("cannot record to " + a.string() +
                                      ": its symbolic links lead round in a loop (or more than 40 deep); "
                                      "name the file itself"),
                  std::string::npos)
            << outcome.output;
        for (const std::string& name : others())
            EXPECT_TRUE(fs::is_symlink(dir_ / name)) << next << ": " << name << " is no longer a link";
    }
}

// A chain of links as long as the system follows (40) is written through to the file at
// its end; one link more is refused before the run, as > refuses it, naming what to do.
TEST_F(OutputTargets, AChainOfFortyLinksIsFollowedAndOneOfFortyOneRefused) {
    const fs::path real = dir_ / "real.gif";
    for (int links : {40, 41}) {
        for (const std::string& name : others()) fs::remove(dir_ / name);
        std::ofstream(real) << kOld;
        for (int i = 0; i < links; ++i)
            fs::create_symlink(i + 1 < links ? "link" + std::to_string(i + 1) + ".gif" : "real.gif",
                               dir_ / ("link" + std::to_string(i) + ".gif"));
        const std::string first = (dir_ / "link0.gif").string();
        CommandOutcome outcome = RunCommand("timeout 30 " + record("run.txt", first));
        if (links == 40) {
            EXPECT_EQ(outcome.status, 0) << outcome.output;
            EXPECT_TRUE(IsGif(real)) << "the file at the chain's end is not the recording";
        } else {
            EXPECT_EQ(outcome.status, 2) << outcome.output;
            EXPECT_NE(outcome.output.find("cannot record to " + first +
                                          ": its symbolic links lead round in a loop (or more than 40 deep); "
                                          "name the file itself"),
                      std::string::npos)
                << outcome.output;
            EXPECT_EQ(Contents(real), kOld);
        }
        EXPECT_EQ(others().size(), size_t(links) + 1) << links << ": a file was left behind or a link lost";
        for (int i = 0; i < links; ++i)
            EXPECT_TRUE(fs::is_symlink(dir_ / ("link" + std::to_string(i) + ".gif"))) << links << ": link " << i;
    }
}

// Two outputs of one run naming one file, though not yet there and named another way,
// are refused when the script is read: the recording, the journal, a screenshot.
TEST_F(OutputTargets, TwoOutputsOfOneFileAreRefusedBeforeTheRun) {
    const std::string same = (dir_ / "same.png").string(), other = (dir_ / "sub" / ".." / "same.png").string();
    fs::create_directory(dir_ / "sub");
    std::ofstream(dir_ / "shot.txt") << "menu Run\nscreenshot main " << other << "\n";
    struct Case {
        std::string command, says;
    } cases[] = {
        {record("shot.txt", same), "shot.txt:2: the screenshot " + other + " would write over the file of --record"},
        {record("run.txt", other, " --journal " + same), "--journal and --record name the same file " + same},
        {kQuorvex + " --headless --script " + (dir_ / "shot.txt").string() + " --journal " + same,
         "shot.txt:2: the screenshot " + other + " would write over the file of --journal"},
    };
    for (const Case& c : cases) {
        CommandOutcome outcome = RunCommand(c.command);
        EXPECT_EQ(outcome.status, 2) << c.command << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << c.command << "\n" << outcome.output;
        EXPECT_FALSE(fs::exists(same)) << c.command;
    }
}

}  // namespace
