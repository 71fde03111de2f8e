/*
 * Checks frequency text handling against the band table. NormalizeFrequency rounds a typed value
 * to a 5 kHz or 6.25 kHz step and clamps it to the receive or transmit limits, giving five-decimal
 * text and a clamp flag. LoadBandLimits reads the limits from records 0xD0 and 0xD1 and writes the
 * built-in limits back when the stored ones are implausible. TypedFrequency turns raw input with
 * either decimal sign into point form or rejects it.
 */
#include "model/frequency.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace rqm47 {
namespace {

struct NormalizeCase {
    const char* text;
    BandLimits which;
    const char* expected;
    bool clamped;
};

constexpr BandLimits kRx = BandLimits::kReceive;
constexpr BandLimits kTx = BandLimits::kTransmit;

TEST(NormalizeFrequencyTest, RoundsToTheNearerRasterAndClampsOutOfRange) {
    // 145.5031 lies 1.9 kHz from the 5 kHz step 145.505 and 3.15 kHz from the 6.25 kHz step
    // 145.50625, so the first wins; 145.506 is only 0.25 kHz from 145.50625. Values at or above an
    // upper limit end up on the highest 5 kHz step below it, and 300 lies between the bands and
    // goes to the VHF top.
    const NormalizeCase cases[] = {
        {"145.5", kRx, "145.50000", false},
        {"145.5031", kRx, "145.50500", false},
        {"145.502", kRx, "145.50000", false},
        {"145.506", kRx, "145.50625", false},
        {"145.5025", kRx, "145.50500", false},  // tie: the 5 kHz point wins
        {"145.50250000000000000001", kRx, "145.50500", false},
        {"435.0125", kRx, "435.01250", false},
        {"435.01", kRx, "435.01000", false},
        {"136", kRx, "136.00000", false},
        {"174.996", kRx, "174.99500", false},
        {"175", kRx, "174.99500", true},  // upper limits are exclusive
        {"480", kRx, "479.99500", true},
        {"100", kRx, "136.00000", true},
        {"300", kRx, "174.99500", true},
        {"300", kTx, "174.99500", true},
        {"1000000", kRx, "479.99500", true},
        {"-145", kRx, "136.00000", true},
        {"", kRx, "136.00000", true},
        {"abc", kRx, "136.00000", false},  // not a number: lower limit, not clamped
        {"abc.", kRx, "136.00000", true},  // a point: read as 0, out of range
    };
    // As the results show, the default table spans 136-175 and 400-480 MHz for receive.
    const BandTable bands;
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeFrequency(bands, c.text, c.which, '.'),
                  (NormalizedFrequency{c.expected, c.clamped}))
            << c.text;
    }
}

TEST(NormalizeFrequencyTest, RoundingNeverReachesAnExclusiveUpperLimit) {
    // 174.99999 would round to 175.000, the limit itself, so it stays at 174.99500 without a
    // clamp. 479.9938 is only 0.05 kHz from the 6.25 kHz step 479.99375, which is below the limit
    // and kept.
    BandTable bands;
    bands.high[kVhfTx] = 174;
    const NormalizeCase cases[] = {
        {"174.99999", kRx, "174.99500", false},
        {"174.9975", kRx, "174.99500", false},
        {"479.999", kRx, "479.99500", false},
        {"479.999", kTx, "479.99500", false},
        {"173.99999", kTx, "173.99500", false},
        {"174.99999", kTx, "173.99500", true},  // the transmit band ends at 174 here
        {"479.9969", kRx, "479.99500", false},  // rounds down on its own
        {"479.9938", kRx, "479.99375", false},  // the 6.25 kHz point below is nearer
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeFrequency(bands, c.text, c.which, '.'),
                  (NormalizedFrequency{c.expected, c.clamped}))
            << c.text;
    }
}

TEST(NormalizeFrequencyTest, UsesTheLocaleSeparatorWithoutAPoint) {
    const BandTable bands;
    // Input may use either the point or the given separator, and the output uses the separator;
    // with '.' as the separator, a comma is not read as a decimal sign.
    EXPECT_EQ(NormalizeFrequency(bands, "145,5031", kRx, ',').text, "145,50500");
    EXPECT_EQ(NormalizeFrequency(bands, "145.5031", kRx, ',').text, "145,50500");
    EXPECT_EQ(NormalizeFrequency(bands, "145,5", kRx, '.').text, "136.00000");  // no number here
}

TEST(NormalizeFrequencyTest, TransmitLimitsApplyOnlyWhenAsked) {
    BandTable bands;
    bands.high[kVhfTx] = 174;
    // Receive normalising ignores the transmit table, so 174.5 passes. For transmit, 174.0 reaches
    // the lowered top and 200 falls between the bands, and both end at 173.99500.
    EXPECT_EQ(NormalizeFrequency(bands, "174.5", kRx, '.'), (NormalizedFrequency{"174.50000", false}));
    EXPECT_EQ(NormalizeFrequency(bands, "174.0", kTx, '.'), (NormalizedFrequency{"173.99500", true}));
    EXPECT_EQ(NormalizeFrequency(bands, "200", kTx, '.'),
              (NormalizedFrequency{"173.99500", true}));  // between the bands
}

TEST(BandLimitsTest, LoadsStoredLimitsWithTheDigitQuirks) {
    // Each limit is two bytes of BCD digits with the last digit dropped, so 13 60 reads 136 and 17
    // 59 reads 175. Record 0xD0 holds the VHF receive low and high, the transmit low and high, and
    // then the base; record 0xD1 holds the same for UHF.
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
        EXPECT_EQ(model.bands.low, c.low) << c.d0;
        EXPECT_EQ(model.bands.high, c.high) << c.d0;
        EXPECT_EQ(model.bands.base, c.base) << c.d0;
    }
}

TEST(BandLimitsTest, ImplausibleLimitsRestoreTheBuiltInOnesInTheImage) {
    // Any failed plausibility check resets the bands to BandTable{} and rewrites both records with
    // the built-in digits.
    const char* cases[] = {
        "FF FF 17 50 13 60 17 50 13 60 FF FF FF FF FF FF",  // low reads 0
        "17 50 13 60 13 60 17 50 13 60 FF FF FF FF FF FF",  // low above high
        "04 90 17 50 13 60 17 50 13 60 FF FF FF FF FF FF",  // 49 MHz
        "13 60 17 50 13 60 53 10 13 60 FF FF FF FF FF FF",  // 531 MHz
    };
    for (const char* d0 : cases) {
        RadioModel model = test::StartedModel();
        test::SetRecordHex(model, 0xD0, d0);
        // Changing a byte in record 0xD1 shows that the restore rewrites that record too, not only
        // the bad one.
        model.radioImage.Set(0xD1, 0, 0x44);
        LoadBandLimits(model);
        EXPECT_EQ(model.bands, BandTable{}) << d0;
        EXPECT_EQ(test::RecordHex(model, 0xD0), "13 60 17 50 13 60 17 50 13 60 FF FF FF FF FF FF");
        EXPECT_EQ(test::RecordHex(model, 0xD1), "40 00 48 00 40 00 48 00 40 00 FF FF FF FF FF FF");
    }
}

TEST(TypedFrequencyTest, EitherDecimalPointAndNoNumberIsNothing) {
    // Either decimal sign becomes a point, and an empty text stays an empty value. A lone sign,
    // two signs, letters or a trailing space give no value.
    EXPECT_EQ(TypedFrequency("145,5"), "145.5");
    EXPECT_EQ(TypedFrequency("145.5"), "145.5");
    EXPECT_EQ(TypedFrequency("145"), "145");
    EXPECT_EQ(TypedFrequency(""), "");
    for (const char* bad : {".", ",", "1.4.5", "14,5.0", "abc", "145 "}) {
        EXPECT_FALSE(TypedFrequency(bad).has_value()) << bad;
    }
}

TEST(BandLimitsTest, LimitsOfFiftyAndFiveHundredThirtyArePlausible) {
    // Limits of 50 and 530 are still plausible, unlike 49 and 531 above, and a 50 MHz low limit
    // lets 51 pass unclamped.
    RadioModel model = test::StartedModel();
    test::SetRecordHex(model, 0xD0, "05 00 17 50 13 60 17 50 13 60 FF FF FF FF FF FF");
    test::SetRecordHex(model, 0xD1, "40 00 53 00 40 00 48 00 40 00 FF FF FF FF FF FF");
    LoadBandLimits(model);
    EXPECT_EQ(model.bands.low[kVhfRx], 50);
    EXPECT_EQ(model.bands.high[kUhfRx], 530);
    EXPECT_EQ(NormalizeFrequency(model.bands, "51", kRx, '.').text, "51.00000");
}

}  // namespace
}  // namespace rqm47
