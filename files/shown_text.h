#pragma once

#include <string>
#include <string_view>

namespace rqm47 {

// `text` as a terminal or a listing should show it: printable UTF-8 characters as they stand;
// control characters (U+0000-U+001F, U+007F-U+009F) and bytes that are not part of a valid
// UTF-8 character as \xHH (upper-case hex, the byte or the code point). One line of text stays
// one line, and nothing in it reaches a terminal as a command.
std::string ShownText(std::string_view text);

}  // namespace rqm47
