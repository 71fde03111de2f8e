#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rqm47 {

// `text` as a terminal or a listing should show it: printable UTF-8 characters as they stand;
// control characters (U+0000-U+001F, U+007F-U+009F) and bytes that are not part of a valid
// UTF-8 character as \xHH (upper-case hex, the byte or the code point). One line of text stays
// one line, and nothing in it reaches a terminal as a command.
std::string ShownText(std::string_view text);

// The length in bytes of the valid UTF-8 character at the start of `text`, with its code point;
// 0 when the first byte does not start one (a stray byte, an overlong form, a surrogate, a code
// point beyond U+10FFFF or a sequence cut short). `text` must not be empty.
std::size_t Utf8CharacterLength(std::string_view text, char32_t& codePoint);

}  // namespace rqm47
