#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/radio_image.h"
#include "model/text_id.h"

namespace rqm47 {

// One settings field of the image, described as data: where it lives, what kind of value it
// holds, how it is captioned and listed, its default and who may write it. A settings area is
// a constexpr table of these; the generic functions of settings/field_codec.h decode, encode,
// default and parse a whole table, touching only each field's own bits and bytes.

enum class FieldKind {
    kCheck,   // one bit: 0 off, 1 on
    kList,    // a bit field or a whole byte holding a list position
    kText,    // 0xFF-padded one-byte text
    kDigits,  // DTMF digits, one per byte, 0xFF empty
    kBcd,     // packed BCD number, most significant pair first
    kWord,    // 16-bit number, high byte first, or (length 1) a one-byte number
};

enum class FieldAccess {
    kEdit,      // the user edits it; encoding writes it
    kReadOnly,  // shown at most; never written
    kKept,      // not editable, but written back as decoded (or as defaulted)
};

// An English text and its Chinese counterpart; an empty Chinese text means the English one
// serves both languages ("1:2", "KHz").
struct TextPair {
    std::string_view english;
    std::string_view chinese;
};

// A caption: a catalogue row, or a fixed pair that a dialog carries itself.
struct Caption {
    TextId id{};
    TextPair text{};

    constexpr Caption() = default;
    constexpr Caption(TextId row) : id(row) {}  // NOLINT(google-explicit-constructor)
    constexpr Caption(std::string_view english, std::string_view chinese)
        : text{english, chinese} {}
    constexpr bool FromCatalogue() const { return id != TextId{}; }
};

// A run of numbered list entries: first, first + step, ... (`count` of them), in units of
// 10^-decimals, each followed by `suffix` ("15", "30" ...; "3.2db" ...).
struct NumberRun {
    int first = 0;
    int step = 1;
    int count = 0;
    int decimals = 0;
    std::string_view suffix;
};

// A stretch of a list's entries: fixed texts, or (when `texts` is empty) a run of numbers.
struct ListPart {
    std::span<const TextPair> texts;
    NumberRun numbers;
};

constexpr ListPart Texts(std::span<const TextPair> texts) { return ListPart{texts, {}}; }
constexpr ListPart Numbers(int first, int step, int count, int decimals = 0,
                           std::string_view suffix = {}) {
    return ListPart{{}, NumberRun{first, step, count, decimals, suffix}};
}

// Where a check or list lives: `bitCount` bits from `firstBit` of (record, byte).
struct BitPlace {
    int record;
    int byte;
    int firstBit = 0;
    int bitCount = 8;
};

// Where a text, digits, BCD or word field lives: `length` bytes from (record, byte), going on
// into the following records past byte 15.
struct BytePlace {
    int record;
    int byte;
    int length;
};

// The value an empty BCD field holds (all its bytes 0xFF); also a BCD field's default when it
// starts empty.
inline constexpr std::int64_t kNoNumber = -1;

struct ImageField {
    std::string_view key;  // lower-kebab: the control's object name, the CLI key, diff's name
    FieldKind kind = FieldKind::kCheck;
    int record = 0;
    int byte = 0;
    int firstBit = 0;  // check and list
    int bitCount = 8;
    int length = 1;    // bytes; check and list use one
    Caption caption;
    std::span<const ListPart> entries;  // list
    std::int64_t defaultNumber = 0;     // check 0/1, list position, BCD or word value
    std::string_view defaultText;       // text and digits
    // Text: the byte codes a typed or set text may hold. Digits: the highest digit value
    // (9 for decimal digits, 15 for every DTMF digit); stored bytes above it are skipped.
    int firstCode = 0;
    int lastCode = 0xFE;
    int minLength = 0;  // text and digits: a stored value with fewer characters decodes to the default
    // BCD and word: the legal values, in units of 10^-decimals when shown; a stored value
    // outside them decodes to the default.
    std::int64_t lowest = 0;
    std::int64_t highest = 0;
    int decimals = 0;
    bool mayBeEmpty = false;  // BCD: all bytes 0xFF is a value of its own (kNoNumber)
    // BCD: when `clampTyped`, a typed number is rounded to a multiple of `step` (halves up), and
    // one that rounds outside the limits takes the nearer limit (and is reported) instead of
    // being refused.
    std::int64_t step = 1;
    bool clampTyped = false;
    FieldAccess access = FieldAccess::kEdit;
    // Layout for the dialog: the group (frame) of the field set, and its row and column there.
    int group = 0;
    int row = 0;
    int column = 0;
    bool shown = true;
    // A field stored in each of `records` consecutive records of the same layout, of which the
    // area's codec chooses one (a VFO side's VHF and UHF records); the place above is the first.
    // The generic functions read and write the first.
    int records = 1;
    // Fields of different tables that declare the same name may share bits (the embedded
    // message lives in the UHF band-limit record); all other fields never do.
    std::string_view overlap;

private:
    // Defined before its first use: clang evaluates the constexpr tables below the class
    // only when the template's body precedes the members that call it.
    template <typename T>
    constexpr ImageField With(T ImageField::*member, T value) const {
        ImageField f = *this;
        f.*member = value;
        return f;
    }

public:
    constexpr ImageField ReadOnly() const { return With(&ImageField::access, FieldAccess::kReadOnly); }
    constexpr ImageField Kept() const { return With(&ImageField::access, FieldAccess::kKept); }
    constexpr ImageField Hidden() const { return With(&ImageField::shown, false); }
    constexpr ImageField Sharing(std::string_view name) const { return With(&ImageField::overlap, name); }
    constexpr ImageField InRecords(int count) const { return With(&ImageField::records, count); }
    // Typed numbers rounded to multiples of `toStep` and clamped into the limits.
    constexpr ImageField Snapped(std::int64_t toStep) const {
        ImageField f = *this;
        f.step = toStep;
        f.clampTyped = true;
        return f;
    }
    constexpr ImageField Place(int inGroup, int atRow, int atColumn = 0) const {
        ImageField f = *this;
        f.group = inGroup;
        f.row = atRow;
        f.column = atColumn;
        return f;
    }
};

// The part every kind of field shares: key, kind, place and caption.
constexpr ImageField FieldAt(std::string_view key, FieldKind kind, int record, int byte,
                             Caption caption) {
    ImageField f;
    f.key = key;
    f.kind = kind;
    f.record = record;
    f.byte = byte;
    f.caption = caption;
    return f;
}

constexpr ImageField Check(std::string_view key, BitPlace at, Caption caption, bool on) {
    ImageField f = FieldAt(key, FieldKind::kCheck, at.record, at.byte, caption);
    f.firstBit = at.firstBit;
    f.bitCount = 1;
    f.defaultNumber = on ? 1 : 0;
    return f;
}

constexpr ImageField List(std::string_view key, BitPlace at, Caption caption,
                          std::span<const ListPart> entries, int defaultPosition) {
    ImageField f = FieldAt(key, FieldKind::kList, at.record, at.byte, caption);
    f.firstBit = at.firstBit;
    f.bitCount = at.bitCount;
    f.entries = entries;
    f.defaultNumber = defaultPosition;
    return f;
}

// A text of one-byte codes `firstCode`-`lastCode` (never 0xFF, the empty position).
constexpr ImageField Text(std::string_view key, BytePlace at, Caption caption,
                          std::string_view defaultText, int firstCode, int lastCode) {
    ImageField f = FieldAt(key, FieldKind::kText, at.record, at.byte, caption);
    f.length = at.length;
    f.defaultText = defaultText;
    f.firstCode = firstCode;
    f.lastCode = lastCode;
    return f;
}

// DTMF digits of values 0-`highestDigit`, at least `minLength` of them.
constexpr ImageField Digits(std::string_view key, BytePlace at, Caption caption,
                            std::string_view defaultText, int highestDigit, int minLength) {
    ImageField f = Text(key, at, caption, defaultText, 0, highestDigit);
    f.kind = FieldKind::kDigits;
    f.minLength = minLength;
    return f;
}

// A BCD number of lowest-highest (shown with `decimals`); a default of kNoNumber makes the
// empty field (all 0xFF) a value of its own.
constexpr ImageField Bcd(std::string_view key, BytePlace at, Caption caption, std::int64_t lowest,
                         std::int64_t highest, int decimals, std::int64_t defaultNumber) {
    ImageField f = FieldAt(key, FieldKind::kBcd, at.record, at.byte, caption);
    f.length = at.length;
    f.lowest = lowest;
    f.highest = highest;
    f.decimals = decimals;
    f.defaultNumber = defaultNumber;
    f.mayBeEmpty = defaultNumber == kNoNumber;
    return f;
}

constexpr ImageField Word(std::string_view key, int record, int byte, Caption caption,
                          std::int64_t highest, std::int64_t defaultNumber) {
    ImageField f = FieldAt(key, FieldKind::kWord, record, byte, caption);
    f.length = 2;
    f.highest = highest;
    f.defaultNumber = defaultNumber;
    return f;
}

// A number of one byte, 0-`highest`.
constexpr ImageField ByteNumber(std::string_view key, int record, int byte, Caption caption,
                                std::int64_t highest, std::int64_t defaultNumber) {
    ImageField f = Word(key, record, byte, caption, highest, defaultNumber);
    f.length = 1;
    return f;
}

// A field's value: a number for checks (0/1), lists (the position), BCD and words (kNoNumber for
// an empty BCD field); a text (UTF-8) for texts and digits.
struct FieldValue {
    std::int64_t number = 0;
    std::string text;

    bool operator==(const FieldValue&) const = default;
};

// A new value for the field at `index` of its set.
struct FieldChange {
    int index = 0;
    FieldValue value;
};

struct FieldSet;

// The decoding and encoding of an area whose fields are more than bits in fixed places (a VFO
// side: its band bit chooses the record its fields live in). Areas without one, and areas whose
// codec leaves a hook null, use the generic functions of settings/field_codec.h.
struct AreaCodec {
    // Every field's value, in the set's order, as the area's dialog shows them.
    std::vector<FieldValue> (*decode)(const RadioImage& image, const FieldSet& set) = nullptr;
    // Writes the changes (legal values of editable fields, at most one per field) as the area's
    // dialog writes them on Close. Returns false when the changes cannot be written together.
    bool (*encode)(RadioImage& image, const FieldSet& set, std::span<const FieldChange> changes) =
        nullptr;
    // The command line's texts of the area's values, where its values are not shown as their
    // kinds show them (a tone word as "88.5"): the text of a value, the value a text gives
    // (nothing when the field does not take it), and what a field takes in a few words. Null:
    // ValueText, ParseTypedValue and AcceptedValues; a hook answers for every field of its area.
    std::string (*text)(const ImageField& field, const FieldValue& value) = nullptr;
    std::optional<FieldValue> (*parse)(const ImageField& field, std::string_view text) = nullptr;
    std::string (*accepted)(const ImageField& field) = nullptr;
};

// A titled span of fields: one settings area, as one dialog shows it.
struct FieldSet {
    std::string_view key;                // lower-kebab name of the area
    Caption title;
    std::span<const Caption> groups;     // captions of the groups (frames); may be empty texts
    std::span<const ImageField> fields;  // in the dialog's and the command line's order
    const AreaCodec* codec = nullptr;    // null: the generic field codec
};

// The position of the field named `key` in `fields`, or -1.
constexpr int FieldIndex(std::span<const ImageField> fields, std::string_view key) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].key == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace rqm47
