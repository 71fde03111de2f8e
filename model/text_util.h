#pragma once

#include <string_view>
#include <vector>

namespace rqm47 {

// The characters of a UTF-8 text, each as the bytes that spell it. Invalid bytes stand alone.
std::vector<std::string_view> SplitCharacters(std::string_view text);

// The first character of a UTF-8 text (empty for an empty text).
std::string_view FirstCharacter(std::string_view text);

}  // namespace rqm47
