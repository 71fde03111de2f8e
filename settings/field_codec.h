#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/radio_image.h"
#include "settings/image_field.h"

namespace rqm47 {

// Whether `value` is one the field can hold: a list position, a text of the field's characters
// and length, a BCD or word value within its limits.
bool IsLegalValue(const ImageField& field, const FieldValue& value);

FieldValue DefaultValue(const ImageField& field);
std::vector<FieldValue> DefaultValues(const FieldSet& set);

// Reads the field from the image. A stored value that is not legal (a list value past the last
// entry, a BCD nibble above 9 or a number outside the limits, fewer digits than the minimum,
// a word above its limit) gives the field's default. Texts skip 0xFF positions; digits skip
// bytes above the highest digit.
FieldValue DecodeField(const RadioImage& image, const ImageField& field);
std::vector<FieldValue> DecodeFields(const RadioImage& image, const FieldSet& set);

// Writes `value` into the field's own bits and bytes; nothing else changes. A read-only field
// is never written. Returns false and writes nothing when the value is not legal.
bool EncodeField(RadioImage& image, const ImageField& field, const FieldValue& value);

// Writes every field of the set from `values` (one per field, in the set's order). Returns false
// when the counts differ or a value is not legal; the fields before it have then been written.
bool EncodeFields(RadioImage& image, const FieldSet& set, std::span<const FieldValue> values);

// The values of a whole area: its own decoding where it has one, else DecodeFields.
std::vector<FieldValue> DecodeArea(const RadioImage& image, const FieldSet& set);

// Writes `changes` as the area's dialog writes them on Close: through the area's own encoding
// where it has one, else EncodeField for each; nothing else changes. Returns false, with the
// image as it was, when a change names a position outside the set or a field twice, or a field
// that is not editable (read-only or kept), or holds a value that is not legal.
bool ApplyChanges(RadioImage& image, const FieldSet& set, std::span<const FieldChange> changes);

// The bits a field occupies, byte by byte (a check or list: one byte; the others: `length`
// whole bytes), in each of its records.
struct FieldByte {
    int record;
    int byte;
    std::uint8_t mask;
};
std::vector<FieldByte> FieldBytes(const ImageField& field);

std::string_view CaptionText(const Caption& caption, int languageIndex);

// A list's entries: how many, and each one's text in a language (0 English, 1 Chinese).
int EntryCount(const ImageField& field);
std::string EntryText(const ImageField& field, int position, int languageIndex);
std::vector<std::string> EntryTexts(const ImageField& field, int languageIndex);

// The value as the command line writes it: "on"/"off" for a check, the list entry (in the
// language), texts and digits as they are, BCD numbers with the field's decimals ("" when
// empty), words in decimal.
std::string ValueText(const ImageField& field, const FieldValue& value, int languageIndex = 0);

// The value a text gives, as the command line reads it: "on"/"off" for a check, a list entry's
// text in either language (letter case ignored), a text of the field's characters and length,
// digits ("a"-"d" made upper case), a number with at most the field's decimals ("" for an empty
// BCD field). Nothing when the text is no legal value of the field.
std::optional<FieldValue> ParseValue(const ImageField& field, std::string_view text);

// A value read from a typed text, and whether the number lay outside the field's limits and
// took the nearer one (fields that snap typed numbers; the caller tells the user).
struct TypedValue {
    FieldValue value;
    bool clamped = false;
};

// The value a text gives as its editor or the command line reads it: ParseValue, except that a
// field that snaps typed numbers rounds any number ('.' as the decimal point) to its step and
// clamps it into its limits.
std::optional<TypedValue> ParseTypedValue(const ImageField& field, std::string_view text);

// The characters of `text` that a text or digits field can hold, in order ("a"-"d" made upper
// case for DTMF digits), cut to the field's length: what its box keeps of typed or pasted text.
std::string KeepFieldCharacters(const ImageField& field, std::string_view text);

// What ParseValue accepts, in a few English words for the command line's messages
// ("on or off", "OFF, 1-10", "up to 7 characters, codes 32-122").
std::string AcceptedValues(const ImageField& field);

// The same three for a field of `set`, through the area's own texts where its codec has them.
std::string AreaValueText(const FieldSet& set, const ImageField& field, const FieldValue& value);
std::optional<TypedValue> ParseAreaValue(const FieldSet& set, const ImageField& field,
                                         std::string_view text);
std::string AreaAcceptedValues(const FieldSet& set, const ImageField& field);

}  // namespace rqm47
