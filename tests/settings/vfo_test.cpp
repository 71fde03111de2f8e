/*
 * Checks the VFO settings of sides A and B. Each side has one record per band, found by VfoRecord.
 * The offset belongs to the side: A's sits in the more-options record and B's in the same byte of
 * the power-on message record. The band choice is a bit of the options record. Panels from
 * OpenVfoSides hold edits until SwitchVfoBand or CloseVfoSides writes them, while the command-line
 * path (Change, SetVfoSide, WriteSideChanges) applies parsed values straight to the image.
 * ChangedRecords lets each test show that no record outside the intended ones was touched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/channel_codec.h"
#include "model/image_bytes.h"
#include "model/tone.h"
#include "settings/vfo.h"

namespace rqm47 {
namespace {

// A and B on VHF and on UHF: four records in all.
constexpr int kA0 = VfoRecord(VfoSide::kA, kVhf);  // 0xC4
constexpr int kA1 = VfoRecord(VfoSide::kA, kUhf);
constexpr int kB0 = VfoRecord(VfoSide::kB, kVhf);
constexpr int kB1 = VfoRecord(VfoSide::kB, kUhf);

std::string Rx(const RadioModel& m, int record) {
    // Receive frequency from byte 0. Both helpers decode with the receive limits.
    return DecodeFrequency(m.radioImage, record, 0, m.bands, BandLimits::kReceive, '.').text;
}
std::string Tx(const RadioModel& m, int record) {
    // Transmit frequency from byte 4 of the same record.
    return DecodeFrequency(m.radioImage, record, 4, m.bands, BandLimits::kReceive, '.').text;
}
// Ints rather than bytes, so failures print numbers.
std::vector<int> Bytes(const RadioImage& image, int record, int first, int count) {
    std::vector<int> bytes;
    for (int i = 0; i < count; ++i) {
        bytes.push_back(image.At(record, first + i));
    }
    return bytes;
}
// The vector is taken by value and the position advances with each byte written.
void SetBytes(RadioImage& image, int record, int first, std::vector<int> bytes) {
    for (const int b : bytes) {
        image.Set(record, first++, static_cast<std::uint8_t>(b));
    }
}

// The records in which two images differ.
std::vector<int> ChangedRecords(const RadioImage& a, const RadioImage& b) {
    std::vector<int> records;
    for (int r = 0; r < kRecordCount; ++r) {
        if (!std::ranges::equal(a.Record(r), b.Record(r))) {
            records.push_back(r);
        }
    }
    return records;
}

TEST(VfoTest, EachSideShowsTheRecordOfItsBandAndCloseWritesItBack) {
    RadioModel m = DefaultModel();
    SetVfoBand(m.radioImage, VfoSide::kA, kUhf);
    VfoPanels panels = OpenVfoSides(m);
    // A was put on UHF before opening, so its panel shows record kA1.
    EXPECT_EQ(panels[0].band, kUhf);
    EXPECT_EQ(panels[0].frequency, "400.00000");
    EXPECT_EQ(panels[1].frequency, "400.00000");  // B starts on UHF
    panels[0].frequency = "435.12500";
    const RadioImage before = m.radioImage;
    CloseVfoSides(m, panels);
    EXPECT_EQ(Rx(m, kA1), "435.12500");
    // The VHF record of A keeps its factory frequency.
    EXPECT_EQ(Rx(m, kA0), "136.00000");
    // The band bit was already set before opening, so Close leaves the options byte as it was.
    EXPECT_EQ(m.radioImage.At(kOptionsRecord, 0), before.At(kOptionsRecord, 0));
}

TEST(VfoTest, BandSwitchWritesBothPanelsThenShowsTheOtherRecordAndBack) {
    RadioModel m = DefaultModel();
    VfoPanels panels = OpenVfoSides(m);
    panels[0].frequency = "145.00000";
    panels[0].power = 1;
    panels[1].rxTone = "88.5";
    // Switching first writes both panels to their current records, so B's tone reaches kB1 as
    // well.
    SwitchVfoBand(m, panels, VfoSide::kA, kUhf);
    EXPECT_EQ(Rx(m, kA0), "145.00000");
    EXPECT_EQ(DecodePower(m.radioImage, kA0, 0), "Low");
    EXPECT_EQ(DecodeTone(m.radioImage, kB1, 8, 0, '.'), "88.5");  // B written too
    EXPECT_EQ(panels[0].band, kUhf);
    // Panel A now shows kA1's values: 400 MHz and power 0.
    EXPECT_EQ(panels[0].frequency, "400.00000");
    EXPECT_EQ(panels[0].power, 0);
    // The band bits change only at Close.
    EXPECT_EQ(VfoBand(m.radioImage, VfoSide::kA), kVhf);

    SwitchVfoBand(m, panels, VfoSide::kA, kVhf);
    // Switching back reads kA0, which holds what the first switch wrote.
    EXPECT_EQ(panels[0].frequency, "145.00000");
    EXPECT_EQ(panels[0].power, 1);
}

TEST(VfoTest, StepAndOffsetBelongToTheSideNotTheBand) {
    RadioModel m = DefaultModel();
    m.radioImage.Set(kMoreOptionsRecord, kVfoStepByte, 3);
    SetBytes(m.radioImage, kMoreOptionsRecord, kVfoOffsetByte, {0x00, 0x06, 0x00, 0x00});
    for (const int band : {kVhf, kUhf}) {
        const VfoPanel p = DecodeVfoSide(m, VfoSide::kA, band);
        // The same step and offset appear on both bands. Offset bytes 00 06 00 00 are 0.60 MHz, an
        // exact list entry, so keptOffset is false.
        EXPECT_EQ(vfo::FieldText(p, vfo::kStep), "10.00");
        EXPECT_EQ(vfo::FieldText(p, vfo::kOffset), "0.60");
        EXPECT_FALSE(p.keptOffset);
    }
    m.radioImage.Set(kMoreOptionsRecord, kVfoStepByte, 6);  // past the list: the first step
    EXPECT_EQ(DecodeVfoSide(m, VfoSide::kA, kVhf).step, 0);

    VfoPanel p = DecodeVfoSide(m, VfoSide::kB, kUhf);
    // List position 1999 times 0.05 MHz is 99.95 MHz, which is 9'995'000 in 10 Hz units, written
    // as BCD 09 99 50 00 in B's offset bytes.
    p.SetOffset(1999);
    EncodeVfoSide(m, VfoSide::kB, p);
    EXPECT_EQ(Bytes(m.radioImage, kPowerOnMessageRecord, kVfoOffsetByte, 4),
              (std::vector<int>{0x09, 0x99, 0x50, 0x00}));
}

TEST(VfoTest, TransmitFrequencyIsDerivedExactlyAndKeptInTheBand) {
    struct Case {
        const char* rx;
        int band;
        int duplex;
        int offset;  // list position, 0.05 MHz each
        const char* tx;
    };
    // Duplex 2 adds the offset, 1 subtracts it and 0 copies receive. With 174.9 + 0.6 = 175.5 past
    // the band, the result is the top less 5 kHz. 136.1 - 1.0 = 135.1 falls to the bottom, 136.
    // 439.99375 + 0.05 lands exactly on 440.04375.
    const Case cases[] = {
        {"145.00000", kVhf, 2, 12, "145.60000"},
        {"145.00000", kVhf, 1, 12, "144.40000"},
        {"145.00000", kVhf, 0, 12, "145.00000"},
        {"174.90000", kVhf, 2, 12, "174.99500"},  // past the top: the limit less 5 kHz
        {"136.10000", kVhf, 1, 20, "136.00000"},
        {"439.99375", kUhf, 2, 1, "440.04375"},   // single precision would miss the raster point
        {"479.99500", kUhf, 2, 1999, "479.99500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rx);
        RadioModel m = DefaultModel();
        VfoPanel p = DecodeVfoSide(m, VfoSide::kA, c.band);
        p.frequency = c.rx;
        p.duplex = c.duplex;
        p.SetOffset(c.offset);
        EncodeVfoSide(m, VfoSide::kA, p);
        EXPECT_EQ(Rx(m, VfoRecord(VfoSide::kA, c.band)), c.rx);
        EXPECT_EQ(Tx(m, VfoRecord(VfoSide::kA, c.band)), c.tx);
    }
}

TEST(VfoTest, FrequencyBoxIsLimitedToItsBandSilently) {
    const RadioModel m = DefaultModel();
    // 175 is the band's exclusive top, so it also becomes 174.995.
    EXPECT_EQ(ClampToBand(m, "200", kVhf), "174.99500");
    EXPECT_EQ(ClampToBand(m, "175", kVhf), "174.99500");
    EXPECT_EQ(ClampToBand(m, "100", kVhf), "136.00000");
    EXPECT_EQ(ClampToBand(m, "435", kVhf), "174.99500");
    // Rounding is to the nearest 5 kHz: 145.5031 is 1.9 kHz from 145.505 and 3.1 kHz from 145.500.
    EXPECT_EQ(ClampToBand(m, "145.5031", kVhf), "145.50500");
    EXPECT_EQ(ClampToBand(m, "145", kUhf), "400.00000");
    EXPECT_EQ(ClampToBand(m, "99999", kUhf), "479.99500");
    // A text that holds no number gives the bottom of the band.
    for (const char* noNumber : {"", ".", "1.2.3"}) {
        EXPECT_EQ(ClampToBand(m, noNumber, kUhf), "400.00000") << noNumber;
    }
}

TEST(VfoTest, OffsetsTheListCannotShowShowTheEntryBelowAndKeepTheirBytesUntilChosen) {
    struct Case {
        std::vector<int> bytes;
        const char* shown;
    };
    // 0.6123 MHz shows the list entry below it, 0.60, and 100 MHz shows the last entry, 99.95.
    // Erased bytes and bytes that are not BCD show 0.00.
    const Case cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF}, "0.00"},   // erased
        {{0x00, 0x06, 0x12, 0x30}, "0.60"},   // 0.6123 MHz
        {{0x10, 0x00, 0x00, 0x00}, "99.95"},  // 100 MHz
        {{0x00, 0x0A, 0x00, 0x00}, "0.00"},   // no BCD
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        RadioModel m = DefaultModel();
        SetBytes(m.radioImage, kMoreOptionsRecord, kVfoOffsetByte, c.bytes);
        VfoPanels panels = OpenVfoSides(m);
        EXPECT_EQ(vfo::FieldText(panels[0], vfo::kOffset), c.shown);
        EXPECT_TRUE(panels[0].keptOffset);
        panels[0].frequency = "145.00000";
        // The frequency is edited but the offset is not, so Close writes the stored offset bytes
        // back unchanged.
        CloseVfoSides(m, panels);
        EXPECT_EQ(Bytes(m.radioImage, kMoreOptionsRecord, kVfoOffsetByte, 4), c.bytes);
        // Choosing the shown entry makes the stored offset exactly that list position times the
        // step.
        panels[0].SetOffset(panels[0].offset);
        CloseVfoSides(m, panels);
        EXPECT_EQ(ReadBcd(m.radioImage, kMoreOptionsRecord, kVfoOffsetByte, 4),
                  panels[0].offset * kVfoOffsetStep);
    }
}

TEST(VfoTest, CloseSetsOnlyTheBandBitsAndDefaultKeepsFrequencies) {
    RadioModel m = DefaultModel();
    m.radioImage.Set(kOptionsRecord, 0, 0xFF);
    VfoPanels panels = OpenVfoSides(m);
    SwitchVfoBand(m, panels, VfoSide::kB, kUhf);
    CloseVfoSides(m, panels);
    // B's band is in byte 1, so byte 0 is left all set.
    EXPECT_EQ(m.radioImage.At(kOptionsRecord, 0), 0xFF);
    EXPECT_EQ(ReadBits(m.radioImage.At(kOptionsRecord, 1), kVfoBandBit, 1), 1);

    // Default: A to VHF with its values (saved by B's switch), B to UHF; frequencies stay.
    m = DefaultModel();
    SetVfoBand(m.radioImage, VfoSide::kB, kVhf);
    panels = OpenVfoSides(m);
    panels[0].frequency = "150.00000";
    panels[0].power = 1;
    panels[0].SetOffset(40);
    // Traced from the expectations: the defaults reset power and offset but keep the frequency,
    // and switching B to UHF writes A's panel into kA0 with those values.
    ApplyVfoDefaults(m, panels);
    EXPECT_EQ(panels[0].band, kVhf);
    EXPECT_EQ(panels[1].band, kUhf);
    EXPECT_EQ(panels[0].frequency, "150.00000");
    EXPECT_EQ(panels[0].power, 0);
    EXPECT_EQ(vfo::FieldText(panels[0], vfo::kOffset), "0.60");
    EXPECT_EQ(vfo::FieldText(panels[1], vfo::kOffset), "1.60");
    EXPECT_EQ(DecodePower(m.radioImage, kA0, 0), "High");  // written by B's band change
    EXPECT_EQ(Rx(m, kA0), "150.00000");
}

// A change of a side as the command line reads it; a text the field refuses gives an illegal
// value, which SetVfoSide refuses too.
VfoChange Change(VfoSide side, vfo::Field field, const char* text) {
    // A text the field refuses becomes number -2 with empty text.
    const ImageField& f = (side == VfoSide::kA ? vfo::kSideA : vfo::kSideB)[field];
    return {field, vfo::ParseKeyText(f, text).value_or(FieldValue{-2, {}})};
}

TEST(VfoTest, SettingASideChangesOnlyItsRecordStepOffsetAndBandBit) {
    RadioModel m = DefaultModel();
    const RadioImage factory = m.radioImage;
    const std::vector<VfoChange> a = {Change(VfoSide::kA, vfo::kFrequency, "145"),
                                      Change(VfoSide::kA, vfo::kDuplex, "+"),
                                      Change(VfoSide::kA, vfo::kOffset, "0.60")};
    ASSERT_TRUE(SetVfoSide(m, VfoSide::kA, a));
    // 145 MHz receive and 145.6 MHz transmit (duplex +, offset 0.60). A's offset bytes already
    // held 0.60, so only kA0 changes.
    EXPECT_EQ(Bytes(m.radioImage, kA0, 0, 8),
              (std::vector<int>{0x14, 0x50, 0x00, 0x00, 0x14, 0x56, 0x00, 0x00}));
    EXPECT_EQ(Bytes(m.radioImage, kMoreOptionsRecord, kVfoOffsetByte, 4),
              (std::vector<int>{0x00, 0x06, 0x00, 0x00}));
    EXPECT_EQ(ChangedRecords(factory, m.radioImage), (std::vector<int>{kA0}));

    const std::vector<VfoChange> tooHigh = {Change(VfoSide::kA, vfo::kFrequency, "200")};
    ASSERT_TRUE(SetVfoSide(m, VfoSide::kA, tooHigh));
    // A frequency above the band is clamped and accepted, not refused.
    EXPECT_EQ(Rx(m, kA0), "174.99500");

    m = DefaultModel();
    // B defaults to UHF, so the tone goes to kB1, and the offset goes to the power-on message
    // record.
    const std::vector<VfoChange> b = {Change(VfoSide::kB, vfo::kOffset, "99.95"),
                                      Change(VfoSide::kB, vfo::kRxTone, "d023n")};
    ASSERT_TRUE(SetVfoSide(m, VfoSide::kB, b));
    EXPECT_EQ(Bytes(m.radioImage, kPowerOnMessageRecord, kVfoOffsetByte, 4),
              (std::vector<int>{0x09, 0x99, 0x50, 0x00}));
    EXPECT_EQ(DecodeTone(m.radioImage, kB1, 8, 0, '.'), "D023N");
    EXPECT_EQ(ChangedRecords(factory, m.radioImage),
              (std::vector<int>{kPowerOnMessageRecord, kB1}));

    m = DefaultModel();
    const std::vector<VfoChange> uhf = {Change(VfoSide::kA, vfo::kBand, "UHF")};
    ASSERT_TRUE(SetVfoSide(m, VfoSide::kA, uhf));
    // Setting A's band to UHF sets bit 0x04 of options byte 0 and nothing else.
    EXPECT_EQ(m.radioImage.At(kOptionsRecord, 0), factory.At(kOptionsRecord, 0) | 0x04);
    EXPECT_EQ(ChangedRecords(factory, m.radioImage), (std::vector<int>{kOptionsRecord}));
    EXPECT_EQ(vfo::FieldText(OpenVfoSides(m)[0], vfo::kFrequency), "400.00000");

    const RadioImage kept = m.radioImage;
    const struct {
        vfo::Field field;
        const char* text;
    } refused[] = {{vfo::kOffset, "0.62"}, {vfo::kOffset, "100"},   {vfo::kFrequency, "abc"},
                   {vfo::kFrequency, ""},  {vfo::kRxTone, "D12N"},  {vfo::kTxTone, "300"},
                   {vfo::kSignalCode, "16"}, {vfo::kBand, "HF"}};
    for (const auto& bad : refused) {
        SCOPED_TRACE(bad.text);
        const ImageField& field = vfo::kSideA[bad.field];
        EXPECT_EQ(vfo::ParseKeyText(field, bad.text), std::nullopt);
        const std::vector<VfoChange> one = {Change(VfoSide::kA, bad.field, bad.text)};
        EXPECT_FALSE(SetVfoSide(m, VfoSide::kA, one));
        // A refused change leaves the whole image as it was.
        EXPECT_EQ(m.radioImage, kept);
    }
    // Two changes to the same field in one call are refused.
    EXPECT_FALSE(SetVfoSide(m, VfoSide::kA, std::vector<VfoChange>{Change(VfoSide::kA, vfo::kPower, "Low"),
                                                                   Change(VfoSide::kA, vfo::kPower, "High")}));
    EXPECT_NE(vfo::FindKey("vfo-b-signal-code"), std::nullopt);
    EXPECT_EQ(vfo::FindKey("vfo-c-band"), std::nullopt);
}

// The area as the command line meets it: the band limits the image holds, and an offset the
// list cannot show printed as the entry below and kept when another field of the side is set.
TEST(VfoTest, TheAreaTakesTheImagesLimitsAndKeepsOffsetsTheListCannotShow) {
    RadioModel m = DefaultModel();
    m.bands.low[kVhfRx] = 144;
    m.bands.high[kVhfRx] = 148;
    StoreBandLimits(m);
    // The upper limit is shown 5 kHz below the stored high, with four decimals.
    EXPECT_EQ(vfo::RangeText(m, kVhf), "144 - 147.9950");
    EXPECT_EQ(vfo::RangeText(DefaultModel(), kUhf), "400 - 479.9950");
    // 0.6123 MHz, which the list cannot show.
    SetBytes(m.radioImage, kMoreOptionsRecord, kVfoOffsetByte, {0x00, 0x06, 0x12, 0x30});
    const std::vector<FieldValue> values = vfo::DecodeSides(m.radioImage, kVfoSettings);
    ASSERT_EQ(values.size(), kVfoSettings.fields.size());
    EXPECT_EQ(vfo::KeyText(vfo::kSideA[vfo::kOffset], values[vfo::kOffset]), "0.60");

    RadioImage image = m.radioImage;
    const std::vector<FieldChange> changes = {{vfo::kFrequency, {15'000'000, {}}}};  // 150 MHz
    ASSERT_TRUE(vfo::WriteSideChanges(image, kVfoSettings, changes));
    // 150 MHz is above the image's VHF limit of 148, so both frequencies become 147.995. Only kA0
    // changes, so the offset bytes the list cannot show are kept.
    EXPECT_EQ(Bytes(image, kA0, 0, 8), (std::vector<int>{0x14, 0x79, 0x95, 0x00, 0x14, 0x79, 0x95, 0x00}));
    EXPECT_EQ(ChangedRecords(m.radioImage, image), (std::vector<int>{kA0}));
}

}  // namespace
}  // namespace rqm47
