#include "model/channel_codec.h"

#include <gtest/gtest.h>

#include "model/frequency.h"
#include "support/test_support.h"

namespace rqm47 {
namespace {

using test::RecordHex;
using test::SetRecordHex;
using test::StartedModel;

TEST(FrequencyCodecTest, RoundTripsBcd) {
    RadioModel model = StartedModel();
    SetRecordHex(model, 1, "43 51 25 00 14 55 06 25 FF FF FF FF 04 00 FF FF");
    EXPECT_EQ(DecodeFrequency(model, 1, 0), "435.12500");
    EXPECT_EQ(DecodeFrequency(model, 1, 4), "145.50625");
    ASSERT_TRUE(EncodeFrequency(model, 2, 0, "435.12500"));
    ASSERT_TRUE(EncodeFrequency(model, 2, 4, "136.00000"));
    EXPECT_EQ(RecordHex(model, 2).substr(0, 23), "43 51 25 00 13 60 00 00");
    ASSERT_TRUE(EncodeFrequency(model, 2, 4, ""));
    EXPECT_EQ(RecordHex(model, 2).substr(0, 23), "43 51 25 00 FF FF FF FF");
    model.decimalSeparator = ',';
    EXPECT_EQ(DecodeFrequency(model, 1, 0), "435,12500");
    ASSERT_TRUE(EncodeFrequency(model, 2, 0, "145,50625"));
    EXPECT_EQ(RecordHex(model, 2).substr(0, 11), "14 55 06 25");
}

TEST(FrequencyCodecTest, RefusesTextsOfAnotherFormAndDecodesNibblesAboveNineAsEmpty) {
    RadioModel model = StartedModel();
    EXPECT_FALSE(EncodeFrequency(model, 1, 0, "145.5"));
    EXPECT_FALSE(EncodeFrequency(model, 1, 0, "1450.50000"));
    EXPECT_EQ(RecordHex(model, 1).substr(0, 11), "FF FF FF FF");
    SetRecordHex(model, 1, "43 51 25 0A");
    EXPECT_EQ(DecodeFrequency(model, 1, 0), "");
    ASSERT_TRUE(EncodeFrequency(model, 1, 0, "51.00000"));  // a two-digit frequency keeps its value
    EXPECT_EQ(RecordHex(model, 1).substr(0, 11), "05 10 00 00");
}

TEST(FlagsCodecTest, DecodesByteTwelveInBothLanguages) {
    RadioModel model = StartedModel();
    model.radioImage.Set(1, kFlagsByte, 0x04);
    EXPECT_EQ(DecodePower(model, 1), "High");
    EXPECT_EQ(DecodeScanAdd(model, 1), "Add");
    EXPECT_EQ(DecodeBandwidth(model, 1), "Wide");
    EXPECT_EQ(DecodePttId(model, 1), "Off");
    EXPECT_EQ(DecodeShift(model, 1), "OFF");
    model.radioImage.Set(1, kFlagsByte, 0x3B);
    EXPECT_EQ(DecodePower(model, 1), "Low");
    EXPECT_EQ(DecodeBandwidth(model, 1), "Narrow");
    EXPECT_EQ(DecodeScanAdd(model, 1), "Del");
    EXPECT_EQ(DecodePttId(model, 1), "Both");
    model.languageIndex = 1;
    EXPECT_EQ(DecodePower(model, 1), "低");
    EXPECT_EQ(DecodeBandwidth(model, 1), "窄带");
    EXPECT_EQ(DecodeScanAdd(model, 1), "删除");
    EXPECT_EQ(DecodePttId(model, 1), "两者");
    model.radioImage.Set(1, kFlagsByte, 0xC0);
    EXPECT_EQ(DecodeShift(model, 1), "关");
    model.radioImage.Set(1, kFlagsByte, 0x40);
    EXPECT_EQ(DecodeShift(model, 1), "-");
}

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

TEST(SignalCodeCodecTest, ShowsOneToFifteen) {
    RadioModel model = StartedModel();
    const std::pair<std::uint8_t, const char*> cases[] = {
        {0x00, "1"}, {0x0E, "15"}, {0x0F, "1"}, {0xFF, "1"}, {0x13, "1"}};
    for (const auto& [stored, shown] : cases) {
        model.radioImage.Set(1, kSignalCodeByte, stored);
        EXPECT_EQ(DecodeSignalCode(model, 1), shown);
    }
    EncodeSignalCode(model, 1, "15");
    EXPECT_EQ(model.radioImage.At(1, kSignalCodeByte), 0x0E);
    EncodeSignalCode(model, 1, "1");
    EXPECT_EQ(model.radioImage.At(1, kSignalCodeByte), 0x00);
}

TEST(NameCodecTest, PacksSevenBytesPerChannelAcrossRecords) {
    EXPECT_EQ(NameAddress(1, 0), 0x8C0);
    EXPECT_EQ(NameAddress(3, 0), 0x8CE);
    EXPECT_EQ(NameAddress(3, 6), 0x8D4);
    EXPECT_EQ(NameAddress(128, 6), 0xC3F);

    RadioModel model = StartedModel();
    ASSERT_TRUE(EncodeChannelName(model, 3, "REPEAT1"));
    EXPECT_EQ(RecordHex(model, 0x8C), "FF FF FF FF FF FF FF FF FF FF FF FF FF FF 52 45");
    EXPECT_EQ(RecordHex(model, 0x8D).substr(0, 17), "50 45 41 54 31 FF");
    EXPECT_EQ(DecodeChannelName(model, 3), "REPEAT1");
    ASSERT_TRUE(EncodeChannelName(model, 128, "END"));
    EXPECT_EQ(RecordHex(model, 0xC3).substr(27), "45 4E 44 FF FF FF FF");
    ASSERT_TRUE(EncodeChannelName(model, 3, "ab"));
    EXPECT_EQ(DecodeChannelName(model, 3), "ab");
    EXPECT_EQ(RecordHex(model, 0x8C).substr(42), "61 62");
    EXPECT_EQ(RecordHex(model, 0x8D).substr(0, 17), "FF FF FF FF FF FF");
}

TEST(NameCodecTest, SkipsErasedBytesAndRefusesWhatDoesNotFit) {
    RadioModel model = StartedModel();
    const std::uint8_t bytes[] = {0x41, 0xFF, 0x42, 0xFF, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 7; ++i) {
        model.radioImage.SetAddress(NameAddress(1, i), bytes[i]);
    }
    EXPECT_EQ(DecodeChannelName(model, 1), "AB");
    EXPECT_FALSE(EncodeChannelName(model, 1, "ABCDEFGH"));
    EXPECT_FALSE(EncodeChannelName(model, 1, "信道"));
    EXPECT_EQ(DecodeChannelName(model, 1), "AB");
    ASSERT_TRUE(EncodeChannelName(model, 1, "Café€"));
    EXPECT_EQ(model.radioImage.AtAddress(NameAddress(1, 3)), 0xE9);
    EXPECT_EQ(model.radioImage.AtAddress(NameAddress(1, 4)), 0x80);
    EXPECT_EQ(DecodeChannelName(model, 1), "Café€");
}

TEST(RefreshAllChannelsTest, DecodesUsedChannelsAndErasesEmptyOnes) {
    RadioModel model = StartedModel();
    test::RecordingReporter reporter;
    model.rangeReporter = &reporter;
    SetRecordHex(model, 1, "43 51 25 00 43 61 25 00 85 08 23 C0 3B 0E 12 34");
    SetRecordHex(model, 2, "FF FF FF FF 43 61 25 00 85 08 23 C0 3B 0E 12 34");
    SetRecordHex(model, 3, "14 55 00 00 FF FF FF FF 85 08 23 C0 04 00 FF FF");
    SetRecordHex(model, 4, "14 5A 00 00 14 55 00 00 FF FF FF FF 04 00 FF FF");
    EncodeChannelName(model, 1, "LOCAL");
    const auto rows = RefreshAllChannels(model);
    ASSERT_EQ(rows.size(), 128u);

    const ChannelRow& one = rows[0];
    EXPECT_TRUE(one.used);
    const char* expected[] = {"1",     "435.12500", "436.12500", "88.5", "D023I",
                              "Low",   "Del",       "Narrow",    "LOCAL", "15",
                              "Both",  "",          "",          "",      ">>"};
    for (int c = 0; c < kGridColumnCount; ++c) {
        EXPECT_EQ(one.cells[static_cast<std::size_t>(c)], expected[c]) << "column " << c;
    }
    EXPECT_EQ(RecordHex(model, 1), "43 51 25 00 43 61 25 00 85 08 23 C0 3B 0E 12 34");

    EXPECT_FALSE(rows[1].used);
    EXPECT_EQ(rows[1][GridColumn::kRxFrequency], "");
    EXPECT_EQ(RecordHex(model, 2), "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");

    EXPECT_TRUE(rows[2].used);
    EXPECT_EQ(rows[2][GridColumn::kTxFrequency], "");
    EXPECT_EQ(rows[2][GridColumn::kEncode], "");
    EXPECT_EQ(rows[2][GridColumn::kDecode], "88.5");
    EXPECT_EQ(RecordHex(model, 3), "14 55 00 00 FF FF FF FF 85 08 FF FF 04 00 FF FF");

    EXPECT_FALSE(rows[3].used);  // a nibble above 9 means no frequency
    EXPECT_EQ(RecordHex(model, 4), "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
    EXPECT_TRUE(reporter.messages.empty());
}

TEST(RefreshAllChannelsTest, OutOfRangeFrequenciesAreReportedAndShownClampedButKept) {
    RadioModel model = StartedModel();
    test::RecordingReporter reporter;
    model.rangeReporter = &reporter;
    SetRecordHex(model, 7, "50 00 00 00 14 50 00 00 FF FF FF FF 04 00 FF FF");
    const auto rows = RefreshAllChannels(model);
    EXPECT_EQ(rows[6][GridColumn::kRxFrequency], "479.99500");
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(RecordHex(model, 7).substr(0, 11), "50 00 00 00");
}

TEST(RefreshAllChannelsTest, DefaultImageHasNoChannelsAndChineseTexts) {
    RadioModel model = StartedModel();
    model.languageIndex = 1;
    SetRecordHex(model, 9, "14 55 00 00 14 55 00 00 FF FF FF FF 04 00 FF FF");
    const auto rows = RefreshAllChannels(model);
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
