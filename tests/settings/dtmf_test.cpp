// The DTMF area over the image: what opening shows, what Close and Default write.
#include <gtest/gtest.h>

#include "area_values.h"
#include "settings/dtmf.h"

namespace rqm47 {
namespace {

using test::AreaValues;
using test::BytesAt;
using test::FilledImage;
using test::PutBytes;
using Bytes = std::vector<std::uint8_t>;

// Each case starts from an all-zero image holding only that case's bytes, so every value shown
// comes from those bytes alone.
TEST(DtmfTest, WhatOpeningShows) {
    const struct {
        int address;
        std::initializer_list<std::uint8_t> bytes;
        const char* key;
        const char* shown;
    } cases[] = {
        {0xD20, {196}, "dtmf-duration", "80"},
        {0xD20, {0xFF}, "dtmf-duration", "80"},
        {0xD20, {195}, "dtmf-duration", "2000"},
        {0xD21, {0}, "dtmf-interval", "50"},
        {0x822, {0x20}, "side-tone", "SendANI"},
        {0xE00, {0x01, 0x02, 0x03, 0x09, 0xFF}, "ani-code", "1239"},
        {0xE00, {0x01, 0x0A, 0x02, 0x03, 0xFF}, "ani-code", "123"},  // not a decimal digit: skipped
        {0xE00, {0x01, 0x02, 0xFF, 0xFF, 0xFF}, "ani-code", "80808"},
        {0xE08, {0x01, 0x0E, 0x0F, 0x0A, 0xFF}, "dtmf-code-1", "1*#A"},
        {0xE78, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "dtmf-code-15", ""},
        {0xE18, {0x10, 0x0D, 0xFF, 0xFF, 0x0B}, "dtmf-code-3", "DB"},
        {0x82C, {0x40}, "ani-on-press", "on"},
        {0x82C, {0x40}, "ani-on-release", "off"},
    };
    for (const auto& c : cases) {
        RadioImage image = FilledImage(0x00);
        PutBytes(image, c.address, c.bytes);
        EXPECT_EQ(AreaValues::Decoded(image, kDtmf).Shown(c.key), c.shown) << c.key;
    }
}

TEST(DtmfTest, CloseWritesOnlyTheFieldsBytes) {
    RadioImage image = FilledImage(0x00);
    image.Set(kOptionsRecord, 2, 0xC3);  // alarm mode and wait backlight belong to Optional Features
    AreaValues values = AreaValues::Decoded(image, kDtmf);
    values["dtmf-code-3"].text = "12";
    values["side-tone"].number = 2;
    values["ani-on-press"].number = 1;
    ASSERT_TRUE(values.EncodeInto(image));
    // "12" is stored as the digits 1 and 2, padded with 0xFF to five bytes. The three zero bytes
    // after them are left alone.
    EXPECT_EQ(BytesAt(image, 0xE18, 8), (Bytes{0x01, 0x02, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00}));
    // Only bit 0x20 changes: 0xC3 | 0x20 = 0xE3, so the two bits owned by Optional Features are
    // kept.
    EXPECT_EQ(image.At(kOptionsRecord, 2), 0xE3);
    EXPECT_EQ(image.At(kOptionsRecord, 12), 0x40);
    // Bytes between and after the fields stay zero, so Close writes nothing outside its own
    // fields.
    EXPECT_EQ(BytesAt(image, 0xD22, 14), Bytes(14, 0x00));
    EXPECT_EQ(BytesAt(image, 0xE05, 3), Bytes(3, 0x00));
}

TEST(DtmfTest, DefaultThenCloseWritesTheFactoryDtmfSettings) {
    RadioImage image = FilledImage(0x00);
    ASSERT_TRUE(AreaValues::Defaults(kDtmf).EncodeInto(image));
    EXPECT_EQ(BytesAt(image, 0xD20, 3), (Bytes{0x03, 0x03, 0x00}));
    EXPECT_EQ(image.At(kOptionsRecord, 2), 0x30);
    EXPECT_EQ(image.At(kOptionsRecord, 12), 0x80);
    EXPECT_EQ(BytesAt(image, 0xE00, 8), (Bytes{0x08, 0x00, 0x08, 0x00, 0x08, 0x00, 0x00, 0x00}));
    EXPECT_EQ(BytesAt(image, 0xE08, 5), (Bytes{0x02, 0x00, 0x02, 0x00, 0x02}));
    EXPECT_EQ(BytesAt(image, 0xE78, 5), (Bytes{0x03, 0x00, 0x03, 0x00, 0x03}));
    // Memory n takes 8 bytes from 0xE08 + 8(n-1); memory 3 starts at 0xE18, as in the decoding
    // case. Memories 2-14 are blank by default.
    for (int n = 2; n <= 14; ++n) {
        EXPECT_EQ(BytesAt(image, 0xE08 + 8 * (n - 1), 8),
                  (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00})) << "memory " << n;
    }
}

TEST(DtmfTest, TypedDigitsAndTheAniCodeOnLeaving) {
    const ImageField& ani = dtmf::kFields[dtmf::kAniIndex];
    const ImageField& code = dtmf::kFields[dtmf::kFirstCodeIndex];
    // The ANI code keeps decimal digits only, up to five: "12a*34567" keeps 1, 2, 3, 4, 5.
    EXPECT_EQ(KeepFieldCharacters(ani, "12a*34567"), "12345");
    // A DTMF code keeps digits, * and #, and a-d made upper case, up to five: "b1#x*c9d" keeps B,
    // 1, #, *, C, and the limit drops 9 and d.
    EXPECT_EQ(KeepFieldCharacters(code, "b1#x*c9d"), "B1#*C");
    EXPECT_EQ(KeepFieldCharacters(code, "EF"), "");  // "E" and "F" are stored forms, not keys
    // A code of fewer than three digits gives way to the second argument, while "123" is kept.
    EXPECT_EQ(AniCodeOnLeaving("12", "80808"), "80808");
    EXPECT_EQ(AniCodeOnLeaving("", "123"), "123");
    EXPECT_EQ(AniCodeOnLeaving("123", "80808"), "123");
}

}  // namespace
}  // namespace rqm47
