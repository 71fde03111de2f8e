// The embedded message and the UHF band limits it shares record 0xD1 with.
#include <gtest/gtest.h>

#include "area_values.h"
#include "model/frequency.h"
#include "settings/embedded_message.h"
#include "support/sample_models.h"

namespace rqm47 {
namespace {

using test::AreaValues;
using test::BytesAt;
using test::PutBytes;
using Bytes = std::vector<std::uint8_t>;

std::string Shown(const RadioImage& image) {
    return AreaValues::Decoded(image, kEmbeddedMessage).Shown("embedded-message");
}

TEST(EmbeddedMessageTest, OpeningShowsTheRecordAndOkWithoutChangesWritesNothing) {
    RadioModel model = test::StartedModel();
    PutBytes(model.radioImage, 0xD10, {0x48, 0xFF, 0x49});
    for (int a = 0xD13; a <= 0xD1F; ++a) {
        model.radioImage.SetAddress(a, 0xFF);
    }
    EXPECT_EQ(Shown(model.radioImage), "HI");  // the empty position is skipped
    EXPECT_TRUE(EmbeddedMessageChangesImage(model.radioImage, "HI"));  // closes up

    RadioModel plain = test::StartedModel();
    const RadioImage before = plain.radioImage;
    const std::string limits = Shown(before);  // the UHF limits, read as characters
    EXPECT_EQ(limits.size(), 10u);
    EXPECT_FALSE(EmbeddedMessageChangesImage(before, limits));
    ASSERT_TRUE(StoreEmbeddedMessage(plain, limits));
    EXPECT_EQ(plain.radioImage, before);

    // Neither the generic encoding nor the command line writes it.
    AreaValues values = AreaValues::Decoded(before, kEmbeddedMessage);
    values["embedded-message"].text = "HELLO";
    RadioImage image = before;
    ASSERT_TRUE(values.EncodeInto(image));
    EXPECT_EQ(image, before);
    const FieldChange change{0, {0, "HELLO"}};
    EXPECT_FALSE(ApplyChanges(image, kEmbeddedMessage, {&change, 1}));
}

// A message replaces the UHF limits; limits that are then implausible return to the built-in
// ones, in the band tables and in the record.
TEST(EmbeddedMessageTest, StoringReplacesTheUhfLimitsAndReloadsTheBands) {
    RadioModel model = test::StartedModel();
    model.bands.low[kUhfRx] = 410;
    model.bands.high[kUhfRx] = 470;
    StoreBandLimits(model);
    const Bytes builtInUhf = BytesAt(test::StartedModel().radioImage, 0xD10, 16);

    ASSERT_TRUE(StoreEmbeddedMessage(model, "HELLO"));
    EXPECT_EQ(model.bands, BandTable{});
    EXPECT_EQ(BytesAt(model.radioImage, 0xD10, 16), builtInUhf);

    // Bytes that spell plausible limits stay, and the tables follow them: 411-470 MHz.
    const std::string limits{'\x41', '\x10', '\x47', '\0', '\x41', '\x10', '\x47', '\0', '\x40', '\0'};
    ASSERT_TRUE(StoreEmbeddedMessage(model, limits));
    EXPECT_EQ(model.bands.low[kUhfRx], 411);
    EXPECT_EQ(model.bands.high[kUhfRx], 470);
    EXPECT_EQ(BytesAt(model.radioImage, 0xD10, 16),
              (Bytes{0x41, 0x10, 0x47, 0x00, 0x41, 0x10, 0x47, 0x00, 0x40, 0x00, 0xFF, 0xFF, 0xFF,
                     0xFF, 0xFF, 0xFF}));

    const ImageField& field = embedded_message::kFields[0];
    EXPECT_EQ(KeepFieldCharacters(field, "0123456789abcdefXYZ"), "0123456789abcdef");
    EXPECT_FALSE(StoreEmbeddedMessage(model, "\xC3\xBF"));  // 0xFF is the empty marker
    EXPECT_FALSE(StoreEmbeddedMessage(model, "\xE4\xB8\xAD"));  // no one-byte code
}

}  // namespace
}  // namespace rqm47
