/*
 * Checks the radio image and the start-up model built on it: addressing of the 512 records of 16
 * bytes, exchange of the radio's first 256 records as one block, the factory bytes and channel
 * count written at start-up, the snapshot that tells whether the radio part changed, and the
 * single-bit helpers.
 */
#include "model/radio_model.h"

#include <gtest/gtest.h>

#include "model/bits.h"
#include "model/frequency.h"
#include "support/test_support.h"

namespace rqm47 {
namespace {

using test::RecordHex;
using test::StartedModel;

TEST(RadioImageTest, AddressesRecordsAndLinearPositions) {
    RadioImage image;
    // A flat address splits into record and byte, so 0x82D is record 0x82, byte 13. Bytes never
    // set read 0xFF, and record 512, byte 16, a negative record or address 0x1000 throw
    // out_of_range.
    image.SetAddress(0x82D, 0x7F);
    EXPECT_EQ(image.At(0x82, 13), 0x7F);
    EXPECT_EQ(RadioImage::LinearPosition(0x82, 13), 6786);
    EXPECT_EQ(image.At(511, 15), 0xFF);
    EXPECT_THROW(image.At(512, 0), std::out_of_range);
    EXPECT_THROW(image.At(0, 16), std::out_of_range);
    EXPECT_THROW(image.Set(-1, 0, 0), std::out_of_range);
    EXPECT_THROW(image.AtAddress(0x1000), std::out_of_range);
}

TEST(RadioImageTest, RadioBytesAreRecordsZeroTo255InAddressOrder) {
    RadioImage image;
    std::vector<std::uint8_t> memory(kRadioMemorySize);
    for (std::size_t a = 0; a < memory.size(); ++a) {
        // Adding a / 256 shifts each 256-byte stretch, so the pattern does not repeat from one
        // stretch to the next.
        memory[a] = static_cast<std::uint8_t>(a * 7 + a / 256);
    }
    image.Set(300, 4, 0x12);
    image.SetRadioBytes(memory);
    EXPECT_EQ(image.AtAddress(0x82D), memory[0x82D]);
    EXPECT_EQ(image.At(255, 15), memory[0xFFF]);
    EXPECT_EQ(image.At(300, 4), 0x12);  // the program's records stay
    const auto bytes = image.RadioBytes();
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), memory.begin(), memory.end()));
    // A block one byte short is refused with length_error, and the image keeps the bytes it
    // already had.
    memory.pop_back();
    EXPECT_THROW(image.SetRadioBytes(memory), std::length_error);
    EXPECT_EQ(image.At(0, 0), bytes[0]);
}

TEST(DefaultImageTest, WritesExactlyTheFactoryBytes) {
    RadioModel model = StartedModel();
    const struct {
        int record;
        const char* bytes;
    } expected[] = {
        {0x00, "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"},
        {0x01, "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"},
        {0x82, "09 1E 73 5E 05 03 05 00 00 00 3D 05 B8 7F FF FF"},
        {0x83, "FF FF FF FF FF FF FF FF FF FF FF 00 00 06 00 00"},
        {0x84, "57 45 4C 43 4F 4D 45 FF FF FF FF 00 00 16 00 00"},
        {0x8B, "FF FF FF FF 07 60 00 00 FF FF FF FF FF FF FF FF"},
        {0x8C, "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"},
        {0xC4, "13 60 00 00 13 60 00 00 FF FF FF FF 04 00 FF FF"},
        {0xC5, "40 00 00 00 40 00 00 00 FF FF FF FF 04 00 FF FF"},
        {0xC6, "13 60 00 00 13 60 00 00 FF FF FF FF 04 00 FF FF"},
        {0xC7, "40 00 00 00 40 00 00 00 FF FF FF FF 04 00 FF FF"},
        {0xD0, "13 60 17 50 13 60 17 50 13 60 FF FF FF FF FF FF"},
        {0xD1, "40 00 48 00 40 00 48 00 40 00 FF FF FF FF FF FF"},
        {0xD2, "03 03 FF FF FF FF FF FF FF FF FF FF FF FF FF FF"},
        {0xE0, "08 00 08 00 08 FF FF FF 02 00 02 00 02 FF FF FF"},
        {0xE7, "FF FF FF FF FF FF FF FF 03 00 03 00 03 FF FF FF"},
        {0xFF, "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(RecordHex(model, e.record), e.bytes) << "record " << e.record;
    }
    // At start-up byte 13 of record 0x82 holds 0x7F, which gives 128 channels.
    EXPECT_EQ(ChannelCount(model), 128);
    EXPECT_EQ(model.modelVariant, '0');
}

// The count is the stored byte plus one, capped at 128: 0x0F gives 16, while 0x80 and 0xFF both
// give 128.
TEST(DefaultImageTest, ChannelCountIsChtPlusOneUpToTheRadiosChannels) {
    RadioModel model = StartedModel();
    const std::pair<std::uint8_t, int> cases[] = {{0x00, 1}, {0x0F, 16}, {0x7E, 127},
                                                  {0x7F, 128}, {0x80, 128}, {0xFF, 128}};
    for (const auto& [cht, count] : cases) {
        model.radioImage.Set(kOptionsRecord, kChannelCountByte, cht);
        EXPECT_EQ(ChannelCount(model), count) << int{cht};
    }
}

TEST(DefaultImageTest, CarriesTheBandLimitsInForceAndLeavesProgramRecords) {
    RadioModel model = StartedModel();
    model.bands.low = {144, 144, 430, 430};
    model.bands.high = {148, 148, 440, 440};
    model.radioImage.Set(300, 0, 0x12);
    // Rebuilding writes the bands in force, 144 becoming the bytes 14 40 and 430 becoming 43 00,
    // while record 300 keeps its value.
    BuildDefaultImage(model);
    EXPECT_EQ(RecordHex(model, 0xD0), "14 40 14 80 14 40 14 80 13 60 FF FF FF FF FF FF");
    EXPECT_EQ(RecordHex(model, 0xC4), "14 40 00 00 14 40 00 00 FF FF FF FF 04 00 FF FF");
    EXPECT_EQ(RecordHex(model, 0xC7), "43 00 00 00 43 00 00 00 FF FF FF FF 04 00 FF FF");
    EXPECT_EQ(model.radioImage.At(300, 0), 0x12);
}

// Only records 0 to 0xFF are compared with the snapshot, and by content: putting 0xFF back clears
// the change, edits to records 0x101 and 511 never count, and TakeSnapshot makes the current bytes
// the new baseline.
TEST(SnapshotTest, CoversTheRadioRecordsOnly) {
    RadioModel model = StartedModel();
    EXPECT_FALSE(IsImageModified(model));
    model.radioImage.Set(0xFF, 15, 0x00);
    EXPECT_TRUE(IsImageModified(model));
    model.radioImage.Set(0xFF, 15, 0xFF);
    EXPECT_FALSE(IsImageModified(model));
    model.radioImage.Set(0x101, 0, 0x00);
    model.radioImage.Set(511, 15, 0x00);
    EXPECT_FALSE(IsImageModified(model));
    model.radioImage.Set(3, 4, 0x00);
    TakeSnapshot(model);
    EXPECT_FALSE(IsImageModified(model));
}

TEST(BitsTest, GetAndSetBits) {
    // GetBit gives the bit as the text "1" or "0".
    EXPECT_EQ(GetBit(0x10, 4), "1");
    EXPECT_EQ(GetBit(0xEF, 4), "0");
    EXPECT_EQ(SetBit(0x00, 7, 1), 0x80);
    EXPECT_EQ(SetBit(0xFF, 0, 0), 0xFE);
    EXPECT_EQ(SetBit(0xFF, 3, 2), 0xF7);  // any state but 1 clears
}

}  // namespace
}  // namespace rqm47
