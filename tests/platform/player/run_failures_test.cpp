// Runs of the real executable that cannot go on: a write past the file-size limit
// (ulimit -f), memory that runs out while it records (ulimit -v), a script line whose
// window is not open. Each is said in the program's own words and ends with status 2;
// what ran is kept where it could be written whole, and no temporary file is left.
#include "tests/support/gif_frames.h"
#include "tests/support/run_command.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kQuorvex = std::string(ZELPH_BINARY_DIR) + "/quorvex --headless --script ";

class RunFailures : public ScratchFolder {
protected:
    RunFailures() : ScratchFolder("run-failures") {}
    // The files of the folder, scripts left out.
    std::vector<std::string> written() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (!entry.path().filename().string().ends_with(".txt") || entry.path().filename() == "journal.txt")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool wholeGif(const std::string& name) const {
        std::string error;
        return !giftest::ReadFrames(path(name), error).empty();
    }
};

// A write past the file-size limit fails with the system's reason instead of the signal
// that would kill the run (before, "File size limit exceeded", status 153, and the
// temporary file left behind). The shell's limit counts blocks of 512 bytes.
TEST_F(RunFailures, AWritePastTheFileSizeLimitIsSaidAndLeavesNothingBehind) {
    const std::string tour = std::string(ZELPH_SOURCE_DIR) + "/examples/tour.txt";
    const std::string shot = write("shot.txt", "menu Run\nframes 5\nscreenshot main " + path("shot.png") + "\n");
    struct Case {
        std::string command, says;
    } cases[] = {
        {"ulimit -f 20; " + kQuorvex + tour + " --record " + path("tour.gif"),
         "quorvex: cannot record to " + path("tour.gif") + ": the file would be larger than the system allows"},
        {"ulimit -f 0; " + kQuorvex + tour + " --journal " + path("journal.txt"),
         "quorvex: cannot write the journal " + path("journal.txt") + ": the file would be larger than the system allows"},
        {"ulimit -f 0; " + kQuorvex + shot,
         "quorvex: " + shot + ":3: cannot write " + path("shot.png") + ": the file would be larger than the system allows"},
    };
    for (const Case& c : cases) {
        CommandOutcome outcome = RunCommand(c.command);
        EXPECT_EQ(outcome.status, 2) << c.command << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << c.command << "\n" << outcome.output;
        EXPECT_EQ(written(), std::vector<std::string>{}) << c.command << ": a file was left behind";
    }
}

// A 100 x 100 mesh in Stereo recorded under limits of the address space from what the
// system needs to load the program up to what the run needs: at every limit the run
// either ends well or says that memory ran out, with status 2, a whole GIF or none, a
// whole journal or none, and no temporary file (before, an uncaught std::bad_alloc in the
// recorder aborted it, status 134, its temporary file left behind).
TEST_F(RunFailures, MemoryThatRunsOutWhileRecordingEndsTheRunCleanly) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no limit on it lets the program start";
#else
    std::string lines = "menu Display\ndialog Display click IDC_STEREO\n";
    for (int i = 0; i < 85; ++i)
        lines += "dialog Display scroll IDC_ROW_SCROLL lineup\ndialog Display scroll IDC_COL_SCROLL lineup\n";
    lines += "dialog Display click IDC_DONE\nmenu Run\nframes 100\n";
    const std::string script = write("mesh.txt", lines);
    bool recorderRanOut = false, succeeded = false;
    for (int megabytes = 16; megabytes <= 128 && !succeeded; ++megabytes) {
        SCOPED_TRACE(std::to_string(megabytes) + " MiB");
        fs::remove(path("mesh.gif"));
        fs::remove(path("journal.txt"));
        CommandOutcome outcome = RunCommand("ulimit -v " + std::to_string(megabytes * 1024) + "; exec " + kQuorvex +
                                            script + " --record " + path("mesh.gif") + " --journal " +
                                            path("journal.txt"));
        // Below what the system needs to load the program and its libraries.
        if (outcome.status == 127 && outcome.output.find("error while loading shared libraries") != std::string::npos)
            continue;
        succeeded = outcome.status == 0;
        if (!succeeded) {
            EXPECT_EQ(outcome.status, 2) << outcome.output;
            EXPECT_NE(outcome.output.find("not enough memory is left"), std::string::npos) << outcome.output;
            recorderRanOut |= outcome.output.find("quorvex: cannot record to " + path("mesh.gif") +
                                                  ": not enough memory is left") != std::string::npos;
        }
        for (const std::string& name : written()) {
            EXPECT_NE(name[0], '.') << "a temporary file was left behind";
            if (name == "mesh.gif") EXPECT_TRUE(wholeGif(name)) << "the GIF is not whole";
            if (name == "journal.txt") EXPECT_TRUE(read(name).starts_with("# Zelph journal")) << read(name);
        }
        if (succeeded) EXPECT_TRUE(wholeGif("mesh.gif"));
    }
    EXPECT_TRUE(succeeded) << "the run never had enough memory";
    EXPECT_TRUE(recorderRanOut) << "at no limit did the memory run out in the recording";
#endif
}

// A replay that fails on its third line keeps what ran: the recording of its frames and
// the journal of its actions, which replays to the same end (before, neither was kept).
TEST_F(RunFailures, AReplayThatFailsPartWayKeepsItsRecordingAndJournal) {
    const std::string script = write("fails.txt", "menu Run\nframes 20\nmouse move 5 5 in Nowhere\nframes 5\n");
    CommandOutcome outcome =
        RunCommand(kQuorvex + script + " --record " + path("run.gif") + " --journal " + path("journal.txt"));
    EXPECT_EQ(outcome.status, 2) << outcome.output;
    EXPECT_NE(outcome.output.find("quorvex: " + script + ":3: the window \"Nowhere\" is not open"), std::string::npos)
        << outcome.output;
    EXPECT_EQ(written(), (std::vector<std::string>{"journal.txt", "run.gif"}));
    std::string error;
    std::vector<giftest::Frame> frames = giftest::ReadFrames(path("run.gif"), error);
    EXPECT_GT(frames.size(), 10u) << error;
    const std::string journal = read("journal.txt");
    EXPECT_TRUE(journal.starts_with("# Zelph journal")) << journal;
    EXPECT_NE(journal.find("\nand mouse down left"), std::string::npos) << journal;
    // The journal replays what ran, and the replay ends as a script does.
    CommandOutcome replay = RunCommand(kQuorvex + path("journal.txt") + " --record " + path("replay.gif"));
    EXPECT_EQ(replay.status, 0) << replay.output;
    std::vector<giftest::Frame> replayed = giftest::ReadFrames(path("replay.gif"), error);
    ASSERT_GE(replayed.size(), frames.size()) << error;
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(replayed[i].picture.pixels, frames[i].picture.pixels) << "frame " << i;
}

}  // namespace
