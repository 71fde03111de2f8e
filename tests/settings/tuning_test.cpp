/*
 * Checks the tuning table against the image: how gain lists and two-byte fine values decode,
 * including stored values past a list or above a limit, and what the analogue and tuning pages
 * write back. A further test shows that every tuning grid cell owns one byte of records 242 to 255
 * and that applying a page touches no other byte. The file also covers the rule that commits a
 * band range and the names a diff gives tuning addresses. FieldOf looks a field up by key, and a
 * key that is not found shows up as a test failure.
 */
#include "settings/tuning.h"

#include <gtest/gtest.h>

#include "files/address_names.h"
#include "settings/field_codec.h"
#include "settings/key_values.h"
#include "support/serial_fakes.h"

namespace rqm47 {
namespace {

using namespace tuning;

const ImageField& FieldOf(std::string_view key) {
    // FieldIndex gives a negative index for a key that is not in the table, which the check below
    // reports.
    const int i = FieldIndex(kTuning.fields, key);
    EXPECT_GE(i, 0) << key;
    return kTuning.fields[static_cast<std::size_t>(i)];
}

TEST(TuningTableTest, GainListsAndFineValuesReadAsTheServiceWindowShowsThem) {
    // The gain lists step by 3.2 dB: the wide disc gain rises from 0 to 22.4, and the
    // compand-narrow mod gain falls to -19.2 below 0.
    EXPECT_EQ(EntryTexts(FieldOf("disc-gain-wide"), 0),
              (std::vector<std::string>{"0db", "3.2db", "6.4db", "9.6db", "12.8db", "16.0db",
                                        "19.2db", "22.4db"}));
    EXPECT_EQ(EntryTexts(FieldOf("mod-gain-compand-narrow"), 1),
              (std::vector<std::string>{"静音", "-19.2db", "-16.0db", "-12.8db", "-9.6db",
                                        "-6.4db", "-3.2db", "0db"}));
    // Cboinput(k) is byte 2k and Cbooutput(k) byte 2k + 1 of record 240.
    EXPECT_EQ(FieldOf("mic-gain-narrow").byte, 2 * 3);
    // By the rule above, Cboinput(3) is byte 6 and Cbooutput(4) is byte 9.
    EXPECT_EQ(FieldOf("audio-gain-compand-wide").byte, 2 * 4 + 1);

    RadioImage image;
    // The lists have 8 entries, so a stored 8 is past the end.
    image.Set(kGainRecord, 5, 8);       // a gain index of 8 or more shows the first entry
    image.Set(kGainRecord, 6, 7);
    image.Set(kFineRecord, 0, 0xFF);    // high byte above 63
    image.Set(kFineRecord, 1, 0x12);
    image.Set(kFineRecord, 2, 0x3F);    // at the limit
    image.Set(kFineRecord, 3, 0xFF);
    image.Set(kFineRecord, 10, 0x09);   // the tone level: above 7
    image.Set(kFineRecord, 11, 0x00);
    const std::vector<FieldValue> values = DecodeArea(image, kTuning);
    EXPECT_EQ(values[GainFieldIndex(1, GainKind::kAudioOutput)].number, 0);
    EXPECT_EQ(values[GainFieldIndex(1, GainKind::kMicInput)].number, 7);
    // Fine values are stored high byte first. A high byte of 0xFF is clamped to 63, and the low
    // byte is kept: 63 * 256 + 18 = 16146.
    EXPECT_EQ(values[kFirstFineIndex + 0].number, 63 * 256 + 0x12);
    // 0x3F and 0xFF give 16383, the limit itself, which is kept.
    EXPECT_EQ(values[kFirstFineIndex + 1].number, 16383);
    // The tone level's high byte of 9 is clamped to 7, giving 7 * 256 = 1792.
    EXPECT_EQ(values[kFirstFineIndex + 5].number, 7 * 256);

    // Applying the page writes back what it shows: the gain as 0, the fine values clamped.
    RadioImage applied = image;
    ApplyAnaloguePage(applied, values);
    EXPECT_EQ(applied.At(kGainRecord, 5), 0);
    EXPECT_EQ(applied.At(kGainRecord, 6), 7);
    EXPECT_EQ(applied.At(kFineRecord, 0), 63);
    EXPECT_EQ(applied.At(kFineRecord, 1), 0x12);
    EXPECT_EQ(applied.At(kFineRecord, 10), 7);
    // Only the gain and fine records may differ after the page is applied.
    for (int r = 0; r < kRecordCount; ++r) {
        if (r != kGainRecord && r != kFineRecord) {
            ASSERT_TRUE(std::ranges::equal(applied.Record(r), image.Record(r))) << r;
        }
    }
}

TEST(TuningTableTest, TuningPageKeepsEveryCellInItsOwnByteOfRecords242To255) {
    // Every byte of records 242-252 up to index 168 is one deviation cell; records 253-255 bytes
    // 0-3 are the power and sensitivity cells; nothing else is a tuning cell.
    std::vector<int> owners(static_cast<std::size_t>(16 * 16), 0);
    for (int i = kFirstGridIndex; i < kFieldCount; ++i) {
        const ImageField& f = kFields[static_cast<std::size_t>(i)];
        ASSERT_GE(f.record, 242);
        ASSERT_LE(f.record, 255);
        ++owners[static_cast<std::size_t>((f.record - 240) * 16 + f.byte)];
    }
    for (int index = 0; index < 11 * 16; ++index) {
        // Linear cells 0 to 168 of records 242 to 252 each have exactly one owner, and the rest of
        // those records have none.
        EXPECT_EQ(owners[static_cast<std::size_t>(32 + index)], index <= 168 ? 1 : 0) << index;
    }
    // Page 1's cell at linear position 64 and page 2's first cell at 65 are adjacent, so the pages
    // are packed with no gap.
    EXPECT_EQ(FieldOf("deviation-1-5-13").record * 16 + FieldOf("deviation-1-5-13").byte,
              242 * 16 + 64);
    EXPECT_EQ(FieldOf("deviation-2-1-1").record * 16 + FieldOf("deviation-2-1-1").byte,
              242 * 16 + 65);  // where the rule puts page 2's first cell
    EXPECT_EQ(FieldOf("tuning-4-sensitivity-high").record, 255);
    EXPECT_EQ(FieldOf("tuning-4-sensitivity-high").byte, 3);
    EXPECT_EQ(FieldOf("tuning-3-low-power-low").access, FieldAccess::kReadOnly);
    EXPECT_EQ(FieldOf("tuning-2-high-power-mid").access, FieldAccess::kEdit);

    const RadioImage image = test::PatternImage(0x17);
    std::vector<FieldValue> values = DecodeArea(image, kTuning);
    // Linear cell (252 - 242) * 16 + 8 = 168, the last deviation cell.
    values[static_cast<std::size_t>(DeviationFieldIndex(1, 8, 13))].number = 0;
    values[static_cast<std::size_t>(GridFieldIndex(0, 1, 2))].number = 200;
    values[static_cast<std::size_t>(GridFieldIndex(2, 1, 1))].number = 9;  // not edited: kept
    RadioImage applied = image;
    ApplyTuningPage(applied, values);
    EXPECT_EQ(applied.At(252, 8), 0);
    EXPECT_EQ(applied.At(253, 1), 200);
    EXPECT_EQ(applied.At(254, 2), image.At(254, 2));
    for (int r = 0; r < kRecordCount; ++r) {
        for (int b = 0; b < kRecordSize; ++b) {
            // These are the bytes a tuning cell may occupy; every other byte must be unchanged
            // after the page is applied.
            const bool cell = (r >= 242 && r <= 252 && (r - 242) * 16 + b <= 168) ||
                              (r >= 253 && r <= 255 && (r - 253) * 16 + b < 36);
            if (!cell) {
                ASSERT_EQ(applied.At(r, b), image.At(r, b)) << r << " " << b;
            }
        }
    }
    // An unedited cell decodes after applying exactly as it did before.
    EXPECT_EQ(DecodeArea(applied, kTuning)[static_cast<std::size_t>(DeviationFieldIndex(0, 3, 4))],
              values[static_cast<std::size_t>(DeviationFieldIndex(0, 3, 4))]);
}

TEST(TuningTableTest, FreqSetCommitRule) {
    const struct {
        int low, high;
        BandRange expected;
    } cases[] = {
        {136, 174, {136, 174}}, {136, 600, {136, 530}}, {20, 100, {50, 100}},
        {530, 530, {529, 530}}, {200, 150, {200, 201}}, {600, 700, {529, 530}},
    };
    // High is capped at 530, and low is raised to at least 50. A range with low at or above high
    // becomes one wide: 530-530 gives 529-530 and 200-150 gives 200-201, while 600-700 caps both
    // ends and ends at 529-530.
    for (const auto& c : cases) {
        EXPECT_EQ(CommitBandRange(c.low, c.high), c.expected) << c.low << "-" << c.high;
    }
}

TEST(TuningTableTest, DiffNamesTheTuningValues) {
    // Addresses are record * 16 + byte. 0xF1A is byte 10 of record 241, where the tone level sits.
    EXPECT_EQ(AddressNames(0xF00 + 16 + 10, 0xFF), std::vector<std::string>{"tone-tx-level"});
    // 0xFDD is byte 13 of record 253.
    EXPECT_EQ(AddressNames(0xFDD, 0xFF), std::vector<std::string>{"tuning-2-high-power-mid"});
    // 0xFCC is byte 12 of record 252, linear cell 172, past the last deviation cell, so only the
    // generic name applies.
    EXPECT_EQ(AddressNames(0xFCC, 0xFF), std::vector<std::string>{"tuning values"});
    // The settings commands cover the dialogs only.
    EXPECT_FALSE(ReadAssignment("deviation-2-8-13=17").assignment);
}

}  // namespace
}  // namespace rqm47
