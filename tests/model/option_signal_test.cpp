/*
 * Checks the option-signal types: which ones each model variant offers, their text in each
 * language, and how committing a type rewrites bytes 13 and 15 of a channel record and the grid
 * row.
 */
#include "model/option_signal.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace rqm47 {
namespace {

TEST(OptionSignalTest, TheListFollowsTheModelVariantInBothLanguages) {
    using enum OptionSignal;
    EXPECT_EQ(OptionSignalsFor('0'), (std::vector{kNone, kMsk}));
    EXPECT_EQ(OptionSignalsFor('1'), (std::vector{kNone, kMsk, kDtmf}));
    EXPECT_EQ(OptionSignalsFor('2'), (std::vector{kNone, kMsk, kTwoTone, kFiveTone}));
    EXPECT_EQ(OptionSignalText(kNone, 0), "None");
    EXPECT_EQ(OptionSignalText(kTwoTone, 0), "2-Tone");
    EXPECT_EQ(OptionSignalText(kFiveTone, 1), "五音");
    EXPECT_EQ(OptionSignalText(kMsk, 1), "MSK");
}

TEST(OptionSignalTest, TheTypeTakesTheHighNibbleOfByte13AndClearsByte15) {
    RadioModel model = test::StartedModel();
    ChannelRows rows = RefreshAllChannels(model).rows;
    EXPECT_FALSE(CommitOptionSignal(model, rows, 3, OptionSignal::kMsk));  // an empty channel
    EXPECT_EQ(test::RecordHex(model, 3), "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");

    // An empty channel refused the type above; once it has a frequency it takes one, and byte 14
    // gets a value that must survive the commit.
    CommitReceiveFrequency(model, rows, 3, "145.5");
    CommitListChoice(model, rows, 3, GridColumn::kSignalCode, "7");
    model.radioImage.Set(3, 14, 0xA8);
    EXPECT_EQ(DecodeOptionSignal(model.radioImage, 3), OptionSignal::kNone);

    EXPECT_TRUE(CommitOptionSignal(model, rows, 3, OptionSignal::kFiveTone));
    // Five-tone puts 8 in the high nibble and keeps the low nibble 6, byte 14 is left as it was
    // and byte 15 is zeroed.
    EXPECT_EQ(model.radioImage.At(3, 13), 0x86);
    EXPECT_EQ(model.radioImage.At(3, 14), 0xA8);
    EXPECT_EQ(model.radioImage.At(3, 15), 0x00);
    EXPECT_EQ(DecodeOptionSignal(model.radioImage, 3), OptionSignal::kFiveTone);
    EXPECT_EQ(RowOf(rows, 3)[GridColumn::kSignalCode], "1");  // the codec's reading of the byte

    EXPECT_TRUE(CommitOptionSignal(model, rows, 3, OptionSignal::kNone));
    // Clearing the type zeroes only the high nibble, and the row's signal code shows 7 again.
    EXPECT_EQ(model.radioImage.At(3, 13), 0x06);
    EXPECT_EQ(RowOf(rows, 3)[GridColumn::kSignalCode], "7");

    model.radioImage.Set(3, 13, 0x36);  // two type bits: no type of the list
    EXPECT_EQ(DecodeOptionSignal(model.radioImage, 3), OptionSignal::kNone);
}

}  // namespace
}  // namespace rqm47
