#include "model/frequency.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace rqm47 {
namespace {

struct NormalizeCase {
    const char* text;
    int selector;
    const char* expected;
    bool reported;
};

TEST(NormalizeFrequencyTest, RoundsToTheNearerRasterAndClampsOutOfRange) {
    const NormalizeCase cases[] = {
        {"145.5", 0, "145.50000", false},
        {"145.5031", 0, "145.50500", false},
        {"145.502", 0, "145.50000", false},
        {"145.506", 0, "145.50625", false},
        {"145.5025", 0, "145.50500", false},  // tie: the 5 kHz point wins
        {"145.50250000000000000001", 0, "145.50500", false},
        {"435.0125", 0, "435.01250", false},
        {"435.01", 0, "435.01000", false},
        {"136", 0, "136.00000", false},
        {"174.996", 0, "174.99500", false},
        {"174.99999", 0, "175.00000", false},  // the raster may reach the exclusive limit
        {"175", 0, "174.99500", true},  // upper limits are exclusive
        {"480", 0, "479.99500", true},
        {"100", 0, "136.00000", true},
        {"300", 0, "174.99500", true},
        {"300", 1, "174.99500", true},
        {"1000000", 0, "479.99500", true},
        {"-145", 0, "136.00000", true},
        {"", 0, "136.00000", true},
        {"abc", 0, "136.00000", false},  // not a number: lower limit, no report
        {"abc.", 0, "136.00000", true},  // a point: read as 0, out of range
    };
    for (const auto& c : cases) {
        RadioModel model = test::StartedModel();
        test::RecordingReporter reporter;
        model.rangeReporter = &reporter;
        model.bandSelector = static_cast<std::uint8_t>(c.selector);
        EXPECT_EQ(NormalizeFrequency(model, c.text), c.expected) << c.text;
        EXPECT_EQ(reporter.messages.size(), c.reported ? 1u : 0u) << c.text;
        if (c.reported && !reporter.messages.empty()) {
            EXPECT_EQ(reporter.messages[0], "Frequency is out of range.");
        }
    }
}

TEST(NormalizeFrequencyTest, UsesTheLocaleSeparatorWithoutAPoint) {
    RadioModel model = test::StartedModel();
    model.decimalSeparator = ',';
    EXPECT_EQ(NormalizeFrequency(model, "145,5031"), "145,50500");
    EXPECT_EQ(NormalizeFrequency(model, "145.5031"), "145,50500");
    model.decimalSeparator = '.';
    EXPECT_EQ(NormalizeFrequency(model, "145,5"), "136.00000");  // no number in this locale
}

TEST(NormalizeFrequencyTest, TransmitLimitsApplyWithSelectorOne) {
    RadioModel model = test::StartedModel();
    model.bandHigh[kVhfTx] = 174;
    test::RecordingReporter reporter;
    model.rangeReporter = &reporter;
    model.bandSelector = 0;
    EXPECT_EQ(NormalizeFrequency(model, "174.5"), "174.50000");
    model.bandSelector = 1;
    EXPECT_EQ(NormalizeFrequency(model, "174.0"), "173.99500");
    EXPECT_EQ(NormalizeFrequency(model, "200"), "173.99500");  // between the bands
    EXPECT_EQ(reporter.messages.size(), 2u);
}

TEST(NormalizeFrequencyTest, ReportsInTheModelsLanguage) {
    RadioModel model = test::StartedModel();
    test::RecordingReporter reporter;
    model.rangeReporter = &reporter;
    model.languageIndex = 1;
    NormalizeFrequency(model, "500");
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0], "频率超出范围。");
}

TEST(BandLimitsTest, LoadsStoredLimitsWithTheDigitQuirks) {
    const struct {
        const char* d0;
        const char* d1;
        std::array<std::int16_t, 4> low;
        std::array<std::int16_t, 4> high;
        std::array<std::int16_t, 2> base;
    } cases[] = {
        {"13 60 17 50 13 60 17 50 13 60 FF FF FF FF FF FF",
         "40 00 48 00 40 00 48 00 40 00 FF FF FF FF FF FF", {136, 136, 400, 400},
         {175, 175, 480, 480}, {136, 400}},
        {"14 40 14 80 14 40 17 40 1A 60 FF FF FF FF FF FF",
         "43 00 44 00 43 00 44 00 FF FF FF FF FF FF FF FF", {144, 144, 430, 430},
         {148, 174, 440, 440}, {16, 0}},  // 0x1A reads 1, 0xFF reads 0; the base is not checked
        {"13 65 17 59 13 60 17 50 13 60 FF FF FF FF FF FF",
         "40 00 48 00 40 00 48 00 40 00 FF FF FF FF FF FF", {136, 136, 400, 400},
         {175, 175, 480, 480}, {136, 400}},  // the low digit of B is dropped
    };
    for (const auto& c : cases) {
        RadioModel model = test::StartedModel();
        test::SetRecordHex(model, 0xD0, c.d0);
        test::SetRecordHex(model, 0xD1, c.d1);
        LoadBandLimits(model);
        EXPECT_EQ(model.bandLow, c.low) << c.d0;
        EXPECT_EQ(model.bandHigh, c.high) << c.d0;
        EXPECT_EQ(model.bandBase, c.base) << c.d0;
    }
}

TEST(BandLimitsTest, ImplausibleLimitsRestoreTheBuiltInOnesInTheImage) {
    const char* cases[] = {
        "FF FF 17 50 13 60 17 50 13 60 FF FF FF FF FF FF",  // low reads 0
        "17 50 13 60 13 60 17 50 13 60 FF FF FF FF FF FF",  // low above high
        "04 90 17 50 13 60 17 50 13 60 FF FF FF FF FF FF",  // 49 MHz
        "13 60 17 50 13 60 53 10 13 60 FF FF FF FF FF FF",  // 531 MHz
    };
    for (const char* d0 : cases) {
        RadioModel model = test::StartedModel();
        test::SetRecordHex(model, 0xD0, d0);
        model.radioImage.Set(0xD1, 0, 0x44);
        LoadBandLimits(model);
        EXPECT_EQ(model.bandLow, kBuiltInBandLow) << d0;
        EXPECT_EQ(model.bandHigh, kBuiltInBandHigh) << d0;
        EXPECT_EQ(test::RecordHex(model, 0xD0), "13 60 17 50 13 60 17 50 13 60 FF FF FF FF FF FF");
        EXPECT_EQ(test::RecordHex(model, 0xD1), "40 00 48 00 40 00 48 00 40 00 FF FF FF FF FF FF");
    }
}

TEST(BandLimitsTest, LimitsOfFiftyAndFiveHundredThirtyArePlausible) {
    RadioModel model = test::StartedModel();
    test::SetRecordHex(model, 0xD0, "05 00 17 50 13 60 17 50 13 60 FF FF FF FF FF FF");
    test::SetRecordHex(model, 0xD1, "40 00 53 00 40 00 48 00 40 00 FF FF FF FF FF FF");
    LoadBandLimits(model);
    EXPECT_EQ(model.bandLow[kVhfRx], 50);
    EXPECT_EQ(model.bandHigh[kUhfRx], 530);
    model.rangeReporter = nullptr;
    EXPECT_EQ(NormalizeFrequency(model, "51"), "51.00000");
}

}  // namespace
}  // namespace rqm47
