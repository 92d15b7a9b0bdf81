// Writes that fail on a full file system harm nothing: a small tmpfs is mounted in a
// mount namespace of its own (it goes with the command), an existing screenshot and an
// existing recording lie on it, and the disk is filled before the program runs.
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zelph-full-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        fs::create_directory(dir_ / "disk");
        // Only root may mount, and only where the system lets it make a mount namespace.
        CommandOutcome probe = RunCommand("unshare -m --propagation private sh -c 'mount -t tmpfs -o size=64k tmpfs " +
                                          (dir_ / "disk").string() + "'");
        if (probe.status != 0) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << probe.output;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string script(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }

    fs::path dir_;
};

TEST_F(FullDisk, AFailedScreenshotAndAFailedRecordingLeaveTheExistingFilesAsTheyWere) {
    const std::string disk = (dir_ / "disk").string(), quorvex = ZELPH_BINARY_DIR "/quorvex --headless --script ";
    std::string shot = script("shot.txt", "menu Run\nframes 2\nscreenshot main " + disk + "/keep.png\n");
    std::string run = script("run.txt", "menu Run\nframes 20\n");
    std::string inside =
        "mount -t tmpfs -o size=256k tmpfs " + disk + " && printf picture > " + disk + "/keep.png && printf gif > " +
        disk + "/keep.gif && { dd if=/dev/zero of=" + disk + "/fill bs=4k 2>/dev/null; true; } && " + quorvex + shot +
        "; echo \"status $?\"; " + quorvex + run + " --record " + disk + "/keep.gif; echo \"status $?\"; " +
        "echo \"png [$(cat " + disk + "/keep.png)] gif [$(cat " + disk + "/keep.gif)]\"; ls -A " + disk;
    CommandOutcome outcome = RunCommand("unshare -m --propagation private sh -c '" + inside + "'");
    const std::string& out = outcome.output;
    EXPECT_NE(out.find("quorvex: " + shot + ":3: cannot write " + disk + "/keep.png: no space left on the device\nstatus 2"),
              std::string::npos) << out;
    EXPECT_NE(out.find("quorvex: cannot record to " + disk + "/keep.gif: no space left on the device\nstatus 2"),
              std::string::npos) << out;
    EXPECT_NE(out.find("png [picture] gif [gif]"), std::string::npos) << "an existing file was harmed\n" << out;
    EXPECT_NE(out.find("]\nfill\nkeep.gif\nkeep.png\n"), std::string::npos) << "something was left behind\n" << out;
}

}  // namespace
