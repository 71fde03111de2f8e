/*
 * Checks the tone list and codec: the 261 entries of off text, CTCSS tones and DCS codes in both
 * polarities, their two stored bytes at a record offset, decoding of stored values outside the
 * list, and NormalizeTone's clamping and fallback for typed text.
 */
#include "model/tone.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace rqm47 {
namespace {

constexpr int kRecord = 1;

// Writes the tone at bytes 8 and 9 of the test record and returns them low byte first as "LL HH";
// the buffer holds those five characters and the terminator.
std::string EncodedHex(RadioModel& model, const std::string& text) {
    EncodeTone(model, kRecord, 8, text);
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X %02X", model.radioImage.At(kRecord, 8),
                  model.radioImage.At(kRecord, 9));
    return buffer;
}

std::string DecodedFrom(RadioModel& model, std::uint8_t low, std::uint8_t high) {
    model.radioImage.Set(kRecord, 8, low);
    model.radioImage.Set(kRecord, 9, high);
    return DecodeTone(model.radioImage, kRecord, 8, model.languageIndex, model.decimalSeparator);
}

TEST(ToneListTest, HasTheFixedOrderAndLanguageDependentOffText) {
    RadioModel model = test::StartedModel();
    auto list = ToneList(model);
    // The list runs from the off text through the CTCSS tones 67.0 to 254.1 at 1 to 50, then D023N
    // to D754N at 51 to 155 and D023I to D754I at 156 to 260.
    ASSERT_EQ(list.size(), 261u);
    EXPECT_EQ(list[0], "None");
    EXPECT_EQ(list[1], "67.0");
    EXPECT_EQ(list[9], "88.5");
    EXPECT_EQ(list[50], "254.1");
    EXPECT_EQ(list[51], "D023N");
    EXPECT_EQ(list[144], "D645N");
    EXPECT_EQ(list[155], "D754N");
    EXPECT_EQ(list[156], "D023I");
    EXPECT_EQ(list[260], "D754I");
    model.languageIndex = 1;
    model.decimalSeparator = ',';
    list = ToneList(model);
    EXPECT_EQ(list[0], "无");
    EXPECT_EQ(list[9], "88,5");
}

TEST(ToneCodecTest, EveryListEntryRoundTripsInBothLanguagesAndSeparators) {
    for (std::uint8_t language : {0, 1}) {
        for (char separator : {'.', ','}) {
            RadioModel model = test::StartedModel();
            model.languageIndex = language;
            model.decimalSeparator = separator;
            for (const std::string& text : ToneList(model)) {
                EncodeTone(model, kRecord, 10, text);
                EXPECT_EQ(DecodeTone(model.radioImage, kRecord, 10, model.languageIndex, model.decimalSeparator), text);
            }
        }
    }
}

TEST(ToneCodecTest, EncodesTheStoredForm) {
    RadioModel model = test::StartedModel();
    const std::pair<const char*, const char*> cases[] = {
        {"None", "FF FF"}, {"无", "FF FF"},    {"67.0", "70 06"},  {"88.5", "85 08"},
        {"254.1", "41 25"}, {"100.0", "00 10"}, {"D023N", "23 80"}, {"D023I", "23 C0"},
        {"D754I", "54 C7"}, {"", "00 00"},
    };
    // A CTCSS tone is its tenths in BCD, low byte first, so 67.0 is 0670 stored as 70 06; a DCS
    // code keeps its digits in BCD with 0x80 added to the high byte for N and 0xC0 for I, so D754I
    // gives 54 C7.
    for (const auto& [text, hex] : cases) {
        EXPECT_EQ(EncodedHex(model, text), hex) << text;
    }
}

TEST(ToneCodecTest, DecodesOddStoredValues) {
    RadioModel model = test::StartedModel();
    EXPECT_EQ(DecodedFrom(model, 0x12, 0x45), "None");     // 01 type bits
    EXPECT_EQ(DecodedFrom(model, 0x00, 0xFF), "None");
    EXPECT_EQ(DecodedFrom(model, 0x00, 0x00), "60.0");     // clamped up
    EXPECT_EQ(DecodedFrom(model, 0x99, 0x29), "259.9");    // clamped down
    EXPECT_EQ(DecodedFrom(model, 0x89, 0x80), "D089N");    // not octal, shown as stored
    EXPECT_EQ(DecodedFrom(model, 0xAB, 0x8F), "D000N");    // nibbles beyond 9
    model.languageIndex = 1;
    EXPECT_EQ(DecodedFrom(model, 0xFF, 0xFF), "无");
}

TEST(NormalizeToneTest, ClampsFormatsAndFallsBack) {
    RadioModel model = test::StartedModel();
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"55", "60.0"},     {"300", "259.9"},   {"88.5", "88.5"},   {"100", "100.0"},
        {"259.95", "259.9"}, {"88.55", "88.6"}, {"D800N", "D777N"}, {"D1234N", "D123N"},
        {"D99AN", "D099N"}, {"D12N", "D023N"},  {"", "None"},       {"None", "None"},
        {"abc", "60.0"},
    };
    // Typed tones are clamped to 60.0 to 259.9 and rounded to one decimal, DCS codes above 777
    // become 777 and keep only three digits, text with no number becomes 60.0, and a DCS code too
    // short to use takes the given fallback.
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeTone(model, c.text, "D023N"), c.expected) << c.text;
    }
    model.languageIndex = 1;
    // In Chinese the off text is 无, so the English None is read as a number and clamped.
    EXPECT_EQ(NormalizeTone(model, "None", "D023N"), "60.0");
    EXPECT_EQ(NormalizeTone(model, "无", "D023N"), "无");
    model.decimalSeparator = ',';
    EXPECT_EQ(NormalizeTone(model, "88,5", "x"), "88,5");
}

}  // namespace
}  // namespace rqm47
