#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rqm47 {

// The characters of a UTF-8 text, each as the bytes that spell it. Invalid bytes stand alone.
std::vector<std::string_view> SplitCharacters(std::string_view text);

// The first character of a UTF-8 text (empty for an empty text).
std::string_view FirstCharacter(std::string_view text);

// The radio's single-byte code page (names and messages): ASCII, the Windows Western range
// 0x80-0x9F and Latin-1 above; positions the Western range leaves undefined stand for the
// control character of the same value. Every byte has a character, so decoding cannot fail.
std::string SingleByteToUtf8(std::string_view bytes);

// The code of each character of a UTF-8 text, or nothing when a character is malformed or has
// no single-byte code.
std::optional<std::string> Utf8ToSingleByte(std::string_view text);

// The value of a hexadecimal digit (either case), or nothing.
constexpr std::optional<int> HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return std::nullopt;
}

}  // namespace rqm47
