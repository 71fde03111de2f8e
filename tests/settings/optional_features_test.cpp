// The Optional Features area over the image: what opening shows, what Close and Default write.
#include <gtest/gtest.h>

#include "area_values.h"
#include "model/image_bytes.h"
#include "settings/optional_features.h"

namespace rqm47 {
namespace {

using test::AreaValues;
using test::BytesAt;
using test::FilledImage;
using test::PutBytes;

TEST(OptionalFeaturesTest, StoredValuesPastTheListShowTheDefault) {
    const struct {
        int byte;
        std::uint8_t stored;
        const char* key;
        const char* shown;
    } cases[] = {
        {3, 0x60, "lamp", "5"},                   {3, 0xF0, "lamp", "5"},
        {4, 0x0A, "squelch-level", "5"},          {4, 0x0F, "squelch-level", "5"},
        {4, 0xB0, "vox", "OFF"},                  {4, 0xF0, "vox", "OFF"},
        {4, 0xA0, "vox", "10"},                   {6, 0x0B, "relay-tail-eliminate", "500"},
        {5, 40, "time-out-timer", "60"},          {5, 39, "time-out-timer", "600"},
        {13, 128, "cht", "128"},                  {13, 0xFF, "cht", "128"},
        {11, 31, "ptt-id-delay", "5"},            {11, 30, "ptt-id-delay", "30"},
        {0, 0x03, "channel-display-a", "Channel+Name"},
        {1, 0x03, "channel-display-b", "Channel+Freq"},
        {0, 0xC0, "scan-mode", "TO"},             {2, 0xC0, "alarm-mode", "TONE"},
        {10, 0x50, "battery-save", "1:3"},
    };
    for (const auto& c : cases) {
        RadioImage image = FilledImage(0x00);
        image.Set(kOptionsRecord, c.byte, c.stored);
        EXPECT_EQ(AreaValues::Decoded(image, kOptionalFeatures).Shown(c.key), c.shown)
            << c.key << " stored " << int{c.stored};
    }
}

// Close after opening rewrites each field as shown: in-range values unchanged, out-of-range
// ones as their defaults; TX under dual watch and the bits of other areas are never written.
TEST(OptionalFeaturesTest, CloseWritesWhatOpeningShowedAndOnlyTheNamedBits) {
    RadioImage image = FilledImage(0xFF);
    const RadioImage before = image;
    ASSERT_TRUE(AreaValues::Decoded(image, kOptionalFeatures).EncodeInto(image));
    // 0xFF everywhere: every list past its end takes its default (scan mode TO, display A
    // Channel+Name and B Channel+Freq, alarm mode TONE, lamp 5, VOX OFF, squelch 5, time-out 60,
    // relay tail 500 / OFF, battery save 1:3, PTT-ID delay 5, CHT 128); the bits of other
    // areas (0x820 bits 2-3, 0x821 bits 2 and 6-7, 0x822 bits 4-5, ...) stay set.
    EXPECT_EQ(BytesAt(image, 0x820, 16),
              (std::vector<std::uint8_t>{0x3D, 0xFE, 0x7F, 0x5F, 0x05, 0x03, 0x05, 0xFF, 0xFF,
                                         0xFF, 0x3F, 0x05, 0xFF, 0x7F, 0xFF, 0xFF}));
    EXPECT_EQ(BytesAt(image, 0x840, 16), BytesAt(before, 0x840, 16));  // the empty message

    // A second round changes nothing more.
    const RadioImage once = image;
    ASSERT_TRUE(AreaValues::Decoded(image, kOptionalFeatures).EncodeInto(image));
    EXPECT_EQ(image, once);
}

TEST(OptionalFeaturesTest, DefaultThenCloseWritesTheFactorySettingsAndKeepsForeignBits) {
    RadioImage image = FilledImage(0x00);
    image.Set(kOptionsRecord, 1, 0x80);  // TX under dual watch "Band-B"
    ASSERT_TRUE(AreaValues::Defaults(kOptionalFeatures).EncodeInto(image));
    EXPECT_EQ(BytesAt(image, 0x820, 16),
              (std::vector<std::uint8_t>{0x01, 0x9A, 0x43, 0x5A, 0x05, 0x03, 0x05, 0x00, 0x00,
                                         0x00, 0x3D, 0x05, 0x38, 0x7F, 0x00, 0x00}));
    EXPECT_EQ(BytesAt(image, 0x840, 8),
              (std::vector<std::uint8_t>{'W', 'E', 'L', 'C', 'O', 'M', 'E', 0x00}));
    EXPECT_EQ(AreaValues::Decoded(image, kOptionalFeatures).Shown("tx-under-dual-watch"), "Band-B");
}

TEST(OptionalFeaturesTest, OneCheckBoxChangesOneBit) {
    RadioImage image = FilledImage(0x00);
    image.Set(kOptionsRecord, 0, 0xA0);  // scan mode SE (2), auto key lock on
    AreaValues values = AreaValues::Decoded(image, kOptionalFeatures);
    values["auto-key-lock"].number = 0;
    ASSERT_TRUE(values.EncodeInto(image));
    EXPECT_EQ(image.At(kOptionsRecord, 0) & 0xF0, 0x80);
}

TEST(OptionalFeaturesTest, MessageBytes) {
    RadioImage image = FilledImage(0x00);
    AreaValues values = AreaValues::Decoded(image, kOptionalFeatures);
    values["power-on-message"].text = "HI";
    ASSERT_TRUE(values.EncodeInto(image));
    EXPECT_EQ(BytesAt(image, 0x840, 8),
              (std::vector<std::uint8_t>{0x48, 0x49, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}));
    values["power-on-message"].text = "";
    ASSERT_TRUE(values.EncodeInto(image));
    EXPECT_EQ(BytesAt(image, 0x840, 8),
              (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}));

    PutBytes(image, 0x840, {0x41, 0xFF, 0x42});  // an empty position is skipped, not the end
    EXPECT_EQ(AreaValues::Decoded(image, kOptionalFeatures).Shown("power-on-message"), "AB");

    // With "Full" shown the box is disabled; its text is written all the same.
    values = AreaValues::Decoded(image, kOptionalFeatures);
    EXPECT_EQ(values.Shown("power-on-display"), "Full");
    EXPECT_FALSE(PowerOnMessageEnabled(values["power-on-display"].number));
    values["power-on-message"].text = "OK";
    ASSERT_TRUE(values.EncodeInto(image));
    EXPECT_EQ(image.At(kPowerOnMessageRecord, 0), 'O');

    const ImageField& message = kOptionalFeatures.fields[optional_features::kPowerOnMessageIndex];
    EXPECT_EQ(KeepFieldCharacters(message, "a{b|c}d~e\tf"), "abcdef");  // 32-122 only
    EXPECT_EQ(KeepFieldCharacters(message, "WELCOME HOME"), "WELCOME");
    EXPECT_EQ(KeepFieldCharacters(message, "Grüße"), "Gre");
}

}  // namespace
}  // namespace rqm47
