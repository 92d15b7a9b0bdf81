#include "platform/kernel/quoted_text.h"

#include <cstdint>

namespace kernel {
namespace {

// The length of the well-formed UTF-8 sequence at `at` (the shortest form, no surrogate,
// nothing above U+10FFFF), 0 when there is none; its code point in `code`.
size_t Utf8Length(std::string_view text, size_t at, uint32_t& code) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    if (length == 0 || at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
    code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    return length;
}

// Characters a terminal acts on rather than shows: the C1 controls, the line and
// paragraph separators, and the marks that reorder text.
bool ActsOnTerminal(uint32_t code) {
    return code <= 0x9F || (code >= 0x200E && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

void AppendByte(std::string& out, unsigned char c) {
    static const char hex[] = "0123456789abcdef";
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 15];
}

}  // namespace

std::string Escaped(std::string_view text, size_t limit) {
    std::string out;
    size_t at = 0;
    for (size_t shown = 0; at < text.size() && shown < limit; ++shown) {
        unsigned char c = static_cast<unsigned char>(text[at]);
        uint32_t code = 0;
        size_t length = c >= 0x80 ? Utf8Length(text, at, code) : 1;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == '\t') {
            out += "\\t";
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else if (c >= 0x80 && length > 0 && !ActsOnTerminal(code)) {
            out.append(text.substr(at, length));
        } else {
            if (length == 0) length = 1;
            for (size_t i = 0; i < length; ++i) AppendByte(out, static_cast<unsigned char>(text[at + i]));
        }
        at += length;
    }
    if (at < text.size()) out += "...";
    return out;
}

std::string Quoted(std::string_view text, size_t limit) { return '"' + Escaped(text, limit) + '"'; }

}  // namespace kernel
