// Where F12's pictures go: the folder the user's xdg settings name, else ~/Pictures,
// else the current directory; an answer of xdg-user-dir that is no folder, or is the home
// folder itself (a folder not set), is passed over.
#include "platform/host/pictures_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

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
        {nullptr, false, true, fs::path()},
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

}  // namespace
