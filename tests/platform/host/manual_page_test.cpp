// The manual page tells of every option the program takes: each is in the synopsis and
// has its own entry under OPTIONS.
#include "platform/player/options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace {

// The text of a section of the page: from its .SH line to the next.
std::string Section(const std::string& page, const std::string& name) {
    size_t start = page.find(".SH " + name + "\n");
    if (start == std::string::npos) return "";
    size_t end = page.find("\n.SH ", start + 1);
    return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(ManualPage, ListsEveryOptionInTheSynopsisAndUnderOptions) {
    std::ifstream in(ZELPH_SOURCE_DIR "/resources/desktop/quorvex.1");
    ASSERT_TRUE(in) << "no manual page";
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string synopsis = Section(page, "SYNOPSIS"), options = Section(page, "OPTIONS");
    ASSERT_FALSE(synopsis.empty());
    ASSERT_FALSE(options.empty());
    const std::string usage = host::Usage();
    const std::regex option("\n  (--[a-z-]+)");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    ASSERT_GE(names.size(), 10u) << usage;
    for (const std::string& name : names) {
        std::string roff = std::regex_replace(name, std::regex("-"), "\\-");
        EXPECT_NE(synopsis.find(roff), std::string::npos) << name << " is not in the synopsis";
        EXPECT_TRUE(options.find(".TP\n.B " + roff + "\n") != std::string::npos ||
                    options.find(".TP\n.BI " + roff + " ") != std::string::npos ||
                    options.find(".TP\n.BR " + roff + " ") != std::string::npos)
            << name << " has no entry under OPTIONS";
    }
}

}  // namespace
