/*
 * Converts between UTF-8 text and the radio's single-byte code page, and splits UTF-8 into
 * characters. CharacterLength judges one character from its lead byte, and SplitCharacters and
 * FirstCharacter step by it. Utf8ToSingleByte decodes each piece and maps it back through the same
 * 32-entry table that SingleByteToUtf8 uses for bytes 0x80-0x9F.
 */
#include "model/text_util.h"

#include <cstdint>

namespace rqm47 {
namespace {

std::size_t CharacterLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
    } else if (lead >= 0xE0) {
        // Lead bytes 0xF8-0xFF start no valid sequence and stand alone.
        length = lead < 0xF0 ? 3 : 1;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    // A sequence cut short by the end of the text, or holding a byte that is not 10xxxxxx, counts
    // as one lone byte, so splitting always advances.
    if (pos + length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

constexpr char16_t kHighCodePage[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t ByteToCodePoint(std::uint8_t b) {
    // Bytes outside 0x80-0x9F are their own code point.
    return b >= 0x80 && b < 0xA0 ? kHighCodePage[b - 0x80] : b;
}

int CodePointToByte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    // A code point in 0x80-0x9F or above 0xFF maps to a byte only if it appears in the table.
    for (int i = 0; i < 32; ++i) {
        if (kHighCodePage[i] == c) {
            return 0x80 + i;
        }
    }
    return -1;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point of one UTF-8 character, or nothing when it is not well formed.
std::optional<char32_t> DecodeUtf8Character(std::string_view ch) {
    const auto b = [&ch](std::size_t i) { return static_cast<unsigned char>(ch[i]); };
    switch (ch.size()) {
        case 1:
            // A lone byte of 0x80 or more is one that SplitCharacters left standing alone, so it
            // is malformed.
            return b(0) < 0x80 ? std::optional<char32_t>(b(0)) : std::nullopt;
        case 2:
            return static_cast<char32_t>(((b(0) & 0x1F) << 6) | (b(1) & 0x3F));
        case 3:
            return static_cast<char32_t>(((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) |
                                         (b(2) & 0x3F));
        case 4:
            return static_cast<char32_t>(((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) |
                                         ((b(2) & 0x3F) << 6) | (b(3) & 0x3F));
        default:
            return std::nullopt;
    }
}

}  // namespace

std::vector<std::string_view> SplitCharacters(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = CharacterLength(text, pos);
        characters.push_back(text.substr(pos, length));
        pos += length;
    }
    return characters;
}

std::string_view FirstCharacter(std::string_view text) {
    return text.empty() ? text : text.substr(0, CharacterLength(text, 0));
}

std::string SingleByteToUtf8(std::string_view bytes) {
    std::string text;
    for (const char b : bytes) {
        AppendUtf8(text, ByteToCodePoint(static_cast<std::uint8_t>(b)));
    }
    return text;
}

std::optional<std::string> Utf8ToSingleByte(std::string_view text) {
    std::string bytes;
    for (const std::string_view ch : SplitCharacters(text)) {
        const auto c = DecodeUtf8Character(ch);
        // Example: "é" is C3 A9, which decodes to U+00E9 and maps to byte 0xE9. A single
        // unmappable character rejects the whole text.
        const int code = c ? CodePointToByte(*c) : -1;
        if (code < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(code);
    }
    return bytes;
}

}  // namespace rqm47
