/*
 * Checks storing a channel's signalling code in record 0x100 plus the channel number: one digit
 * per byte from byte 0, unused digit bytes 0xFF, and the length in byte 10.
 */
#include "model/signalling_code.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace rqm47 {
namespace {

TEST(SignallingCodeTest, StoresDigitsLengthAndPadding) {
    const struct {
        const char* code;
        const char* stored;
        const char* record;
    } cases[] = {
        {"7", "000", "00 00 00 FF FF FF FF FF FF FF 03 FF FF FF FF FF"},
        {"12", "000", "00 00 00 FF FF FF FF FF FF FF 03 FF FF FF FF FF"},
        {"", "", "FF FF FF FF FF FF FF FF FF FF 00 FF FF FF FF FF"},
        {"12345", "12345", "01 02 03 04 05 FF FF FF FF FF 05 FF FF FF FF FF"},
        {"0123456789", "0123456789", "00 01 02 03 04 05 06 07 08 09 0A FF FF FF FF FF"},
        {"012345678901", "0123456789", "00 01 02 03 04 05 06 07 08 09 0A FF FF FF FF FF"},
    };
    for (const auto& c : cases) {
        RadioModel model = test::StartedModel();
        // One- and two-digit codes are stored as 000 with length 3, and any digits beyond the
        // tenth are dropped.
        EXPECT_EQ(StoreSignallingCode(model, 5, c.code), c.stored);
        EXPECT_EQ(test::RecordHex(model, 0x105), c.record) << c.code;
        EXPECT_EQ(LoadSignallingCode(model, 5), c.stored);
        // These records lie past 0xFF, outside the snapshot, so storing a code does not mark the
        // image modified.
        EXPECT_FALSE(IsImageModified(model));
    }
}

TEST(SignallingCodeTest, ChannelOneHundredTwentyEightUsesRecord384) {
    RadioModel model = test::StartedModel();
    StoreSignallingCode(model, 128, "999");
    EXPECT_EQ(model.radioImage.At(384, 2), 9);
    EXPECT_EQ(model.radioImage.At(384, 10), 3);
}

}  // namespace
}  // namespace rqm47
