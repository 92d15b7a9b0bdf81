// Every input that once made a fuzzer fail (fuzz/regressions/TARGET/) and every seed of
// its corpus (fuzz/corpus/TARGET/), replayed through the fuzzer's own entry function.
#include "fuzz/entries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Entry = std::string (*)(const uint8_t*, size_t);

// Keys are the folder names under fuzz/corpus and fuzz/regressions. A new target needs its entry
// here and a TEST of its own below: EveryFolderNamesATarget only looks the name up and replays
// nothing.
const std::map<std::string, Entry> kTargets = {
    {"user_actions", fuzz::RunUserActions},
    {"script_parser", fuzz::ParseScriptBytes},
    {"help_file", fuzz::ParseHelpBytes},
};

// Binary mode hands the entry the file's bytes unchanged; a file that cannot be opened gives an
// empty vector.
std::vector<uint8_t> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replays every file of fuzz/FOLDER/TARGET; returns how many there were.
int Replay(const std::string& folder, const std::string& target) {
    fs::path dir = fs::path(ZELPH_SOURCE_DIR) / "fuzz" / folder / target;
    // A missing folder counts as no files: ReplayTarget fails on that for the corpus but ignores
    // the count for regressions.
    if (!fs::is_directory(dir)) return 0;
    int count = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(dir)) {
        std::vector<uint8_t> bytes = Bytes(file.path());
        // An empty string means the input passed; any other text is printed with the path, and the
        // remaining files still run.
        EXPECT_EQ(kTargets.at(target)(bytes.data(), bytes.size()), "") << file.path();
        ++count;
    }
    return count;
}

void ReplayTarget(const std::string& target) {
    EXPECT_GT(Replay("corpus", target), 0) << "the target has no seed corpus";
    Replay("regressions", target);
}

// Both folders must exist, as directory_iterator throws otherwise.
TEST(FuzzReplay, EveryFolderNamesATarget) {
    for (const char* folder : {"corpus", "regressions"})
        for (const fs::directory_entry& dir : fs::directory_iterator(fs::path(ZELPH_SOURCE_DIR) / "fuzz" / folder))
            EXPECT_TRUE(kTargets.count(dir.path().filename().string())) << dir.path() << " belongs to no target";
}

TEST(FuzzReplay, UserActions) { ReplayTarget("user_actions"); }
TEST(FuzzReplay, ScriptParser) { ReplayTarget("script_parser"); }
TEST(FuzzReplay, HelpFile) { ReplayTarget("help_file"); }

}  // namespace
