#include "model/key_rules.h"

#include <cstddef>

namespace rqm47 {
namespace {

constexpr std::size_t kFrequencyMaxLength = 9;
constexpr std::size_t kNameMaxLength = 7;
constexpr std::size_t kDtmfCodeMaxLength = 5;
constexpr std::size_t kHexByteLength = 2;
constexpr std::size_t kDcsDigitsEnd = 4;  // "D" and three digits

// Characters of a UTF-8 text: every byte that does not continue a character starts one.
std::size_t Length(std::string_view text) {
    std::size_t length = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++length;
        }
    }
    return length;
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

char32_t Capital(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

// Whether one more character fits, where typing over a selection always fits.
bool Fits(const EditorText& editor, std::size_t maxLength) {
    return editor.hasSelection || Length(editor.text) < maxLength;
}

}  // namespace

std::optional<char32_t> FrequencyKey(const EditorText& editor, char32_t typed) {
    const bool allowed = IsDigit(typed) || typed == U'.' || typed == U',';
    return allowed && Fits(editor, kFrequencyMaxLength) ? std::optional(typed) : std::nullopt;
}

std::optional<char32_t> ChannelNameKey(const EditorText& editor, char32_t typed) {
    const bool allowed = typed >= 32 && typed <= 122;
    // Typing over a selection replaces it, so the name grows by no more than the character.
    const bool room = editor.hasSelection || Length(editor.text) < kNameMaxLength;
    return allowed && room ? std::optional(typed) : std::nullopt;
}

std::optional<char32_t> ToneKey(const EditorText& editor, char32_t typed) {
    const bool code = editor.text.starts_with('D');
    const std::size_t length = Length(editor.text);
    if (IsDigit(typed)) {
        return code && length >= kDcsDigitsEnd ? std::nullopt : std::optional(typed);
    }
    if (typed == U'.') {
        return code ? std::nullopt : std::optional(typed);
    }
    const char32_t capital = Capital(typed);
    if ((capital == U'I' || capital == U'N') && code && length == kDcsDigitsEnd) {
        return capital;  // a small n would read as inverted
    }
    return std::nullopt;
}

std::optional<char32_t> DtmfCodeKey(const EditorText& editor, char32_t typed) {
    const char32_t capital = Capital(typed);
    const bool allowed = IsDigit(capital) || (capital >= U'A' && capital <= U'D') ||
                         capital == U'*' || capital == U'#';
    return allowed && Fits(editor, kDtmfCodeMaxLength) ? std::optional(capital) : std::nullopt;
}

std::optional<char32_t> HexByteKey(const EditorText& editor, char32_t typed) {
    const char32_t capital = Capital(typed);
    const bool allowed = IsDigit(capital) || (capital >= U'A' && capital <= U'F');
    return allowed && Fits(editor, kHexByteLength) ? std::optional(capital) : std::nullopt;
}

std::optional<char32_t> DigitKey(const EditorText&, char32_t typed) {
    return IsDigit(typed) ? std::optional(typed) : std::nullopt;
}

bool StartsFrequencyEdit(char32_t typed) {
    return IsDigit(typed) || typed == U'.';
}

}  // namespace rqm47
