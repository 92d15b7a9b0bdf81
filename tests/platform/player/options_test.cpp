/*
 * Runs argument lists through host::ParseOptions and checks either the options that come back or
 * the text left in the error string. Parse builds the argument vector for the first two tests,
 * while the last one searches the text of host::Usage directly. The tests share no state, so they
 * can run in any order.
 */
#include "platform/player/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes the vector by value because the program name is put in front of it, where argv[0] belongs;
// the options under test then start at index 1.
std::optional<host::Options> Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "quorvex");
    return host::ParseOptions(int(args.size()), args.data(), error);
}

TEST(Options, AcceptsEveryOptionInBothForms) {
    std::string error;
    auto o = Parse({"--headless", "--script", "a.txt", "--record=b.gif", "--no-vsync", "--scale", "2",
                    "--palette=256,240", "--present", "surface", "--verbose"},
                   error);
    // An empty result has to stop the test here, since the lines below dereference o.
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->script, "a.txt");
    EXPECT_EQ(o->record, "b.gif");
    EXPECT_FALSE(o->vsync);
    EXPECT_EQ(o->scale, 2);
    // The value 256,240 is split at its comma: 256 is the size and 240 the reserved part.
    EXPECT_EQ(*o->paletteSize, 256);
    EXPECT_EQ(*o->paletteReserved, 240);
    EXPECT_EQ(o->present, "surface");
    EXPECT_TRUE(o->verbose);
}

TEST(Options, RefusesBadInputWithAReason) {
    struct Case {
        std::vector<const char*> args;
        const char* expected;
    } cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--script"}, "--script needs FILE"},
        {{"--scale", "0"}, "bad value \"0\" for --scale (expected a whole number from 1 to 8)"},
        {{"--scale", "two"}, "bad value \"two\" for --scale (expected a whole number from 1 to 8)"},
        {{"--scale=9"}, "bad value \"9\" for --scale (expected a whole number from 1 to 8)"},
        {{"--palette", "256"}, "bad value \"256\" for --palette"},
        {{"--palette", "16,20"}, "bad value \"16,20\" for --palette"},
        {{"--headless"}, "--headless needs --script FILE"},
        {{"--desktop", "--script", "a.txt"}, "--desktop goes with --headless"},
        {{"--present", "vulkan"}, "bad value \"vulkan\" for --present (expected gl or surface)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error));
        // Looking for a part of the message lets the --palette rows leave out whatever follows the
        // option name.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(Options, UsageListsEveryOption) {
    std::string usage = host::Usage();
    for (const char* name : {"--help", "--version", "--headless", "--desktop", "--script", "--record", "--no-vsync",
                             "--scale", "--present", "--verbose", "--palette", "F12", "Pause", "keeps the size"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

}  // namespace
