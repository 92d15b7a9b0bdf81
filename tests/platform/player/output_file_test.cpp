// Output files never harm what is at their path until they are complete: a temporary file
// beside the target is renamed into place, links are followed, devices written through.
#include "platform/player/output_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own, so that Entries can be compared with exact counts
// and a leftover temporary file shows up as one too many.
class OutputFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's, so this has to be a writable array, not
        // a pointer to a literal.
        char pattern[] = "/tmp/zelph-out-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A file that cannot be opened reads as an empty string, just as an empty file does.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // False means that the target was refused at opening or that commit failed. The result of
    // fputs is dropped, so a failed write has to surface in commit.
    static bool Write(const fs::path& path, const std::string& text) {
        host::OutputFile out(path.string(), "cannot write " + path.string());
        if (!out.file()) return false;
        std::fputs(text.c_str(), out.file());
        return out.commit();
    }
    size_t Entries() const { return size_t(std::distance(fs::directory_iterator(dir_), fs::directory_iterator())); }

    fs::path dir_;
};

TEST_F(OutputFiles, TheTargetChangesOnlyWhenTheFileIsCommitted) {
    fs::path target = dir_ / "shot.png";
    std::ofstream(target) << "old";
    {
        host::OutputFile out(target.string(), "cannot write it");
        ASSERT_TRUE(out.file()) << out.error();
        std::fputs("new", out.file());
        // Without the flush, "new" could still sit in the stdio buffer, and the target would read
        // "old" whichever file was open.
        std::fflush(out.file());
        EXPECT_EQ(Read(target), "old");
        EXPECT_EQ(Entries(), 2u) << "the temporary file lies beside the target";
    }
    EXPECT_EQ(Read(target), "old") << "an abandoned file replaced the target";
    EXPECT_EQ(Entries(), 1u) << "the temporary file was left behind";
    ASSERT_TRUE(Write(target, "new"));
    EXPECT_EQ(Read(target), "new");
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(OutputFiles, ALinkStaysAndTheFileItNamesIsReplaced) {
    fs::path real = dir_ / "real.png", link = dir_ / "link.png";
    std::ofstream(real) << "old";
    fs::create_symlink("real.png", link);
    ASSERT_TRUE(Write(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(real), "new");
}

// A name as long as the file system allows works: the temporary name beside it is no
// longer; a short name is kept whole in it.
TEST_F(OutputFiles, TheTemporaryNameIsNeverLongerThanALongTarget) {
    for (size_t length : {7, 16, 100, 250, 255}) {
        std::string name = std::string(length - 4, 'n') + ".gif";
        host::OutputFile out((dir_ / name).string(), "cannot write it");
        ASSERT_TRUE(out.file()) << length << ": " << out.error();
        // The temporary file is the folder's only entry here: the target does not exist before
        // commit, and the last round's target was removed.
        std::string temporary = fs::directory_iterator(dir_)->path().filename().string();
        // At length 7 the name is nnn.gif, and the prefix .nnn.gif. alone takes 9 characters, so a
        // short target's temporary name may be the longer one.
        if (length >= 16) {
            EXPECT_EQ(temporary.size(), length) << temporary;
        } else {
            EXPECT_EQ(temporary.rfind("." + name + ".", 0), 0u) << temporary;
        }
        std::fputs("x", out.file());
        ASSERT_TRUE(out.commit()) << out.error();
        EXPECT_EQ(Read(dir_ / name), "x");
        fs::remove(dir_ / name);
    }
}

TEST_F(OutputFiles, ADeviceIsWrittenThroughAndStaysADevice) {
    ASSERT_TRUE(Write("/dev/null", "anything"));
    struct stat st {};
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(OutputFiles, RefusedTargetsSayWhy) {
    fs::path script = dir_ / "run.txt";
    std::ofstream(script) << "menu Run\n";
    // Has to come before the OutputFile for the script is made, since the refusal is expected at
    // construction.
    host::ProtectInputFile(script.string());
    struct Case {
        fs::path path;
        std::string says;
    } cases[] = {
        {script, "cannot write it: it is the script being run; choose another file name"},
        {dir_, "cannot write it: it is a directory"},
        {dir_ / "missing" / "x.png", "cannot write it: No such file or directory"},
    };
    for (const Case& c : cases) {
        host::OutputFile out(c.path.string(), "cannot write it");
        EXPECT_EQ(out.file(), nullptr) << c.path;
        EXPECT_EQ(out.error(), c.says);
    }
    EXPECT_EQ(Read(script), "menu Run\n");
    EXPECT_EQ(host::WriteFailureReason(ENOSPC), "no space left on the device");
}

TEST_F(OutputFiles, AFullDeviceFailsTheCommit) {
    host::OutputFile out("/dev/full", "cannot write /dev/full");
    // Opening /dev/full succeeds, but writes to it fail with ENOSPC. The single x waits in the
    // stdio buffer, so the failure appears only when commit writes it out.
    ASSERT_TRUE(out.file());
    std::fputs("x", out.file());
    EXPECT_FALSE(out.commit());
    EXPECT_EQ(out.error(), "cannot write /dev/full: no space left on the device");
}

}  // namespace
