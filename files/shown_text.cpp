/*
 * Escapes text for display by walking it one UTF-8 character at a time. Valid printable characters
 * are copied byte for byte. Control code points, and bytes that begin no valid character, are
 * written as \xHH.
 */
#include "files/shown_text.h"

#include <cstdint>

namespace rqm47 {
namespace {

// Only the low eight bits are written; every code point passed here is at most 0x9F.
void AppendEscaped(std::string& out, unsigned value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[(value >> 4) & 0xF];
    out += kHex[value & 0xF];
}

bool IsControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

}  // namespace

std::size_t Utf8CharacterLength(std::string_view text, char32_t& codePoint) {
    const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // Leads 0xC0 and 0xC1 could only encode overlong forms, and leads from 0xF5 up only code
    // points past U+10FFFF, so they fall to the invalid case.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    // The minimum rejects overlong forms such as E0 80 80 for U+0000.
    if (codePoint < minimum || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

std::string ShownText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t codePoint = 0;
        const std::size_t length = Utf8CharacterLength(text, codePoint);
        // Only the one bad byte is escaped, and decoding resumes at the next byte: C3 41 gives
        // "\xC3A".
        if (length == 0) {
            AppendEscaped(out, static_cast<std::uint8_t>(text.front()));
            text.remove_prefix(1);
        } else if (IsControl(codePoint)) {
            // The code point is escaped, not its bytes: C2 85 gives "\x85".
            AppendEscaped(out, static_cast<unsigned>(codePoint));
            text.remove_prefix(length);
        } else {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return out;
}

}  // namespace rqm47
