// The journal of a run (--journal FILE), replayed with --script, gives the same pictures
// frame for frame: sessions of menus, a dialog's scroll arrow held down, zoom and pan with
// buttons held, the zoom the player steers (the wheel, pinches, zoom requests), keys, a
// resized window, the desktop's own caption drags and double-clicks, a script's clock set
// while a timer waits, moves of a pointer that did not move, and Pause with Shift held but
// no Shift key. A known session's journal is exactly its lines. A session of 20,000 drags
// is replayed whole; a longer one's journal stops at the most a script may hold, and is
// still read. The journal is refused where it would overwrite the script or the recording.
#include "tests/support/run_command.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

class Journal : public ScratchFolder {
protected:
    Journal() : ScratchFolder("journal") {}
};

const std::string kQuorvex = std::string(ZELPH_BINARY_DIR) + "/quorvex --headless ";

struct Session {
    const char* name;
    const char* options;  // besides --headless
    const char* actions;  // the screenshot WINDOW FILE line follows them
    const char* window;   // what is compared
};

const Session kSessions[] = {
    {"menus and keys", "",
     "menu Run\nframes 12\nmenu Options/Original\nframes 4\nkey press alt+o\nframes 2\nkey press down\n"
     "key press enter\nframes 6\nkey press alt+d\nframes 3\nkey press escape\nframes 5\n",
     "main"},
    // The arrow held down repeats by the clock, which the journal writes down.
    {"a scroll arrow held in a dialog", "",
     "menu Run\nframes 5\nmenu Display\nframes 3\nmouse down left 213 39 in Display\nframes 150\n"
     "mouse up left 213 39 in Display\nframes 2\ndialog Display click IDC_DONE\nframes 8\n",
     "main"},
    {"zoom with the buttons held, and pan", "",
     "menu Run\nframes 10\nmouse down right 200 150\nframes 25\nmouse up right 200 150\nframes 3\n"
     "mouse down left 150 100\nframes 10\nmouse up left 150 100\nmouse down middle 200 150\nmouse move 240 170\n"
     "frames 6\nmouse move 280 200\nframes 6\nmouse up middle 280 200\nframes 10\n",
     "main"},
    // The main window has a menu: the journal writes the client size it was given.
    // The picture is taken while the player's zoom is still on its way: it shows the
    // frame its button went down at.
    {"the wheel, a pinch and the zoom requests", "",
     "menu Run\nframes 5\nmouse wheel 2 200 150\nframes 3\nmouse wheel -1 200 150\nframes 12\n"
     "mouse pinch 0 180 140\nand mouse pinch 1400 180 140\nframes 2\nmouse pinch 600 180 140\nframes 20\n"
     "zoom in\nframes 2\nzoom to 30\nframes 7\n",
     "main"},
    {"the wheel and a pinch on the desktop", "--desktop",
     "menu Run\nframes 5\ndesktop mouse move 300 200\ndesktop wheel 3 300 200\nframes 4\n"
     "desktop pinch 0 300 200\ndesktop pinch 700 300 200\nframes 3\ndesktop pinch 1800 300 200\nframes 9\n",
     "desktop"},
    // Down to a client a pixel high, then a pixel wide (its menu bar in a column).
    {"the main window resized", "",
     "menu Run\nframes 5\nresize 300 200\nframes 5\nresize 300 1\nframes 3\nresize 1 200\nframes 3\n"
     "resize 520 410\nframes 5\n",
     "main"},
    // The focus an accessibility action gives a control: the bar's arrows and the box's
    // space bar act on the control that has it.
    {"the focus given to a dialog's controls, and their keys", "",
     "menu Run\nframes 5\nmenu Display\nframes 3\ndialog Display focus IDC_ROW_SCROLL\nkey press up\nframes 4\n"
     "dialog Display focus IDC_PIN_TOP\nkey press space\nframes 4\n",
     "Display"},
    {"the desktop's caption drag, keys and the pause key", "--desktop",
     "menu Run\nframes 8\ndesktop drag 200 50 280 110\nframes 4\ndesktop mouse down right 300 200\nframes 15\n"
     "desktop mouse up right 300 200\ndesktop mouse move 790 590\ndesktop key down alt\ndesktop key down o\n"
     "desktop key up o\ndesktop key up alt\nframes 2\ndesktop key down escape\ndesktop key up escape\n"
     "frames 20\nkey press pause\nframes 5\n",
     "desktop"},
    // The journal leaves out the moves that did not move, and the clock where nothing but
    // moves came. Two clicks on the caption a second apart are two clicks; a tenth of a
    // second apart, a double-click, which maximises.
    {"moves that did not move, and clicks on the caption the clock tells apart", "--desktop",
     "menu Run\nframes 4\ndesktop mouse move 300 300\ndesktop mouse move 300 300\nframes 2\n"
     "desktop mouse move 300 300\nand desktop mouse move 310 300\nclock 1000\nframes 2\ndesktop click 150 50\n"
     "frames 3\nclock 2000\ndesktop mouse move 160 50\nframes 2\ndesktop click 150 50\nframes 3\nclock 2100\n"
     "desktop mouse move 150 60\nframes 2\ndesktop click 150 50\nframes 4\n",
     "desktop"},
    // A script's clock set on a later poll of a frame, while the held arrow's timer waits:
    // the arrow repeats in that frame, and in the replay's.
    {"a clock set on a later poll of a frame while a timer waits", "",
     "clock 1000\nmenu Run\nframes 5\nmenu Display\nframes 3\nmouse down left 213 39 in Display\nclock 1600\n"
     "frames 3\nmouse up left 213 39 in Display\nframes 2\ndialog Display click IDC_DONE\nframes 3\n",
     "main"},
    // The page's Step: Pause that comes with Shift held, though no Shift key went down.
    {"Pause, then Pause with Shift held and no Shift key, then Pause", "--desktop",
     "menu Run\nframes 5\ndesktop key down pause\ndesktop key up pause\nframes 3\nmodifiers shift\n"
     "desktop key down pause\nand desktop key up pause\nframes 3\nmodifiers none\ndesktop key down pause\n"
     "desktop key up pause\nframes 6\n",
     "desktop"},
};

std::string Tail(const std::string& text) { return text.substr(text.size() > 2000 ? text.size() - 2000 : 0); }

// The recordings show every frame the main window presented, the screenshots the last.
TEST_F(Journal, ReplayedItGivesTheSamePicturesFrameForFrameAsTheSessionThatWroteIt) {
    for (const Session& s : kSessions) {
        std::string shot = std::string("screenshot ") + s.window + " ";
        std::string session = write("session.txt", std::string(s.actions) + shot + path("session.png") + "\n");
        CommandOutcome wrote = RunCommand(kQuorvex + s.options + " --script " + session + " --journal " +
                                          path("journal.txt") + " --record " + path("session.gif"));
        ASSERT_EQ(wrote.status, 0) << s.name << "\n" << wrote.output;
        // The session's screenshot came just before the script closed the main window, at the
        // same frame: the replay takes its picture there.
        std::string journal = read("journal.txt");
        EXPECT_EQ(journal.find("screenshot"), std::string::npos) << s.name << ": pictures are no actions";
        std::string replay = std::regex_replace(journal, std::regex("\nclose\n$"), "\n" + shot + path("replay.png") + "\n");
        ASSERT_NE(replay, journal) << s.name << ": the journal does not end with the close\n" << journal;
        CommandOutcome replayed = RunCommand(kQuorvex + s.options + " --script " + write("replay.txt", replay) +
                                             " --record " + path("replay.gif"));
        ASSERT_EQ(replayed.status, 0) << s.name << "\n" << replayed.output;
        EXPECT_TRUE(read("session.png") == read("replay.png")) << s.name << ": the last pictures differ\n" << journal;
        EXPECT_TRUE(read("session.gif") == read("replay.gif")) << s.name << ": the frames differ\n" << journal;
    }
}

TEST_F(Journal, OfAReplayIsTheJournalAgain) {
    for (const Session& s : kSessions) {
        std::string session = write("session.txt", s.actions);
        std::string options = kQuorvex + s.options + " --script ";
        ASSERT_EQ(RunCommand(options + session + " --journal " + path("first.txt")).status, 0) << s.name;
        ASSERT_EQ(RunCommand(options + path("first.txt") + " --journal " + path("second.txt")).status, 0) << s.name;
        EXPECT_EQ(read("first.txt"), read("second.txt")) << s.name;
    }
}

// The journal's own lines for a known session, with its clock held by the script: the
// clock where a press or a waiting timer reads it and it moved (set on a later poll of a
// frame too), none for moves, though the clock moved before them; input that came
// together joined by "and"; the Escape that came three polls after the click which
// opened Display, in that frame ("polls 3"); the waits between as "frames N"; and the
// close that ends the run.
TEST_F(Journal, OfAKnownSessionIsExactlyItsLines) {
    std::string session = write("session.txt",
                                "clock 1000\nmenu Run\nframes 5\nmenu Display\npolls 3\nkey press escape\nframes 2\n"
                                "menu Display\nframes 3\nmouse down left 213 39 in Display\nclock 1600\nframes 3\n"
                                "mouse up left 213 39 in Display\nframes 2\ndialog Display click IDC_DONE\nframes 2\n"
                                "clock 2000\nmouse move 60 60\nmouse move 70 70\nframes 2\nkey press alt+o\nframes 2\n"
                                "key press escape\nframes 3\n");
    CommandOutcome wrote = RunCommand(kQuorvex + "--script " + session + " --journal " + path("journal.txt"));
    ASSERT_EQ(wrote.status, 0) << wrote.output;
    EXPECT_EQ(read("journal.txt"),
              "# Zelph journal: replay with quorvex --script FILE\n"
              "clock 1000\n"
              "mouse move 20 -10\nand mouse down left 20 -10\nand mouse up left 20 -10\n"
              "frames 5\n"
              "mouse move 71 -10\nand mouse down left 71 -10\nand mouse up left 71 -10\n"
              "polls 3\n"
              "key down escape\nand key up escape\n"
              "frames 2\n"
              "mouse move 71 -10\nand mouse down left 71 -10\nand mouse up left 71 -10\n"
              "frames 3\n"
              "mouse down left 213 39 in Display\n"
              "clock 1600\n"
              "frames 3\n"
              "mouse up left 213 39 in Display\n"
              "frames 2\n"
              "mouse move 182 296 in Display\nand mouse down left 182 296 in Display\nand mouse up left 182 296 in Display\n"
              "frames 2\n"
              "mouse move 60 60\n"
              "mouse move 70 70\n"
              "frames 2\n"
              "clock 2000\n"
              "key down alt\nand key down o\nand key up o\nand key up alt\n"
              "frames 2\n"
              "key down escape\nand key up escape\n"
              "frames 3\n"
              "close\n");
}

// The reader takes waits of up to a million frames; the journal splits a longer one.
TEST_F(Journal, WritesALongWaitAsWaitsTheReaderTakes) {
    std::string session = write("session.txt", "frames 1000000\nframes 1000000\nframes 7\nkey press escape\n");
    ASSERT_EQ(RunCommand(kQuorvex + "--script " + session + " --journal " + path("journal.txt")).status, 0);
    std::string journal = read("journal.txt");
    EXPECT_NE(journal.find("\nframes 1000000\nframes 1000000\nframes 7\n"), std::string::npos) << journal;
    CommandOutcome replayed = RunCommand(kQuorvex + "--script " + path("journal.txt"));
    EXPECT_EQ(replayed.status, 0) << replayed.output;
}

// 20,000 drags of the main window's caption, back and forth.
std::string Drags(int count) {
    std::string drags = "menu Run\nframes 5\n";
    for (int i = 0; i < count; ++i) drags += i % 2 ? "desktop drag 280 110 200 50\n" : "desktop drag 200 50 280 110\n";
    return drags;
}

TEST_F(Journal, OfALongSessionIsReplayedWhole) {
    std::string session = write("session.txt", Drags(20000) + "desktop drag 200 50 240 70\nframes 3\nscreenshot desktop " +
                                                   path("session.png") + "\n");
    CommandOutcome wrote = RunCommand(kQuorvex + "--desktop --script " + session + " --journal " + path("journal.txt"));
    ASSERT_EQ(wrote.status, 0) << wrote.output;
    EXPECT_EQ(wrote.output, "");
    std::string journal = read("journal.txt");
    EXPECT_LT(journal.size(), 4u << 20) << "the journal takes the drags compactly";
    std::string replay =
        std::regex_replace(journal, std::regex("\nclose\n$"), "\nscreenshot desktop " + path("replay.png") + "\n");
    CommandOutcome replayed = RunCommand(kQuorvex + "--desktop --script " + write("replay.txt", replay));
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_TRUE(read("session.png") == read("replay.png")) << "the replay ended elsewhere\n" << Tail(journal);
}

// What would pass the reader's limit stays out: the journal says so at its end and on
// the terminal, and replays the session up to there.
TEST_F(Journal, ThatReachesTheReadersLimitStopsThereAndIsStillRead) {
    std::string session = write("session.txt", Drags(100000));
    CommandOutcome wrote = RunCommand(kQuorvex + "--desktop --script " + session + " --journal " + path("journal.txt"));
    ASSERT_EQ(wrote.status, 0) << wrote.output;
    EXPECT_NE(wrote.output.find("quorvex: the journal " + path("journal.txt") + " stops where it reached 16 MiB"),
              std::string::npos)
        << wrote.output;
    std::string journal = read("journal.txt");
    EXPECT_LE(journal.size(), 16u << 20);
    EXPECT_TRUE(journal.ends_with("no more than a script may (16 MiB): it ends here.\n")) << Tail(journal);
    CommandOutcome replayed = RunCommand(kQuorvex + "--desktop --script " + path("journal.txt"));
    EXPECT_EQ(replayed.status, 0) << replayed.output;
}

// The journal's clock is the session's own time: it reads 0 when the journal opens and
// runs on with the real time until a script's "clock" line sets it. Standing still, it
// would keep held arrows from repeating and make any two clicks a double-click.
TEST_F(Journal, ItsClockRunsWithTheRealTimeOfTheSession) {
    // Two hundred frames of the running simulation take real time on any machine.
    std::string session =
        write("session.txt", "menu Run\nframes 200\nkey press alt+o\nframes 2\nkey press escape\nframes 2\n");
    CommandOutcome wrote = RunCommand(kQuorvex + "--script " + session + " --journal " + path("journal.txt"));
    ASSERT_EQ(wrote.status, 0) << wrote.output;
    std::string journal = read("journal.txt");
    size_t last = journal.rfind("\nclock ");
    ASSERT_NE(last, std::string::npos) << journal;
    EXPECT_GT(std::stoul(journal.substr(last + 7)), 0u) << "the clock stood still while the session ran\n" << journal;
}

// F12 only saves a picture: a replay of its journal must not save it again. The picture
// goes to the pictures folder, here the test's own (HOME with no user-dirs file).
TEST_F(Journal, LeavesOutF12AndKeepsTheOtherKeys) {
    std::string session = write("session.txt", "menu Run\nframes 3\nkey press f12\nframes 2\nkey press alt+o\n"
                                               "frames 2\nkey press escape\nframes 2\n");
    std::string home = "HOME=" + dir_.string() + " XDG_CONFIG_HOME=" + dir_.string() + " ";
    CommandOutcome wrote = RunCommand("cd " + dir_.string() + " && " + home + kQuorvex + "--script " + session +
                                      " --journal " + path("journal.txt"));
    ASSERT_EQ(wrote.status, 0) << wrote.output;
    bool saved = false;
    for (const auto& entry : fs::directory_iterator(dir_))
        saved = saved || entry.path().filename().string().starts_with("quorvex-");
    EXPECT_TRUE(saved) << "F12 reached the program and saved its picture";
    std::string journal = read("journal.txt");
    EXPECT_FALSE(std::regex_search(journal, std::regex("f12", std::regex::icase))) << journal;
    EXPECT_TRUE(std::regex_search(journal, std::regex("key down escape"))) << journal;
}

TEST_F(Journal, NamingTheScriptOrTheRecordingIsRefusedWithTheUsage) {
    std::string script = write("run.txt", "menu Run\nframes 2\n");
    fs::create_symlink(script, path("link.txt"));
    const std::string cases[] = {
        "--script " + script + " --journal " + script,
        "--script " + script + " --journal " + path("link.txt"),
        "--script " + script + " --record " + path("run.gif") + " --journal " + path("run.gif"),
    };
    for (const std::string& c : cases) {
        CommandOutcome outcome = RunCommand(kQuorvex + c);
        EXPECT_EQ(outcome.status, 2) << c << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find("the journal needs a file of its own"), std::string::npos) << outcome.output;
        EXPECT_NE(outcome.output.find("Usage: quorvex"), std::string::npos) << outcome.output;
    }
    EXPECT_EQ(read("run.txt"), "menu Run\nframes 2\n");
    EXPECT_FALSE(fs::exists(path("run.gif")));
}

TEST_F(Journal, IsWrittenOnlyWholeAndNeverWhereItCannotBe) {
    std::string script = write("run.txt", "menu Run\nframes 2\nscreenshot main /nonexistent/dir/x.png\n");
    write("kept.txt", "the user's own file");
    // A journal that cannot be written (past the file-size limit) leaves the file that was there.
    CommandOutcome failed = RunCommand("ulimit -f 0; " + kQuorvex + "--script " + script + " --journal " + path("kept.txt"));
    EXPECT_EQ(failed.status, 2) << failed.output;
    EXPECT_NE(failed.output.find("cannot write the journal " + path("kept.txt") +
                                 ": the file would be larger than the system allows"),
              std::string::npos)
        << failed.output;
    EXPECT_EQ(read("kept.txt"), "the user's own file");
    CommandOutcome nowhere = RunCommand(kQuorvex + "--script " + script + " --journal /nonexistent/dir/j.txt");
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_NE(nowhere.output.find("quorvex: cannot write the journal /nonexistent/dir/j.txt"), std::string::npos)
        << nowhere.output;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

}  // namespace
