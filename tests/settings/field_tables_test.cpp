/*
 * Checks that every field table maps each setting onto its own bits of the radio image and gets
 * back what it wrote. ExpectFieldsKeepToTheirBits makes two passes. The first pass checks the
 * keys, the group indexes and the defaults, and records each field's per-byte masks in a map keyed
 * by record and byte, so that clashes show up. The second pass encodes every sample from
 * LegalSamples onto three backgrounds, decodes it and parses its text back, and checks that no bit
 * outside the field's masks changed. StoreIllegalValue then writes a stored value that must decode
 * as the default. gtest-spi supplies EXPECT_NONFATAL_FAILURE, which shows that an undeclared
 * overlap is reported.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "model/image_bytes.h"
#include "model/text_util.h"
#include "settings/field_codec.h"
#include "settings/field_tables.h"

namespace rqm47 {
namespace {

std::string Describe(const ImageField& field) {
    return std::string(field.key);
}

// Values every field must carry through the image unchanged.
std::vector<FieldValue> LegalSamples(const ImageField& field) {
    // The default always comes first. Each later sample carries its number in the first member and
    // its text in the second, with the other left empty.
    std::vector<FieldValue> samples{DefaultValue(field)};
    switch (field.kind) {
        case FieldKind::kCheck:
        case FieldKind::kList:
            // A check box gets indexes 0 and 1; a list gets every entry index from 0 to EntryCount
            // - 1.
            for (int i = 0; i < (field.kind == FieldKind::kCheck ? 2 : EntryCount(field)); ++i) {
                samples.push_back({i, {}});
            }
            break;
        case FieldKind::kText:
        case FieldKind::kDigits: {
            const bool digits = field.kind == FieldKind::kDigits;
            // For digits the shortest sample uses '0' and the longest uses the character
            // DtmfDigitCharacter gives for lastCode; text fields cast their codes straight to
            // bytes.
            const char first = digits ? '0' : static_cast<char>(field.firstCode);
            const char last = digits ? DtmfDigitCharacter(field.lastCode) : static_cast<char>(field.lastCode);
            const auto text = [digits](std::size_t length, char c) {
                const std::string bytes(length, c);
                // Text samples go through SingleByteToUtf8 so they compare equal to what
                // DecodeField returns; digit strings stay as plain characters.
                return digits ? bytes : SingleByteToUtf8(bytes);
            };
            // A full-length string of the highest code and a minimum-length string of the lowest
            // code test both length bounds and both ends of the character range.
            samples.push_back({0, text(static_cast<std::size_t>(field.length), last)});
            samples.push_back({0, text(static_cast<std::size_t>(field.minLength), first)});
            break;
        }
        case FieldKind::kBcd:
        case FieldKind::kWord:
            samples.push_back({field.lowest, {}});
            samples.push_back({field.highest, {}});
            // On the step, so that typing it back gives the same value.
            samples.push_back({(field.lowest + field.highest) / 2 / field.step * field.step, {}});
            // kNoNumber is a legal sample only for fields declared able to be empty.
            if (field.mayBeEmpty) {
                samples.push_back({kNoNumber, {}});
            }
            break;
    }
    return samples;
}

// Writes a stored value that the field cannot hold, where the field has one; false otherwise.
bool StoreIllegalValue(RadioImage& image, const ImageField& field) {
    switch (field.kind) {
        case FieldKind::kCheck:
            // Both stored states of a check box are legal, so there is nothing illegal to write.
            return false;
        case FieldKind::kList:
            // If the entries fill every code of bitCount bits (8 entries in 3 bits), no code lies
            // past the list. Otherwise EntryCount itself is the first index past the last entry.
            if (EntryCount(field) >= (1 << field.bitCount)) {
                return false;
            }
            WriteImageBits(image, field.record, field.byte, field.firstBit, field.bitCount,
                           EntryCount(field));
            return true;
        case FieldKind::kText:
        case FieldKind::kDigits:
            // Only fields that demand at least one character get the filled bytes; with minLength
            // 0 nothing is stored.
            if (field.minLength == 0) {
                return false;
            }
            FillBytes(image, field.record, field.byte, field.length);
            return true;
        case FieldKind::kBcd:
            // In 0xAA each nibble is 10, which is no decimal digit. Fields that may be empty use
            // it instead of 0xFF, which an empty field such as an FM preset writes for "no
            // number".
            FillBytes(image, field.record, field.byte, field.length, field.mayBeEmpty ? 0xAA : 0xFF);
            return true;
        case FieldKind::kWord:
            // If highest is already the largest value the bytes hold (255 in one byte, 65535 in
            // two), highest + 1 cannot be stored. For fine-gain, highest 16383 gives 16384.
            if (field.highest >= (1 << (8 * field.length)) - 1) {
                return false;
            }
            if (field.length == 1) {
                image.Set(field.record, field.byte, static_cast<std::uint8_t>(field.highest + 1));
            } else {
                WriteWord(image, field.record, field.byte,
                          static_cast<std::uint16_t>(field.highest + 1));
            }
            return true;
    }
    // Reached only for a kind outside the enumerators.
    return false;
}

// Keys unique and lower-kebab, no two fields on the same bit unless both declare the same
// overlap, every legal value written and read back (and through its command-line text)
// without touching any other bit, and an illegal stored value read as the default.
void ExpectFieldsKeepToTheirBits(std::span<const FieldSet* const> tables) {
    // Counts each key across all tables, so a second use makes the count 2.
    std::map<std::string_view, int> keys;
    // For each record and byte, the masks and fields already placed there, checked against each
    // later field.
    std::map<std::pair<int, int>, std::vector<std::pair<std::uint8_t, const ImageField*>>> owners;
    for (const FieldSet* set : tables) {
        for (const ImageField& field : set->fields) {
            SCOPED_TRACE(Describe(field));
            EXPECT_EQ(++keys[field.key], 1) << "key used twice";
            EXPECT_EQ(field.key.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"),
                      std::string_view::npos);
            // The group must index into the set's own captions.
            EXPECT_LT(field.group, static_cast<int>(set->groups.size()));
            EXPECT_TRUE(IsLegalValue(field, DefaultValue(field)));
            // A field may span several bytes and records; any-word runs from record 241 into 242.
            for (const FieldByte& b : FieldBytes(field)) {
                for (const auto& [mask, other] : owners[{b.record, b.byte}]) {
                    // Sharing bits is allowed only when both fields carry the same non-empty
                    // overlap tag; two untagged fields never count as declared.
                    const bool declared = !field.overlap.empty() && field.overlap == other->overlap;
                    EXPECT_TRUE((mask & b.mask) == 0 || declared)
                        << "shares record " << b.record << " byte " << b.byte << " with "
                        << other->key;
                }
                // Added after the comparison, so a field is never compared with its own entry.
                owners[{b.record, b.byte}].push_back({b.mask, &field});
            }
        }
    }

    // Each byte is (r * kRecordSize + b) * 37 cut to 8 bits, so neighbouring bytes differ and a
    // stray write shows. Byte 7 of record 0 is 259, stored as 3.
    RadioImage patterned;
    for (int r = 0; r < kRecordCount; ++r) {
        for (int b = 0; b < kRecordSize; ++b) {
            patterned.Set(r, b, static_cast<std::uint8_t>((r * kRecordSize + b) * 37));
        }
    }
    RadioImage zeros;
    for (int r = 0; r < kRecordCount; ++r) {
        zeros.FillRecord(r, 0x00);
    }
    // A write that happens to restore one background's bits still shows against the other two.
    const RadioImage backgrounds[] = {RadioImage(), zeros, patterned};

    for (const FieldSet* set : tables) {
        for (const ImageField& field : set->fields) {
            SCOPED_TRACE(Describe(field));
            const auto bytes = FieldBytes(field);
            // ORs together the masks of every entry this field has at that record and byte; the
            // result is zero where the field has none.
            const auto ownMask = [&bytes](int r, int b) {
                std::uint8_t mask = 0;
                for (const FieldByte& fb : bytes) {
                    mask |= fb.record == r && fb.byte == b ? fb.mask : 0;
                }
                return mask;
            };
            for (const RadioImage& background : backgrounds) {
                for (const FieldValue& value : LegalSamples(field)) {
                    SCOPED_TRACE(ValueText(field, value));
                    ASSERT_TRUE(IsLegalValue(field, value));
                    RadioImage image = background;
                    ASSERT_TRUE(EncodeField(image, field, value));
                    // A read-only field must accept the encode but leave every byte as it was, so
                    // the round-trip checks are skipped.
                    if (field.access == FieldAccess::kReadOnly) {
                        EXPECT_EQ(image, background);
                        continue;
                    }
                    EXPECT_EQ(DecodeField(image, field), value);
                    // The command-line path: the value printed by ValueText must parse back to the
                    // same value.
                    EXPECT_EQ(ParseValue(field, ValueText(field, value)), value);
                    for (int r = 0; r < kRecordCount; ++r) {
                        if (std::ranges::equal(image.Record(r), background.Record(r))) {
                            continue;  // most records: nothing to look at byte by byte
                        }
                        for (int b = 0; b < kRecordSize; ++b) {
                            // The XOR marks the changed bits; once the field's own mask is
                            // cleared, any bit left was written outside the field.
                            ASSERT_EQ((image.At(r, b) ^ background.At(r, b)) & ~ownMask(r, b), 0)
                                << "record " << r << " byte " << b;
                        }
                    }
                }
                // A fresh copy per background, so the illegal value is decoded on each of the
                // three.
                RadioImage image = background;
                if (StoreIllegalValue(image, field)) {
                    EXPECT_EQ(DecodeField(image, field), DefaultValue(field));
                }
            }
        }
    }
}

// Also checks that FindField resolves each key to the very table entry, by address.
TEST(FieldTablesTest, EveryRegisteredFieldKeepsToItsOwnBitsAndReadsBackWhatItWrote) {
    ASSERT_FALSE(FieldTables().empty());
    ExpectFieldsKeepToTheirBits(FieldTables());
    for (const FieldSet* set : FieldTables()) {
        for (const ImageField& field : set->fields) {
            EXPECT_EQ(FindField(field.key), &field);
        }
    }
}

// The kinds no registered table uses yet, and a declared overlap, through the same checks.
constexpr ImageField kSampleFields[] = {
    Digits("ani", {0xE0, 0, 5}, {"ANI Code", "本机身份码"}, "80808", 9, 3),
    Digits("code", {0xE0, 8, 5}, {"Code", "发送编码"}, "", 0xF, 0),
    Bcd("preset", {0x85, 0, 4}, {"Frequency", "频率"}, 6'500'000, 10'797'500, 5, kNoNumber),
    Bcd("offset", {0x83, 12, 4}, {"Offset", "频差频率"}, 0, 9'995'000, 5, 60'000),
    Word("fine-gain", 241, 0, {"Fine Output Gain", "Fine Output Gain"}, 16383, 0),
    Word("any-word", 241, 14, {"Word", "Word"}, 0xFFFF, 0x1234),  // runs into record 242
    Word("band-word", 0xD1, 0, {"UHF", "UHF"}, 0xFFFF, 0x4000).Sharing("uhf-band-record"),
    Text("message", {0xD1, 0, 16}, {"Message", "Message"}, "", 0, 0xFE).Sharing("uhf-band-record"),
    ByteNumber("level", 0xE0, 6, {"Level", "Level"}, 99, 10),
};
// A single group, so group index 0 is valid for every sample field.
constexpr Caption kSampleGroups[] = {{"", ""}};
constexpr FieldSet kSamples{"samples", {"Samples", "Samples"}, kSampleGroups, kSampleFields};
constexpr const FieldSet* kSampleTables[] = {&kSamples};

TEST(FieldTablesTest, DigitsBcdWordsAndDeclaredOverlapsKeepToTheirBits) {
    // After the shared checks, spot checks of parsing, printing and stored-value fallback for
    // these kinds.
    ExpectFieldsKeepToTheirBits(kSampleTables);

    RadioImage image;
    const std::uint8_t ani[] = {0x01, 0x02, 0xFF, 0xFF, 0x0A};  // two decimal digits: too few
    for (int i = 0; i < 5; ++i) {
        image.Set(0xE0, i, ani[i]);
    }
    // Two decimal digits fall short of the minimum of 3, so the default "80808" is shown.
    EXPECT_EQ(DecodeField(image, kSampleFields[0]).text, "80808");
    EXPECT_EQ(ParseValue(kSampleFields[0], "12"), std::nullopt);
    // Lower-case letters are accepted and stored upper-case, along with '*' and '#'.
    EXPECT_EQ(ParseValue(kSampleFields[1], "1a*#"), (FieldValue{0, "1A*#"}));
    // Frequencies are stored in units of 10 Hz: 98.5 MHz is 9'850'000, and a sixth decimal is
    // finer than the 50 Hz step.
    EXPECT_EQ(ParseValue(kSampleFields[2], "98.5"), (FieldValue{9'850'000, {}}));
    EXPECT_EQ(ParseValue(kSampleFields[2], "98.500001"), std::nullopt);
    // 108 MHz is above the highest value, 10'797'500 (107.975 MHz).
    EXPECT_EQ(ParseValue(kSampleFields[2], "108"), std::nullopt);
    EXPECT_EQ(ParseValue(kSampleFields[2], ""), (FieldValue{kNoNumber, {}}));
    // Unlike the preset, the offset refuses an empty text.
    EXPECT_EQ(ParseValue(kSampleFields[3], ""), std::nullopt);
    EXPECT_EQ(ValueText(kSampleFields[3], FieldValue{60'000, {}}), "0.60000");
    EXPECT_EQ(AcceptedValues(kSampleFields[2]), "65.00000-107.97500, or empty");
    EXPECT_EQ(AcceptedValues(kSampleFields[0]), "3 to 5 digits 0-9");

    // Without the declaration the shared record is an overlap.
    static constexpr ImageField kUndeclared[] = {Check("bit", {0xD1, 3, 0}, {"Bit", "Bit"}, false),
                                                 kSampleFields[7].Sharing({})};
    static constexpr FieldSet kBad{"bad", {"Bad", "Bad"}, kSampleGroups, kUndeclared};
    static constexpr const FieldSet* kBadTables[] = {&kBad};
    // 0xD1 is record 209. With the message's tag cleared, its byte 3 meets the check box declared
    // before it, whose key the message names.
    EXPECT_NONFATAL_FAILURE(ExpectFieldsKeepToTheirBits(kBadTables), "shares record 209 byte 3 with bit");
}

}  // namespace
}  // namespace rqm47
