#pragma once

#include <optional>
#include <string_view>

namespace rqm47 {

// The kinds of in-place cell editor a grid offers: none (the cell is not edited), a text box,
// a list whose text can also be typed (the tone lists), or a list of fixed choices.
enum class CellEditor { kNone, kText, kEditableList, kList };

// What an in-place editor holds when a character is typed into it.
struct EditorText {
    std::string_view text;  // UTF-8
    bool hasSelection = false;
};

// A key rule: the character that `typed` puts into the editor (the same one, or its capital),
// or nothing when the editor refuses it. Rules see only typed characters; Backspace, Enter and
// Esc are the editor's business.
using KeyRule = std::optional<char32_t> (*)(const EditorText& editor, char32_t typed);

// Channel frequencies: digits, "." and ",", at most 9 characters unless a selection is typed
// over.
std::optional<char32_t> FrequencyKey(const EditorText& editor, char32_t typed);

// Channel names: character codes 32 to 122, at most 7 characters; a character typed over a
// selection replaces it, so a full name can be typed over.
std::optional<char32_t> ChannelNameKey(const EditorText& editor, char32_t typed);

// Tone lists (the grid's Decode and Encode, the VFO's tones): digits and "." for a CTCSS value;
// a DCS code ("D023N") is chosen from the list and only edited: its digits up to three, and
// "I" or "N" (either case, stored as the capital) right after them. "D" itself is refused.
std::optional<char32_t> ToneKey(const EditorText& editor, char32_t typed);

// DTMF code memories: 0-9, A-D, "*" and "#" (a-d become capitals), at most 5 characters unless
// a selection is typed over.
std::optional<char32_t> DtmfCodeKey(const EditorText& editor, char32_t typed);

// One byte in hexadecimal: 0-9 and A-F (a-f become capitals), at most 2 characters unless a
// selection is typed over.
std::optional<char32_t> HexByteKey(const EditorText& editor, char32_t typed);

// Decimal numbers: the digits 0-9 only.
std::optional<char32_t> DigitKey(const EditorText& editor, char32_t typed);

// Whether a key pressed on the channel grid starts a frequency edit: a digit or ".".
bool StartsFrequencyEdit(char32_t typed);

}  // namespace rqm47
