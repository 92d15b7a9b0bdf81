// Outside text in messages: printable text stays, everything a terminal would act on or
// could not decode is escaped byte by byte, and long text is cut.
#include "platform/kernel/quoted_text.h"

#include <gtest/gtest.h>

namespace {

// Feeds Escaped plain text, control bytes, malformed UTF-8 and valid but invisible or reordering
// characters, and compares the result byte for byte. The second test covers the length limit and
// Quoted, which puts the escaped and cut text between quotes.
TEST(QuotedText, EscapesEveryByteATerminalWouldActOnOrCouldNotDecode) {
    struct Case {
        const char* what;
        // A std::string, so that a text can contain a NUL when its length is given. Some literals
        // below are split because a hex escape would swallow a following digit or letter such as 2
        // or b.
        std::string text, shown;
    } cases[] = {
        {"printable ASCII", "menu Run/x", "menu Run/x"},
        {"quote and backslash", "a\"b\\c", "a\\\"b\\\\c"},
        {"tab, escape, bell, DEL", "\t\x1b[2J\x07\x7f", "\\t\\x1b[2J\\x07\\x7f"},
        {"NUL", std::string("a\0b", 3), "a\\x00b"},
        {"two, three and four bytes", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"the last code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
        {"a lead byte above F4", "\xf5\x80\x80\x80", "\\xf5\\x80\\x80\\x80"},
        {"FF and FE", "\xff\xfe", "\\xff\\xfe"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"overlong C1 lead", "\xc1\x81", "\\xc1\\x81"},
        {"overlong three bytes", "\xe0\x80\x80", "\\xe0\\x80\\x80"},
        {"overlong four bytes", "\xf0\x80\x80\x80", "\\xf0\\x80\\x80\\x80"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"above U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"a sequence cut short", "a\xe2\x82", "a\\xe2\\x82"},
        {"a lone continuation byte", "\x80x", "\\x80x"},
        {"a lead byte before ASCII", "\xc3(", "\\xc3("},
        {"C1 control CSI", "\xc2\x9b" "2J", "\\xc2\\x9b" "2J"},
        {"right-to-left override", "a\xe2\x80\xae" "b", "a\\xe2\\x80\\xae" "b"},
        {"line separator", "\xe2\x80\xa8", "\\xe2\\x80\\xa8"},
        {"first strong isolate", "\xe2\x81\xa8", "\\xe2\\x81\\xa8"},
    };
    for (const Case& c : cases) EXPECT_EQ(kernel::Escaped(c.text), c.shown) << c.what;
}

TEST(QuotedText, CutsAfterTheLimitInCharacters) {
    EXPECT_EQ(kernel::Escaped(std::string(80, 'x')), std::string(80, 'x'));
    // The default limit is 80, and the dots come on top of it.
    EXPECT_EQ(kernel::Escaped(std::string(81, 'x')), std::string(80, 'x') + "...");
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "\xc3\xa9";
    // Each accent is two bytes but one character, so three of them stay whole.
    EXPECT_EQ(kernel::Escaped(accents, 3), "\xc3\xa9\xc3\xa9\xc3\xa9...");
    // An escaped byte counts once, although it is shown as four characters.
    EXPECT_EQ(kernel::Escaped(std::string(10, '\x1b'), 2), "\\x1b\\x1b...");
    // 80 characters and three dots, however long the input.
    EXPECT_EQ(kernel::Escaped(std::string(50'000'000, 'x')).size(), 83u);
    EXPECT_EQ(kernel::Quoted("a\x1b"), "\"a\\x1b\"");
    EXPECT_EQ(kernel::Quoted(std::string(100, 'x'), 4), "\"xxxx...\"");
}

}  // namespace
