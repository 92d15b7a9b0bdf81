// Where F12's pictures go: the folder the user's xdg settings name, else ~/Pictures,
// else the current directory (whole from the root, for the messages that name it); an answer of xdg-user-dir that is no folder, is the home
// folder itself (a folder not set), or is not known to be whole, is passed over.
#include "platform/player/pictures_folder.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(PicturesFolder, FollowsTheUsersSettingsThenTheHomeFolder) {
    if (std::system("command -v xdg-user-dir >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdg-user-dir is not installed (Debian package xdg-user-dirs)";
    fs::path home = fs::temp_directory_path() / ("zelph-pictures-" + std::to_string(getpid()));
    struct Case {
        const char* settings;  // the line of user-dirs.dirs, null for no file
        bool pictures;         // ~/Pictures exists
        bool path;             // xdg-user-dir can be found
        fs::path expected;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Shots\"", true, true, home / "Shots"},
        {"XDG_PICTURES_DIR=\"$HOME/Missing\"", true, true, home / "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/\"", true, true, home / "Pictures"},
        {"XDG_PICTURES_DIR=\"relative/Shots\"", true, true, home / "Pictures"},
        {nullptr, true, true, home / "Pictures"},
        {nullptr, false, true, fs::current_path()},
        {"XDG_PICTURES_DIR=\"$HOME/Shots\"", true, false, home / "Pictures"},
    };
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings ? c.settings : "no settings");
        fs::remove_all(home);
        fs::create_directories(home / "config");
        fs::create_directories(home / "Shots");
        fs::create_directories(home / "relative/Shots");
        if (c.pictures) fs::create_directories(home / "Pictures");
        if (c.settings) std::ofstream(home / "config/user-dirs.dirs") << c.settings << "\n";
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        setenv("PATH", c.path ? path.c_str() : "/nonexistent", 1);
        EXPECT_EQ(host::PicturesFolder(), c.expected);
    }
    setenv("PATH", path.c_str(), 1);
    fs::remove_all(home);
}

// F12 in a run of the program, with a stand-in for xdg-user-dir first on PATH. Its answer
// counts only once it is whole: its output closed and its exit 0.
TEST(PicturesFolder, F12TakesTheAnswerOfXdgUserDirOnlyWhenItIsWhole) {
    fs::path home = fs::path(ZELPH_BINARY_DIR) / ("pictures-f12-" + std::to_string(getpid()));
    struct Case {
        const char* tool;    // the stand-in, a shell script
        int status;          // the run's exit status
        const char* folder;  // where the picture goes, in the home folder
    } cases[] = {
        {"echo \"$HOME/Shots\"", 0, "Shots"},
        // It ends, but a child of its own keeps its output open: more could come, so what
        // came is passed over once F12 has waited its ten seconds.
        {"printf %s \"$HOME/Shots\"\nsleep 600 &\necho $! >\"$HOME/holder\"", 0, "Pictures"},
        // A signal that ends the run (here SIGTERM, as `kill` sends) interrupts F12's wait
        // for the answer: it waits on, and takes the answer that comes after. The stand-in
        // signals once the program sleeps in that wait, and answers once it took the signal.
        {"until read -r _ _ state _ </proc/$PPID/stat && [ \"$state\" = S ]; do\n"
         "  [ -e /proc/$PPID ] || exit 1\n"
         "done\n"
         "kill -TERM $PPID\n"
         "while grep -q '^ShdPnd:.*[1-9a-f]' /proc/$PPID/status; do :; done\n"
         "echo \"$HOME/Shots\"",
         128 + SIGTERM, "Shots"},
        // The same signal, then no whole answer: the wait still ends at its ten seconds.
        {"until read -r _ _ state _ </proc/$PPID/stat && [ \"$state\" = S ]; do\n"
         "  [ -e /proc/$PPID ] || exit 1\n"
         "done\n"
         "kill -TERM $PPID\n"
         "sleep 600 &\n"
         "echo $! >\"$HOME/holder\"",
         128 + SIGTERM, "Pictures"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        fs::remove_all(home);
        for (const char* folder : {"bin", "config", "Shots", "Pictures"}) fs::create_directories(home / folder);
        std::ofstream(home / "bin/xdg-user-dir") << "#!/bin/sh\n" << c.tool << "\n";
        fs::permissions(home / "bin/xdg-user-dir", fs::perms::owner_all);
        std::ofstream(home / "run.txt") << "menu Run\nframes 3\nkey press f12\nframes 2\n";
        std::string h = home.string();
        CommandOutcome run = RunCommand("cd " + h + " && HOME=" + h + " XDG_CONFIG_HOME=" + h + "/config PATH=" + h +
                                        "/bin:\"$PATH\" " + ZELPH_BINARY_DIR + "/quorvex --headless --script run.txt");
        EXPECT_EQ(run.status, c.status) << run.output;
        if (std::ifstream holder(home / "holder"); holder) {
            pid_t pid = 0;
            if (holder >> pid && pid > 0) kill(pid, SIGKILL);
        }
        std::string saved;
        for (const auto& entry : fs::recursive_directory_iterator(home))
            if (entry.path().filename().string().starts_with("quorvex-"))
                saved += fs::relative(entry.path().parent_path(), home).string() + " ";
        EXPECT_EQ(saved, std::string(c.folder) + " ") << "the folders F12 saved into\n" << run.output;
    }
    fs::remove_all(home);
}

// A folder F12 may not write into is named whole in the message, the current directory
// too (before, a picture for the current directory was named without its folder). Root
// may write anywhere, so as root the run goes to the user nobody (setpriv).
TEST(PicturesFolder, F12IntoAFolderItMayNotWriteNamesTheFolder) {
    std::string as;
    if (geteuid() == 0) {
        if (!fs::exists("/usr/bin/setpriv") || RunCommand("id -u nobody").status != 0)
            GTEST_SKIP() << "running as root, whom a mode does not stop, without setpriv or the user nobody to run as";
        as = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
    }
    fs::path home = fs::temp_directory_path() / ("zelph-f12-folder-" + std::to_string(getpid()));
    for (bool pictures : {false, true}) {
        fs::remove_all(home);
        fs::create_directories(home / "here");
        std::ofstream(home / "run.txt") << "menu Run\nframes 3\nkey press f12\nframes 2\n";
        if (pictures) fs::create_directories(home / "Pictures");
        const fs::path folder = pictures ? home / "Pictures" : home / "here";
        fs::permissions(home, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        const std::string h = home.string();
        CommandOutcome run = RunCommand("cd " + h + "/here && " + as + "env HOME=" + h + " XDG_CONFIG_HOME=" + h +
                                        "/config PATH=/nonexistent " + ZELPH_BINARY_DIR +
                                        "/quorvex --headless --script ../run.txt");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("quorvex: cannot write " + folder.string() + "/quorvex-"), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(".png: Permission denied"), std::string::npos) << run.output;
        fs::permissions(folder, fs::perms::owner_all);
    }
    fs::remove_all(home);
}

}  // namespace
