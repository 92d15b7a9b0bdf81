// Text from outside the program (a script line, a file path, an option value, a name from
// a script or a help file) as a message shows it: escaped and cut, so that nothing of it
// reaches a terminal raw. Every message that echoes such text goes through here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kernel {

// How many characters of a name or a line a message shows; paths may be longer.
inline constexpr size_t kQuotedLength = 80;
inline constexpr size_t kQuotedPathLength = 256;

// At most `limit` characters of the text, then "..." when there was more. Printable ASCII
// and well-formed UTF-8 of printable characters stay as they are; '"' and '\' get a
// backslash, tab is \t, and every other byte (controls, DEL, C1 controls, characters that
// reorder or break lines, bytes that are not well-formed UTF-8) is \xNN, byte by byte.
std::string Escaped(std::string_view text, size_t limit = kQuotedLength);

// The same in double quotes: "text", or "text..." when it was cut.
std::string Quoted(std::string_view text, size_t limit = kQuotedLength);

}  // namespace kernel
