/*
 * Checks how one 16-byte channel record and the name table turn into grid text and back.
 * Frequencies sit as eight BCD digits in bytes 0-3 (receive) and 4-7 (transmit), read in 10 Hz
 * steps and shown with five decimals, so 43 51 25 00 is 435.12500. Byte 12 packs power, scan,
 * bandwidth, PTT ID and shift, and byte 13 holds the signal code, while names live in a separate
 * table, seven bytes per channel. RefreshAllChannels decodes all 128 records into rows without
 * touching the image, and EraseEmptyChannels then uses those rows to wipe the records and fields
 * that the grid treats as absent.
 */
#include "model/channel_codec.h"

#include <gtest/gtest.h>

#include "model/frequency.h"
#include "support/test_support.h"

namespace rqm47 {
namespace {

using test::RecordHex;
using test::SetRecordHex;
using test::StartedModel;

// The text of a stored frequency as the grid shows it.
std::string Decoded(const RadioModel& model, int record, int firstByte) {
    // Receive limits apply here, so a stored value outside them is shown clamped; only the text is
    // kept and the clamp flag is dropped.
    return DecodeFrequency(model.radioImage, record, firstByte, model.bands, BandLimits::kReceive,
                           model.decimalSeparator)
        .text;
}

TEST(FrequencyCodecTest, RoundTripsBcd) {
    RadioModel model = StartedModel();
    SetRecordHex(model, 1, "43 51 25 00 14 55 06 25 FF FF FF FF 04 00 FF FF");
    EXPECT_EQ(Decoded(model, 1, 0), "435.12500");
    EXPECT_EQ(Decoded(model, 1, 4), "145.50625");
    ASSERT_TRUE(EncodeFrequency(model, 2, 0, "435.12500"));
    // The encoder writes the digits straight from the text, so 136.00000 becomes 13 60 00 00.
    ASSERT_TRUE(EncodeFrequency(model, 2, 4, "136.00000"));
    EXPECT_EQ(RecordHex(model, 2).substr(0, 23), "43 51 25 00 13 60 00 00");
    // An empty text erases the four bytes to FF, which is how an absent frequency is stored.
    ASSERT_TRUE(EncodeFrequency(model, 2, 4, ""));
    EXPECT_EQ(RecordHex(model, 2).substr(0, 23), "43 51 25 00 FF FF FF FF");
    // The model separator drives both the text that is shown and the text that the encoder
    // accepts.
    model.decimalSeparator = ',';
    EXPECT_EQ(Decoded(model, 1, 0), "435,12500");
    ASSERT_TRUE(EncodeFrequency(model, 2, 0, "145,50625"));
    EXPECT_EQ(RecordHex(model, 2).substr(0, 11), "14 55 06 25");
}

TEST(FrequencyCodecTest, RefusesTextsOfAnotherFormAndDecodesNibblesAboveNineAsEmpty) {
    RadioModel model = StartedModel();
    // Each text here is refused because it has too few decimals, four or five digits before the
    // separator, no digit before it, or a character that is not a digit.
    for (const char* text : {"145.5", "1450.50000", "145x50000", "145 50000", "14505.0000",
                             ".14550000", "145.5000x"}) {
        EXPECT_FALSE(EncodeFrequency(model, 1, 0, text)) << text;
    }
    // Refused texts leave the erased bytes as they were.
    EXPECT_EQ(RecordHex(model, 1).substr(0, 11), "FF FF FF FF");
    // The nibble 0xA in the last byte is not a decimal digit, so the whole value decodes as empty.
    SetRecordHex(model, 1, "43 51 25 0A");
    EXPECT_EQ(Decoded(model, 1, 0), "");
    // The missing hundreds digit is stored as a leading zero nibble.
    ASSERT_TRUE(EncodeFrequency(model, 1, 0, "51.00000"));  // a two-digit frequency keeps its value
    EXPECT_EQ(RecordHex(model, 1).substr(0, 11), "05 10 00 00");
}

// Decoding runs stored values through the same rounding and clamping as typed ones. For example,
// 47 99 99 90 is 479.99990, which rounds to the highest 5 kHz step below the 480 limit, and 00 00
// 00 00 is 0, which is raised to the 136 lower limit.
TEST(FrequencyCodecTest, StoredValuesFollowTheNormalisingRule) {
    RadioModel model = StartedModel();
    const struct {
        const char* bytes;
        const char* text;
        bool clamped;
    } cases[] = {
        {"47 99 99 90", "479.99500", false},  // rounds below the exclusive limit
        {"17 49 99 99", "174.99500", false},
        {"48 00 00 00", "479.99500", true},   // outside: clamped, the bytes stay
        {"50 00 00 00", "479.99500", true},
        {"00 00 00 00", "136.00000", true},
    };
    for (const auto& c : cases) {
        SetRecordHex(model, 1, c.bytes);
        EXPECT_EQ(DecodeFrequency(model.radioImage, 1, 0, model.bands, BandLimits::kReceive, '.'),
                  (NormalizedFrequency{c.text, c.clamped}))
            << c.bytes;
        // Decoding never writes back, so a clamped value is only shown and the stored bytes stay
        // as they are.
        EXPECT_EQ(RecordHex(model, 1).substr(0, 11), c.bytes);
    }
}

TEST(FlagsCodecTest, DecodesByteTwelveInBothLanguages) {
    RadioModel model = StartedModel();
    // 0x04 sets only bit 2 (scan add); every other field reads as zero, which means high power,
    // wide, PTT off and no shift.
    model.radioImage.Set(1, kFlagsByte, 0x04);
    EXPECT_EQ(DecodePower(model.radioImage, 1, model.languageIndex), "High");
    EXPECT_EQ(DecodeScanAdd(model.radioImage, 1, model.languageIndex), "Add");
    EXPECT_EQ(DecodeBandwidth(model.radioImage, 1, model.languageIndex), "Wide");
    EXPECT_EQ(DecodePttId(model.radioImage, 1, model.languageIndex), "Off");
    EXPECT_EQ(DecodeShift(model.radioImage, 1, model.languageIndex), "OFF");
    // 0x3B sets bits 0, 1, 3, 4 and 5. Bit 4 is low power, bit 5 is narrow, bits 0-1 equal to 3
    // mean both PTT IDs, and a clear bit 2 means the channel is deleted from scan.
    model.radioImage.Set(1, kFlagsByte, 0x3B);
    EXPECT_EQ(DecodePower(model.radioImage, 1, model.languageIndex), "Low");
    EXPECT_EQ(DecodeBandwidth(model.radioImage, 1, model.languageIndex), "Narrow");
    EXPECT_EQ(DecodeScanAdd(model.radioImage, 1, model.languageIndex), "Del");
    EXPECT_EQ(DecodePttId(model.radioImage, 1, model.languageIndex), "Both");
    // Language 1 picks the Chinese texts for the same bits.
    model.languageIndex = 1;
    EXPECT_EQ(DecodePower(model.radioImage, 1, model.languageIndex), "低");
    EXPECT_EQ(DecodeBandwidth(model.radioImage, 1, model.languageIndex), "窄带");
    EXPECT_EQ(DecodeScanAdd(model.radioImage, 1, model.languageIndex), "删除");
    EXPECT_EQ(DecodePttId(model.radioImage, 1, model.languageIndex), "两者");
    // Shift lives in bits 6-7: the value 3 (0xC0) shows as off, the same as 0, while 1 (0x40)
    // shows as minus.
    model.radioImage.Set(1, kFlagsByte, 0xC0);
    EXPECT_EQ(DecodeShift(model.radioImage, 1, model.languageIndex), "关");
    model.radioImage.Set(1, kFlagsByte, 0x40);
    EXPECT_EQ(DecodeShift(model.radioImage, 1, model.languageIndex), "-");
}

// Each case writes one field over a known byte and checks the result: bandwidth is bit 5, power
// bit 4, scan add bit 2, PTT ID bits 0-1 and shift bits 6-7, and all other bits are kept. Encoders
// accept texts in either language, and a PTT text they do not know stores 3. For shift, minus
// stores 1 and plus stores 2, so 0xFF with minus becomes 0x7F and 0x3F with plus becomes 0xBF.
TEST(FlagsCodecTest, EncodersChangeOnlyTheirOwnBits) {
    RadioModel model = StartedModel();
    const struct {
        void (*encode)(RadioModel&, int, std::string_view);
        const char* text;
        std::uint8_t before;
        std::uint8_t after;
    } cases[] = {
        {EncodeBandwidth, "narrow", 0x00, 0x20},  {EncodeBandwidth, "宽带", 0xFF, 0xDF},
        {EncodeBandwidth, "Wide", 0x20, 0x00},    {EncodePower, "Low", 0x08, 0x18},
        {EncodePower, "高", 0xFF, 0xEF},          {EncodeScanAdd, "Del", 0xFF, 0xFB},
        {EncodeScanAdd, "添加", 0x00, 0x04},      {EncodePttId, "Off", 0xFF, 0xFC},
        {EncodePttId, "发射开始", 0xF0, 0xF1},    {EncodePttId, "EOT", 0x03, 0x02},
        {EncodePttId, "anything", 0x00, 0x03},    {EncodeShift, "-", 0xFF, 0x7F},
        {EncodeShift, "+", 0x3F, 0xBF},           {EncodeShift, "OFF", 0xFF, 0x3F},
    };
    for (const auto& c : cases) {
        model.radioImage.Set(1, kFlagsByte, c.before);
        c.encode(model, 1, c.text);
        EXPECT_EQ(model.radioImage.At(1, kFlagsByte), c.after) << c.text;
    }
}

// The stored byte is the shown number minus one, so 0x0E is 15. Values above 0x0E, such as 0x0F,
// 0x13 or an erased 0xFF, show as 1.
TEST(SignalCodeCodecTest, ShowsOneToFifteen) {
    RadioModel model = StartedModel();
    const std::pair<std::uint8_t, const char*> cases[] = {
        {0x00, "1"}, {0x0E, "15"}, {0x0F, "1"}, {0xFF, "1"}, {0x13, "1"}};
    for (const auto& [stored, shown] : cases) {
        model.radioImage.Set(1, kSignalCodeByte, stored);
        EXPECT_EQ(DecodeSignalCode(model.radioImage, 1), shown);
    }
    // Encoding subtracts one again: 15 stores 0x0E and 1 stores 0x00.
    EncodeSignalCode(model, 1, "15");
    EXPECT_EQ(model.radioImage.At(1, kSignalCodeByte), 0x0E);
    EncodeSignalCode(model, 1, "1");
    EXPECT_EQ(model.radioImage.At(1, kSignalCodeByte), 0x00);
}

TEST(NameCodecTest, PacksSevenBytesPerChannelAcrossRecords) {
    // A name byte sits at 0x8C0 + (channel - 1) * 7 + index, so channel 128's last byte is 0x8C0 +
    // 889 + 6 = 0xC3F. The record number is the address divided by 16 and the byte is the
    // remainder, which lets a name run across two records.
    EXPECT_EQ(NameAddress(1, 0), 0x8C0);
    EXPECT_EQ(NameAddress(3, 0), 0x8CE);
    EXPECT_EQ(NameAddress(3, 6), 0x8D4);
    EXPECT_EQ(NameAddress(128, 6), 0xC3F);

    RadioModel model = StartedModel();
    // Channel 3 starts at 0x8CE. R and E fill record 0x8C bytes 14-15, and PEAT1 continues at
    // record 0x8D byte 0, ending before channel 4's first byte at 0x8D5.
    ASSERT_TRUE(EncodeChannelName(model, 3, "REPEAT1"));
    EXPECT_EQ(RecordHex(model, 0x8C), "FF FF FF FF FF FF FF FF FF FF FF FF FF FF 52 45");
    EXPECT_EQ(RecordHex(model, 0x8D).substr(0, 17), "50 45 41 54 31 FF");
    EXPECT_EQ(DecodeChannelName(model.radioImage, 3), "REPEAT1");
    // Channel 128 spans 0xC39 to 0xC3F, the last seven bytes of record 0xC3, and the four unused
    // bytes are filled with FF.
    ASSERT_TRUE(EncodeChannelName(model, 128, "END"));
    EXPECT_EQ(RecordHex(model, 0xC3).substr(27), "45 4E 44 FF FF FF FF");
    // A shorter name overwrites all seven bytes, so the old tail in record 0x8D returns to FF.
    ASSERT_TRUE(EncodeChannelName(model, 3, "ab"));
    EXPECT_EQ(DecodeChannelName(model.radioImage, 3), "ab");
    EXPECT_EQ(RecordHex(model, 0x8C).substr(42), "61 62");
    EXPECT_EQ(RecordHex(model, 0x8D).substr(0, 17), "FF FF FF FF FF FF");
}

TEST(NameCodecTest, SkipsErasedBytesAndRefusesWhatDoesNotFit) {
    RadioModel model = StartedModel();
    // FF bytes inside a name are skipped when decoding, so A, FF, B reads as AB.
    const std::uint8_t bytes[] = {0x41, 0xFF, 0x42, 0xFF, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 7; ++i) {
        model.radioImage.SetAddress(NameAddress(1, i), bytes[i]);
    }
    EXPECT_EQ(DecodeChannelName(model.radioImage, 1), "AB");
    // Eight characters do not fit in seven bytes, and characters without a single-byte code are
    // refused; in both cases the stored name stays.
    EXPECT_FALSE(EncodeChannelName(model, 1, "ABCDEFGH"));
    EXPECT_FALSE(EncodeChannelName(model, 1, "信道"));
    EXPECT_EQ(DecodeChannelName(model.radioImage, 1), "AB");
    // Non-ASCII characters that have a single-byte code are accepted: é stores 0xE9 and € stores
    // 0x80, and decoding turns them back into UTF-8.
    ASSERT_TRUE(EncodeChannelName(model, 1, "Café€"));
    EXPECT_EQ(model.radioImage.AtAddress(NameAddress(1, 3)), 0xE9);
    EXPECT_EQ(model.radioImage.AtAddress(NameAddress(1, 4)), 0x80);
    EXPECT_EQ(DecodeChannelName(model.radioImage, 1), "Café€");
}

TEST(RefreshAllChannelsTest, DecodesUsedChannelsAndTheCleanUpErasesEmptyOnes) {
    RadioModel model = StartedModel();
    // These four records test the used rule. Record 1 is complete, record 2 has no receive
    // frequency, record 3 has no transmit frequency but keeps its tone bytes, and record 4 has a
    // nibble above 9 in its receive value.
    SetRecordHex(model, 1, "43 51 25 00 43 61 25 00 85 08 23 C0 3B 0E 12 34");
    SetRecordHex(model, 2, "FF FF FF FF 43 61 25 00 85 08 23 C0 3B 0E 12 34");
    SetRecordHex(model, 3, "14 55 00 00 FF FF FF FF 85 08 23 C0 04 00 FF FF");
    SetRecordHex(model, 4, "14 5A 00 00 14 55 00 00 FF FF FF FF 04 00 FF FF");
    // The name goes into the separate name table, so the image comparison below also shows that
    // refreshing leaves the name table untouched.
    EncodeChannelName(model, 1, "LOCAL");
    const RadioImage before = model.radioImage;
    const ChannelRefresh refreshed = RefreshAllChannels(model);
    const ChannelRows& rows = refreshed.rows;
    ASSERT_EQ(rows.size(), 128u);
    EXPECT_EQ(refreshed.clampedCount, 0);
    EXPECT_EQ(model.radioImage, before);  // decoding changes nothing

    const ChannelRow& one = rows[0];
    EXPECT_TRUE(one.used);
    // Bytes 8-9 (85 08) decode to 88.5 in the decode column and bytes 10-11 (23 C0) to D023I in
    // the encode column. Byte 12 (0x3B) gives Low, Del, Narrow and Both, and byte 13 (0x0E) gives
    // signal code 15.
    const char* expected[] = {"1",     "435.12500", "436.12500", "88.5", "D023I",
                              "Low",   "Del",       "Narrow",    "LOCAL", "15",
                              "Both",  "",          "",          "",      ">>"};
    for (int c = 0; c < kGridColumnCount; ++c) {
        EXPECT_EQ(one.cells[static_cast<std::size_t>(c)], expected[c]) << "column " << c;
    }
    // Record 2 has a transmit frequency but no receive one, yet it is still unused and its cells
    // are empty.
    EXPECT_FALSE(rows[1].used);
    EXPECT_EQ(rows[1][GridColumn::kRxFrequency], "");
    EXPECT_TRUE(rows[2].used);
    // Without a transmit frequency the encode tone is not shown, even though bytes 10-11 hold one;
    // the decode tone is still shown.
    EXPECT_EQ(rows[2][GridColumn::kTxFrequency], "");
    EXPECT_EQ(rows[2][GridColumn::kEncode], "");
    EXPECT_EQ(rows[2][GridColumn::kDecode], "88.5");
    EXPECT_FALSE(rows[3].used);  // a nibble above 9 means no frequency

    // Cleanup erases the whole record of each unused row. In a used row without a transmit
    // frequency it erases only the encode tone bytes, so record 3 keeps its other bytes and
    // channel 1's name survives.
    EraseEmptyChannels(model.radioImage, rows);
    EXPECT_EQ(RecordHex(model, 1), "43 51 25 00 43 61 25 00 85 08 23 C0 3B 0E 12 34");
    EXPECT_EQ(RecordHex(model, 2), "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
    EXPECT_EQ(RecordHex(model, 3), "14 55 00 00 FF FF FF FF 85 08 FF FF 04 00 FF FF");
    EXPECT_EQ(RecordHex(model, 4), "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
    EXPECT_EQ(DecodeChannelName(model.radioImage, 1), "LOCAL");
    // The clean image shows the same rows.
    EXPECT_EQ(RefreshAllChannels(model).rows[2].cells, rows[2].cells);
}

TEST(RefreshAllChannelsTest, OutOfRangeFrequenciesAreCountedAndShownClampedButKept) {
    RadioModel model = StartedModel();
    // Record 7's receive value is 500 MHz and record 8's transmit value is 1 MHz. Each clamped
    // field adds one to clampedCount, and neither makes its channel unused.
    SetRecordHex(model, 7, "50 00 00 00 14 50 00 00 FF FF FF FF 04 00 FF FF");
    SetRecordHex(model, 8, "14 50 00 00 01 00 00 00 FF FF FF FF 04 00 FF FF");
    ChannelRefresh refreshed = RefreshAllChannels(model);
    EXPECT_EQ(refreshed.rows[6][GridColumn::kRxFrequency], "479.99500");
    EXPECT_EQ(refreshed.rows[7][GridColumn::kTxFrequency], "136.00000");
    EXPECT_EQ(refreshed.clampedCount, 2);
    // Cleanup does not rewrite clamped values, so the out-of-range bytes remain.
    EraseEmptyChannels(model.radioImage, refreshed.rows);
    EXPECT_EQ(RecordHex(model, 7).substr(0, 11), "50 00 00 00");
    EXPECT_EQ(RecordHex(model, 8).substr(0, 23), "14 50 00 00 01 00 00 00");
}

TEST(RefreshAllChannelsTest, DefaultImageHasNoChannelsAndChineseTexts) {
    RadioModel model = StartedModel();
    model.languageIndex = 1;
    // Only record 9, written here, is used, so the started image holds no channels of its own. Its
    // erased tone bytes show 无 (none), and flags byte 0x04 gives high power and PTT off in
    // Chinese.
    SetRecordHex(model, 9, "14 55 00 00 14 55 00 00 FF FF FF FF 04 00 FF FF");
    const auto rows = RefreshAllChannels(model).rows;
    int used = 0;
    for (const auto& row : rows) {
        used += row.used ? 1 : 0;
    }
    EXPECT_EQ(used, 1);
    EXPECT_EQ(rows[8][GridColumn::kDecode], "无");
    EXPECT_EQ(rows[8][GridColumn::kTxPower], "高");
    EXPECT_EQ(rows[8][GridColumn::kPttId], "关");
}

}  // namespace
}  // namespace rqm47
