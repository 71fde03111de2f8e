/*
 * Moves values between the bytes of a RadioImage and the FieldValue of each ImageField, switching
 * on the field kind. It also checks legality, renders values as text and parses typed text back
 * into values. DecodeField gives the field's default for anything it cannot read or that is
 * illegal. EncodeField refuses illegal values, and ApplyChanges checks every change first and
 * writes into a copy that replaces the image only when all writes succeed. The Area functions use
 * a FieldSet's codec hook where one is set and the generic function otherwise.
 */
#include "settings/field_codec.h"

#include <algorithm>

#include "model/catalogue.h"
#include "model/image_bytes.h"
#include "model/number_text.h"  // FormatFixed
#include "model/text_util.h"

namespace rqm47 {
namespace {

std::string_view InLanguage(const TextPair& pair, int languageIndex) {
    // Any index other than 0 selects Chinese, falling back to English when the Chinese text is
    // empty; {"OFF", "关"} with index 1 gives "关".
    return languageIndex == 0 || pair.chinese.empty() ? pair.english : pair.chinese;
}

char LowerAscii(char c) {
    // Only ASCII letters are folded, so the bytes of Chinese UTF-8 text must match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Folding keeps the length, so texts of different lengths can never match.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string NumberText(std::int64_t scaled, int decimals) {
    return FormatFixed(scaled, decimals, '.');
}

int PartCount(const ListPart& part) {
    // A part is either a list of texts or a run of numbers; a non-empty text list takes
    // precedence.
    return part.texts.empty() ? part.numbers.count : static_cast<int>(part.texts.size());
}

std::string PartEntry(const ListPart& part, int i, int languageIndex) {
    if (!part.texts.empty()) {
        return std::string(InLanguage(part.texts[static_cast<std::size_t>(i)], languageIndex));
    }
    const NumberRun& n = part.numbers;
    // Entry i of a run is first + step * i. For the DTMF times, Numbers(50, 10, 196), entry 3 is
    // 80 and entry 195 is 2000.
    return NumberText(n.first + static_cast<std::int64_t>(n.step) * i, n.decimals) +
           std::string(n.suffix);
}

// The codes of a text whose characters the field takes, or nothing.
std::optional<std::string> FieldBytesOfText(const ImageField& field, std::string_view text) {
    auto bytes = Utf8ToSingleByte(text);
    // The length limits count converted bytes, which is one per character.
    if (!bytes || bytes->size() > static_cast<std::size_t>(field.length) ||
        bytes->size() < static_cast<std::size_t>(field.minLength)) {
        return std::nullopt;
    }
    for (const char c : *bytes) {
        const int code = static_cast<std::uint8_t>(c);
        // Each code must lie in [firstCode, lastCode] and must not be kErased; the embedded
        // message allows 32-122.
        if (code < field.firstCode || code > field.lastCode || code == kErased) {
            return std::nullopt;
        }
    }
    return bytes;
}

// Digits in their stored form ("A"-"D" upper case), or nothing when a character is no digit of
// the field or the count is wrong.
std::optional<std::string> CanonicalDigits(const ImageField& field, std::string_view text) {
    // The count is taken on the raw text, one char per digit.
    if (text.size() > static_cast<std::size_t>(field.length) ||
        text.size() < static_cast<std::size_t>(field.minLength)) {
        return std::nullopt;
    }
    std::string digits;
    for (const char c : text) {
        const auto value = DtmfDigitValue(c);
        // lastCode caps the digit values, so a field with lastCode 9 takes only the digits that
        // AcceptedValues lists as 0-9.
        if (!value || *value > field.lastCode) {
            return std::nullopt;
        }
        // Each digit is rebuilt from its value, so every digit is stored in its single canonical
        // spelling.
        digits += DtmfDigitCharacter(*value);
    }
    return digits;
}

// A number of digits with at most `decimals` of them after a point (further zeros allowed),
// as a count of 10^-decimals; nothing for any other text.
std::optional<std::int64_t> ParseScaled(std::string_view text, int decimals) {
    std::int64_t value = 0;
    // Tracing "12.5" with 2 decimals: the value becomes 125 with one fraction digit, and the final
    // loop scales it once to 1250.
    int fractionDigits = -1;  // none while no point was seen
    bool anyDigit = false;
    for (const char c : text) {
        if (c == '.') {
            if (fractionDigits >= 0) {
                return std::nullopt;
            }
            fractionDigits = 0;
            continue;
        }
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        anyDigit = true;
        // Fraction digits beyond `decimals` must be zeros and are skipped: with 2 decimals "1.230"
        // gives 123, while "1.231" is refused.
        if (fractionDigits >= 0 && ++fractionDigits > decimals) {
            if (c != '0') {
                return std::nullopt;
            }
            continue;
        }
        value = value * 10 + (c - '0');
        if (value > 1'000'000'000'000'000) {
            return std::nullopt;
        }
    }
    // A text of only a point, or an empty text, spells no number.
    if (!anyDigit) {
        return std::nullopt;
    }
    // Missing decimals are filled with zeros, so "5" and "5." with 2 decimals both give 500.
    for (int i = std::max(fractionDigits, 0); i < decimals; ++i) {
        value *= 10;
    }
    return value;
}

std::string Range(std::int64_t first, std::int64_t last, int decimals) {
    // Equal limits print as one number; otherwise the form is "first-last".
    return first == last ? NumberText(first, decimals)
                         : NumberText(first, decimals) + "-" + NumberText(last, decimals);
}

}  // namespace

bool IsLegalValue(const ImageField& field, const FieldValue& value) {
    switch (field.kind) {
        case FieldKind::kCheck:
            return value.number == 0 || value.number == 1;
        case FieldKind::kList:
            // A list value is an index across all parts of the list, not within one part.
            return value.number >= 0 && value.number < EntryCount(field);
        case FieldKind::kText:
            return FieldBytesOfText(field, value.text).has_value();
        case FieldKind::kDigits: {
            const auto digits = CanonicalDigits(field, value.text);
            // The text must already be canonical: a digit that CanonicalDigits respells makes the
            // value illegal, though ParseExact accepts that text and respells it.
            return digits && *digits == value.text;
        }
        case FieldKind::kBcd:
            // kNoNumber is legal only on fields marked mayBeEmpty.
            return (field.mayBeEmpty && value.number == kNoNumber) ||
                   (value.number >= field.lowest && value.number <= field.highest);
        case FieldKind::kWord:
            return value.number >= field.lowest && value.number <= field.highest;
    }
    return false;
}

FieldValue DefaultValue(const ImageField& field) {
    return FieldValue{field.defaultNumber, std::string(field.defaultText)};
}

std::vector<FieldValue> DefaultValues(const FieldSet& set) {
    std::vector<FieldValue> values;
    values.reserve(set.fields.size());
    for (const ImageField& field : set.fields) {
        values.push_back(DefaultValue(field));
    }
    return values;
}

FieldValue DecodeField(const RadioImage& image, const ImageField& field) {
    // Starting from the defaults leaves the member that a kind does not use at its default.
    FieldValue value{field.defaultNumber, std::string(field.defaultText)};
    switch (field.kind) {
        case FieldKind::kCheck:
        case FieldKind::kList:
            value.number =
                ReadImageBits(image, field.record, field.byte, field.firstBit, field.bitCount);
            // Bit fields carry no text, so a default text is cleared.
            value.text.clear();
            break;
        case FieldKind::kText:
            value.text = ReadPaddedText(image, field.record, field.byte, field.length);
            break;
        case FieldKind::kDigits:
            value.text = ReadDtmfDigits(image, field.record, field.byte, field.length, field.lastCode);
            break;
        case FieldKind::kBcd:
            // A readable BCD number is kept. Bytes in which ReadPaddedBytes finds nothing read as
            // empty. Anything else is unreadable and gives the whole default.
            if (const auto number = ReadBcd(image, field.record, field.byte, field.length)) {
                value.number = *number;
            } else if (ReadPaddedBytes(image, field.record, field.byte, field.length).empty()) {
                value.number = kNoNumber;  // legal only where the field may be empty
            } else {
                return DefaultValue(field);
            }
            break;
        case FieldKind::kWord:
            value.number = field.length == 1 ? image.At(field.record, field.byte)
                                             : ReadWord(image, field.record, field.byte);
            break;
    }
    if (field.kind == FieldKind::kText) {
        // A stored text is shown as it stands; only a missing minimum falls back.
        return value.text.size() < static_cast<std::size_t>(field.minLength) ? DefaultValue(field)
                                                                               : value;
    }
    // An illegal value is replaced by the default, for example a list index past the last entry or
    // a BCD number beyond the limits.
    return IsLegalValue(field, value) ? value : DefaultValue(field);
}

std::vector<FieldValue> DecodeFields(const RadioImage& image, const FieldSet& set) {
    std::vector<FieldValue> values;
    values.reserve(set.fields.size());
    for (const ImageField& field : set.fields) {
        values.push_back(DecodeField(image, field));
    }
    return values;
}

bool EncodeField(RadioImage& image, const ImageField& field, const FieldValue& value) {
    if (field.access == FieldAccess::kReadOnly) {
        // Read-only fields, such as the embedded message, report success without writing, so
        // encoding a whole set does not fail on them.
        return true;
    }
    switch (field.kind) {
        case FieldKind::kCheck:
        case FieldKind::kList:
            if (!IsLegalValue(field, value)) {
                return false;
            }
            // Only the field's bits are written, leaving the other bits of a byte shared with
            // other fields.
            WriteImageBits(image, field.record, field.byte, field.firstBit, field.bitCount,
                           static_cast<int>(value.number));
            return true;
        case FieldKind::kText: {
            // Written as decoded: a stored text may hold codes that typing cannot give.
            const auto bytes = Utf8ToSingleByte(value.text);
            // Only the minimum length is checked here; the result of WritePaddedBytes decides
            // whether the text fits.
            return bytes && bytes->size() >= static_cast<std::size_t>(field.minLength) &&
                   WritePaddedBytes(image, field.record, field.byte, field.length, *bytes);
        }
        case FieldKind::kDigits:
            return IsLegalValue(field, value) &&
                   WriteDtmfDigits(image, field.record, field.byte, field.length, value.text,
                                   field.lastCode);
        case FieldKind::kBcd:
            if (!IsLegalValue(field, value)) {
                return false;
            }
            if (value.number == kNoNumber) {
                // An empty BCD value is stored by FillBytes over the field's full length.
                FillBytes(image, field.record, field.byte, field.length);
                return true;
            }
            return WriteBcd(image, field.record, field.byte, field.length, value.number);
        case FieldKind::kWord:
            if (!IsLegalValue(field, value)) {
                return false;
            }
            if (field.length == 1) {
                // IsLegalValue has already limited the number to lowest-highest before it is cast
                // to the stored width.
                image.Set(field.record, field.byte, static_cast<std::uint8_t>(value.number));
            } else {
                WriteWord(image, field.record, field.byte, static_cast<std::uint16_t>(value.number));
            }
            return true;
    }
    return false;
}

bool EncodeFields(RadioImage& image, const FieldSet& set, std::span<const FieldValue> values) {
    // Values are matched to fields by index, so the counts must be equal.
    if (values.size() != set.fields.size()) {
        return false;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The loop stops at the first failure with the earlier fields already written;
        // ApplyChanges avoids this by encoding into a copy.
        if (!EncodeField(image, set.fields[i], values[i])) {
            return false;
        }
    }
    return true;
}

std::vector<FieldByte> FieldBytes(const ImageField& field) {
    std::vector<FieldByte> bytes;
    // A field spanning several records repeats at the same byte in each consecutive record.
    for (int r = field.record; r < field.record + field.records; ++r) {
        if (field.kind == FieldKind::kCheck || field.kind == FieldKind::kList) {
            // A bit field contributes one byte with only its bits in the mask.
            bytes.push_back({r, field.byte, BitMask(field.firstBit, field.bitCount)});
            continue;
        }
        for (int i = 0; i < field.length; ++i) {
            // The position is taken over flat addresses, so a field runs into the next record.
            // With 16-byte records, byte 14 and length 4 give r:14, r:15, r+1:0 and r+1:1.
            const int position = r * kRecordSize + field.byte + i;
            bytes.push_back({position / kRecordSize, position % kRecordSize, 0xFF});
        }
    }
    return bytes;
}

std::string_view CaptionText(const Caption& caption, int languageIndex) {
    // Catalogue captions are looked up by id; the others carry their own pair of texts.
    return caption.FromCatalogue() ? CatalogueText(caption.id, languageIndex)
                                   : InLanguage(caption.text, languageIndex);
}

int EntryCount(const ImageField& field) {
    int count = 0;
    for (const ListPart& part : field.entries) {
        count += PartCount(part);
    }
    return count;
}

std::string EntryText(const ImageField& field, int position, int languageIndex) {
    for (const ListPart& part : field.entries) {
        // The position is reduced by each part's size until it falls inside a part. With parts of
        // 3 and 5 entries, position 4 is entry 1 of the second part. A negative position, or one
        // past the end, gives an empty text.
        if (position < PartCount(part)) {
            return position < 0 ? std::string() : PartEntry(part, position, languageIndex);
        }
        position -= PartCount(part);
    }
    return {};
}

std::vector<std::string> EntryTexts(const ImageField& field, int languageIndex) {
    std::vector<std::string> texts;
    for (const ListPart& part : field.entries) {
        for (int i = 0; i < PartCount(part); ++i) {
            texts.push_back(PartEntry(part, i, languageIndex));
        }
    }
    return texts;
}

std::string ValueText(const ImageField& field, const FieldValue& value, int languageIndex) {
    switch (field.kind) {
        case FieldKind::kCheck:
            // Checks always render in English as "on" or "off", which is what ParseExact reads
            // back.
            return value.number != 0 ? "on" : "off";
        case FieldKind::kList:
            return EntryText(field, static_cast<int>(value.number), languageIndex);
        case FieldKind::kText:
        case FieldKind::kDigits:
            return value.text;
        case FieldKind::kBcd:
            // A BCD value is a count of 10^-decimals: 1250 with 2 decimals renders as "12.50"
            // through FormatFixed.
            return value.number == kNoNumber ? std::string() : NumberText(value.number, field.decimals);
        case FieldKind::kWord:
            return std::to_string(value.number);
    }
    return {};
}

namespace {

// The exact value a text spells, without rounding or clamping.
std::optional<FieldValue> ParseExact(const ImageField& field, std::string_view text) {
    switch (field.kind) {
        case FieldKind::kCheck:
            if (SameIgnoringCase(text, "on") || SameIgnoringCase(text, "off")) {
                return FieldValue{SameIgnoringCase(text, "on") ? 1 : 0, {}};
            }
            return std::nullopt;
        case FieldKind::kList:
            // English entries are searched first and then Chinese, ignoring ASCII case. The index
            // found is the position across all parts, as IsLegalValue expects.
            for (int language = 0; language < 2; ++language) {
                const auto entries = EntryTexts(field, language);
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    if (SameIgnoringCase(entries[i], text)) {
                        return FieldValue{static_cast<std::int64_t>(i), {}};
                    }
                }
            }
            return std::nullopt;
        case FieldKind::kText:
            if (!FieldBytesOfText(field, text)) {
                return std::nullopt;
            }
            return FieldValue{0, std::string(text)};
        case FieldKind::kDigits: {
            // CanonicalDigits respells the digits into their stored form before they become the
            // value.
            auto digits = CanonicalDigits(field, text);
            if (!digits) {
                return std::nullopt;
            }
            return FieldValue{0, std::move(*digits)};
        }
        case FieldKind::kBcd:
        case FieldKind::kWord: {
            // An empty text is the empty value only on fields that may be empty; elsewhere it
            // fails in ParseScaled.
            if (text.empty() && field.mayBeEmpty) {
                return FieldValue{kNoNumber, {}};
            }
            const auto scaled = ParseScaled(text, field.decimals);
            if (!scaled) {
                return std::nullopt;
            }
            FieldValue value{*scaled, {}};
            // An exact parse refuses a number outside the limits instead of clamping it.
            if (!IsLegalValue(field, value)) {
                return std::nullopt;
            }
            return value;
        }
    }
    return std::nullopt;
}

std::int64_t PowerOfTen(int exponent) {
    std::int64_t p = 1;
    for (int i = 0; i < exponent; ++i) {
        p *= 10;
    }
    return p;
}

// A number rounded to the field's step (halves up); one that rounds to a point outside the
// limits takes the nearer limit and is reported.
std::optional<TypedValue> SnapNumber(const ImageField& field, std::string_view text) {
    if (text.empty() && field.mayBeEmpty) {
        return TypedValue{{kNoNumber, {}}, false};
    }
    const auto number = ParseLocaleNumber(text, '.');
    if (!number) {
        return std::nullopt;
    }
    if (number->huge) {
        // Numbers too large to parse take the upper limit and are flagged; negative ones take the
        // lower limit.
        return TypedValue{{field.highest, {}}, true};
    }
    if (number->negative) {
        return TypedValue{{field.lowest, {}}, true};
    }
    // stepUnits is one step in the parser's units, rounded to steps with halves going up. If units
    // were thousandths, a two-decimal field with step 5 gives stepUnits 50. Then 1.234 is 1234
    // units: 24 steps with remainder 34, and since 68 >= 50 that becomes 25 steps, 125, shown as
    // 1.25.
    const std::int64_t stepUnits = field.step * PowerOfTen(kDecimalScale - field.decimals);
    std::int64_t steps = number->units / stepUnits;
    if (2 * (number->units % stepUnits) >= stepUnits) {
        ++steps;
    }
    const std::int64_t rounded = steps * field.step;
    const std::int64_t snapped = std::clamp(rounded, field.lowest, field.highest);
    // The flag is set only when clamping moved the rounded value.
    return TypedValue{{snapped, {}}, snapped != rounded};
}

}  // namespace

std::optional<TypedValue> ParseTypedValue(const ImageField& field, std::string_view text) {
    // Only BCD fields marked clampTyped round and clamp; every other field must be spelled
    // exactly.
    if (field.kind == FieldKind::kBcd && field.clampTyped) {
        return SnapNumber(field, text);
    }
    auto value = ParseExact(field, text);
    if (!value) {
        return std::nullopt;
    }
    return TypedValue{std::move(*value), false};
}

std::optional<FieldValue> ParseValue(const ImageField& field, std::string_view text) {
    auto typed = ParseTypedValue(field, text);
    if (!typed) {
        return std::nullopt;
    }
    // The clamped flag is dropped; callers that report it use ParseTypedValue.
    return std::move(typed->value);
}

std::string KeepFieldCharacters(const ImageField& field, std::string_view text) {
    std::string kept;
    int count = 0;
    for (const std::string_view c : SplitCharacters(text)) {
        // Only kept characters count toward the field's length. A five-digit field given
        // "12x345678" keeps "12345".
        if (count == field.length) {
            break;
        }
        if (field.kind == FieldKind::kDigits) {
            // A multi-byte character can never be a DTMF digit.
            const auto value = c.size() == 1 ? DtmfDigitValue(c[0]) : std::nullopt;
            if (!value || *value > field.lastCode) {
                continue;
            }
            kept += DtmfDigitCharacter(*value);
        } else {
            const auto code = Utf8ToSingleByte(c);
            // A character that converts to anything but exactly one byte is marked -1, so the
            // range test drops it.
            const int byte = code && code->size() == 1 ? static_cast<std::uint8_t>((*code)[0]) : -1;
            if (byte < field.firstCode || byte > field.lastCode || byte == kErased) {
                continue;
            }
            // The character is kept in its typed UTF-8 form, not as its code.
            kept += c;
        }
        ++count;
    }
    return kept;
}

std::vector<FieldValue> DecodeArea(const RadioImage& image, const FieldSet& set) {
    // Each codec hook is optional on its own, so a codec without decode still decodes field by
    // field.
    return set.codec != nullptr && set.codec->decode != nullptr ? set.codec->decode(image, set)
                                                                : DecodeFields(image, set);
}

bool ApplyChanges(RadioImage& image, const FieldSet& set, std::span<const FieldChange> changes) {
    // Each index may be named once, tracked here.
    std::vector<bool> named(set.fields.size(), false);
    for (const FieldChange& change : changes) {
        if (change.index < 0 || change.index >= static_cast<int>(set.fields.size())) {
            return false;
        }
        const ImageField& field = set.fields[static_cast<std::size_t>(change.index)];
        // Every change is checked before anything is written: a bad index, a duplicate, a field
        // that is not editable or an illegal value rejects the whole list.
        if (named[static_cast<std::size_t>(change.index)] || field.access != FieldAccess::kEdit ||
            !IsLegalValue(field, change.value)) {
            return false;
        }
        named[static_cast<std::size_t>(change.index)] = true;
    }
    // The writes go into a copy that replaces the image only after all succeed, so a failure
    // leaves the image unchanged.
    RadioImage changed = image;
    if (set.codec != nullptr && set.codec->encode != nullptr) {
        // A codec's encode receives the whole list of changes at once, rather than one field at a
        // time.
        if (!set.codec->encode(changed, set, changes)) {
            return false;
        }
    } else {
        for (const FieldChange& change : changes) {
            if (!EncodeField(changed, set.fields[static_cast<std::size_t>(change.index)], change.value)) {
                return false;
            }
        }
    }
    image = changed;
    return true;
}

std::string AcceptedValues(const ImageField& field) {
    switch (field.kind) {
        case FieldKind::kCheck:
            return "on or off";
        case FieldKind::kList: {
            std::string out;
            for (const ListPart& part : field.entries) {
                if (!out.empty()) {
                    out += ", ";
                }
                if (part.texts.empty()) {
                    const NumberRun& n = part.numbers;
                    // The last value of a run is first + step * (count - 1). For the DTMF times,
                    // 50 + 10 * 195 = 2000 gives "50-2000", followed by the suffix and " in steps
                    // of 10".
                    const std::int64_t last = n.first + static_cast<std::int64_t>(n.step) * (n.count - 1);
                    out += Range(n.first, last, n.decimals) + std::string(n.suffix);
                    // Steps are named only for runs of more than two values with a step other than
                    // 1.
                    if (n.count > 2 && n.step != 1) {
                        out += " in steps of " + NumberText(n.step, n.decimals);
                    }
                    continue;
                }
                for (std::size_t i = 0; i < part.texts.size(); ++i) {
                    // Text entries are listed in English only, though ParseExact also accepts the
                    // Chinese ones.
                    out += (i > 0 ? ", " : "") + std::string(part.texts[i].english);
                }
            }
            return out;
        }
        case FieldKind::kText:
            return (field.minLength > 0 ? std::to_string(field.minLength) + " to " : "up to ") +
                   std::to_string(field.length) + " characters, codes " +
                   std::to_string(field.firstCode) + "-" + std::to_string(field.lastCode);
        case FieldKind::kDigits:
            return (field.minLength > 0 ? std::to_string(field.minLength) + " to " : "up to ") +
                   std::to_string(field.length) +
                   (field.lastCode <= 9 ? " digits 0-9" : " digits of 0-9, A-D, * and #");
        case FieldKind::kBcd:
            return Range(field.lowest, field.highest, field.decimals) +
                   (field.clampTyped ? " (rounded to steps of " + NumberText(field.step, field.decimals) +
                                           ", nearer limit beyond)"
                                     : "") +
                   (field.mayBeEmpty ? ", or empty" : "");
        case FieldKind::kWord:
            return Range(field.lowest, field.highest, 0);
    }
    return {};
}

std::string AreaValueText(const FieldSet& set, const ImageField& field, const FieldValue& value) {
    // Rendering, parsing and the accepted-values text each use the set's codec hook when it is
    // present.
    return set.codec != nullptr && set.codec->text != nullptr ? set.codec->text(field, value)
                                                              : ValueText(field, value);
}

std::optional<TypedValue> ParseAreaValue(const FieldSet& set, const ImageField& field,
                                         std::string_view text) {
    if (set.codec == nullptr || set.codec->parse == nullptr) {
        return ParseTypedValue(field, text);
    }
    auto value = set.codec->parse(field, text);
    if (!value) {
        return std::nullopt;
    }
    // Values parsed through a codec's hook are never reported as clamped.
    return TypedValue{std::move(*value), false};
}

std::string AreaAcceptedValues(const FieldSet& set, const ImageField& field) {
    return set.codec != nullptr && set.codec->accepted != nullptr ? set.codec->accepted(field)
                                                                  : AcceptedValues(field);
}

}  // namespace rqm47
