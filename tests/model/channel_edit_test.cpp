/*
 * Exercises the edit operations that change one channel or a block of channels in the image and
 * the grid rows together. Each commit, move or paste call takes the model and the rows, writes the
 * image and updates the affected rows. The tests check a row directly and then compare it with a
 * fresh decode of the whole image. Channels count from 1 to 128, and a channel's name and
 * signalling code are stored outside its record, so they must travel with it on moves, inserts,
 * deletes and pastes.
 */
#include "model/channel_edit.h"

#include <gtest/gtest.h>

#include "model/signalling_code.h"
#include "support/test_support.h"

namespace rqm47 {
namespace {

using test::RecordHex;

class ChannelEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Rows start as the decode of the started image, so they match it before any edit.
        model = test::StartedModel();
        rows = RefreshAllChannels(model).rows;
    }
    // A used channel with a name and a signalling code.
    void MakeChannel(int channel, const char* rx, const char* name, const char* code) {
        // The receive frequency goes first, because a new channel clears any name left in the name
        // table.
        CommitReceiveFrequency(model, rows, channel, rx);
        CommitName(model, rows, channel, name);
        // The signalling code is stored by channel number, apart from the rows.
        StoreSignallingCode(model, channel, code);
    }
    // What the image says about a channel, as the grid would show it after a reload.
    std::string Reloaded(int channel, GridColumn column) {
        // Channels count from 1 and rows from 0, hence the minus one.
        return RefreshAllChannels(model).rows[static_cast<std::size_t>(channel - 1)][column];
    }

    RadioModel model;
    ChannelRows rows;
};

TEST_F(ChannelEditTest, FirstReceiveFrequencyFillsTheNewChannelDefaults) {
    // 145.5031 is rounded to 145.50500 and copied to the transmit frequency. The other fields get
    // defaults, which appear in the record as flags 0x04, signal code byte 0x00 and erased tone
    // bytes, and the signalling code becomes 000.
    CommitReceiveFrequency(model, rows, 5, "145.5031");
    const ChannelRow& row = RowOf(rows, 5);
    const char* expected[] = {"5",  "145.50500", "145.50500", "None", "None", "High", "Add", "Wide",
                              "",   "1",         "Off",       "Off",  "Off",  "7",    ">>"};
    for (int c = 0; c < kGridColumnCount; ++c) {
        EXPECT_EQ(row.cells[static_cast<std::size_t>(c)], expected[c]) << "column " << c;
    }
    EXPECT_EQ(RecordHex(model, 5), "14 55 05 00 14 55 05 00 FF FF FF FF 04 00 FF FF");
    EXPECT_EQ(LoadSignallingCode(model, 5), "000");
    for (int c = 1; c <= 10; ++c) {
        EXPECT_EQ(Reloaded(5, static_cast<GridColumn>(c)), row.cells[static_cast<std::size_t>(c)]);
    }
}

TEST_F(ChannelEditTest, NewChannelDropsAStaleNameFromTheNameTable) {
    // The stale name sits in the name table, not in the record, so the first receive frequency has
    // to clear it there.
    EncodeChannelName(model, 5, "OLD");
    CommitReceiveFrequency(model, rows, 5, "145.5");
    EXPECT_EQ(Reloaded(5, GridColumn::kName), "");
}

TEST_F(ChannelEditTest, ShiftFollowsTheTwoFrequencies) {
    // Shift bits 6-7 are recomputed on each frequency commit: equal frequencies give 0, a transmit
    // below receive gives 1 (0x40), and a transmit above receive gives 2 (0x80). Moving the
    // receive frequency to 146.2 against a transmit of 146.1 gives 1 again, and the low six bits
    // keep the default 0x04.
    CommitReceiveFrequency(model, rows, 1, "145.5");
    EXPECT_EQ(model.radioImage.At(1, kFlagsByte) & 0xC0, 0x00);
    CommitTransmitFrequency(model, rows, 1, "145.0");
    EXPECT_EQ(model.radioImage.At(1, kFlagsByte) & 0xC0, 0x40);
    CommitTransmitFrequency(model, rows, 1, "146.1");
    EXPECT_EQ(model.radioImage.At(1, kFlagsByte) & 0xC0, 0x80);
    CommitReceiveFrequency(model, rows, 1, "146.1");
    EXPECT_EQ(model.radioImage.At(1, kFlagsByte) & 0xC0, 0x00);
    CommitReceiveFrequency(model, rows, 1, "146.2");
    EXPECT_EQ(model.radioImage.At(1, kFlagsByte) & 0xC0, 0x40);
    EXPECT_EQ(model.radioImage.At(1, kFlagsByte) & 0x3F, 0x04);
}

TEST_F(ChannelEditTest, TransmitFrequencyUsesTheTransmitLimitsAndCanBeRemoved) {
    // A commit returns true when the value was clamped. With the VHF transmit top lowered to 174,
    // 174.5 is fine for receive but becomes 173.99500 for transmit.
    model.bands.high[kVhfTx] = 174;
    EXPECT_FALSE(CommitReceiveFrequency(model, rows, 2, "174.5"));
    EXPECT_TRUE(CommitTransmitFrequency(model, rows, 2, "174.5"));  // clamped
    EXPECT_EQ(RowOf(rows, 2)[GridColumn::kTxFrequency], "173.99500");
    CommitTone(model, rows, 2, GridColumn::kEncode, "88.5", "None");
    // Removing the transmit frequency erases bytes 4-7 and the encode tone in bytes 10-11, and it
    // blanks the encode cell; a new transmit frequency brings the cell back as None.
    CommitTransmitFrequency(model, rows, 2, "");
    EXPECT_EQ(RowOf(rows, 2)[GridColumn::kEncode], "");
    EXPECT_EQ(RecordHex(model, 2).substr(12, 11), "FF FF FF FF");
    EXPECT_EQ(RecordHex(model, 2).substr(30, 5), "FF FF");
    CommitTransmitFrequency(model, rows, 2, "146");
    EXPECT_EQ(RowOf(rows, 2)[GridColumn::kEncode], "None");
}

TEST_F(ChannelEditTest, TypedFrequenciesJustBelowAnUpperLimitStayInTheBand) {
    // Texts just under an upper limit round down to the highest 5 kHz step below it, not up to the
    // limit, so they are not clamped; for example, 479.999 stores 47 99 95 00. Only 480 itself is
    // clamped.
    EXPECT_FALSE(CommitReceiveFrequency(model, rows, 1, "479.999"));
    EXPECT_FALSE(CommitTransmitFrequency(model, rows, 1, "174.99999"));
    EXPECT_EQ(RecordHex(model, 1).substr(0, 23), "47 99 95 00 17 49 95 00");
    EXPECT_EQ(Reloaded(1, GridColumn::kRxFrequency), "479.99500");
    EXPECT_EQ(RefreshAllChannels(model).clampedCount, 0);
    EXPECT_TRUE(CommitReceiveFrequency(model, rows, 1, "480"));
}

TEST_F(ChannelEditTest, EmptyReceiveFrequencyEmptiesTheChannel) {
    // Emptying the receive frequency erases the record, the name and the signalling code, and it
    // blanks every cell except the channel number.
    MakeChannel(3, "435.0125", "RPT", "1234");
    CommitReceiveFrequency(model, rows, 3, "");
    EXPECT_FALSE(RowOf(rows, 3).used);
    for (int c = 1; c < kGridColumnCount; ++c) {
        EXPECT_EQ(RowOf(rows, 3).cells[static_cast<std::size_t>(c)], "");
    }
    EXPECT_EQ(RecordHex(model, 3), "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
    EXPECT_EQ(DecodeChannelName(model.radioImage, 3), "");
    EXPECT_EQ(LoadSignallingCode(model, 3), "");
}

TEST_F(ChannelEditTest, TonesAndListsAreNormalisedAndStored) {
    CommitReceiveFrequency(model, rows, 1, "145.5");
    // A decode tone of 300 is cut to 259.9 and stored as 99 25, which is the digits 2599 with the
    // low byte first. An encode text that is not a tone, such as D12, yields the last argument.
    EXPECT_EQ(CommitTone(model, rows, 1, GridColumn::kDecode, "300", "None"), "259.9");
    EXPECT_EQ(RecordHex(model, 1).substr(24, 5), "99 25");
    EXPECT_EQ(CommitTone(model, rows, 1, GridColumn::kEncode, "D12", "D023N"), "D023N");
    // Low sets bit 4 over the default 0x04, giving 0x14; the VOX choice leaves the flags byte as
    // it is.
    CommitListChoice(model, rows, 1, GridColumn::kTxPower, "Low");
    CommitListChoice(model, rows, 1, GridColumn::kSignalCode, "15");
    CommitListChoice(model, rows, 1, GridColumn::kVox, "On");
    EXPECT_EQ(model.radioImage.At(1, kFlagsByte), 0x14);
    EXPECT_EQ(model.radioImage.At(1, kSignalCodeByte), 0x0E);
    EXPECT_EQ(RowOf(rows, 1)[GridColumn::kVox], "On");
    // Eight characters do not fit the seven name bytes, so the commit fails.
    EXPECT_FALSE(CommitName(model, rows, 1, "TOO LONG"));
    EXPECT_TRUE(CommitName(model, rows, 1, "HOME"));
    EXPECT_EQ(Reloaded(1, GridColumn::kName), "HOME");
}

TEST_F(ChannelEditTest, MovesCarryNameAndCodeWithTheChannel) {
    // A move swaps the two records together with their names and signalling codes, while the
    // channel number cells stay with their positions. Moves past channel 1 or channel 128 return
    // false.
    MakeChannel(1, "145.5", "ONE", "111");
    MakeChannel(2, "435.5", "TWO", "2222");
    ASSERT_TRUE(MoveChannelUp(model, rows, 2));
    EXPECT_EQ(RowOf(rows, 1)[GridColumn::kName], "TWO");
    EXPECT_EQ(RowOf(rows, 1)[GridColumn::kChannel], "1");
    EXPECT_EQ(Reloaded(1, GridColumn::kName), "TWO");
    EXPECT_EQ(Reloaded(1, GridColumn::kRxFrequency), "435.50000");
    EXPECT_EQ(Reloaded(2, GridColumn::kName), "ONE");
    EXPECT_EQ(LoadSignallingCode(model, 1), "2222");
    EXPECT_EQ(LoadSignallingCode(model, 2), "111");
    EXPECT_FALSE(MoveChannelUp(model, rows, 1));
    EXPECT_FALSE(MoveChannelDown(model, rows, 128));
    ASSERT_TRUE(MoveChannelDown(model, rows, 1));
    EXPECT_EQ(Reloaded(2, GridColumn::kName), "TWO");
}

TEST_F(ChannelEditTest, InsertAndDeleteShiftWholeChannels) {
    // Insert shifts the channels from the given one down by one, so channel 128 falls off and the
    // given slot is left empty. Delete shifts the later channels up and leaves channel 128 empty.
    // At channel 128 itself, insert empties it and delete erases its record and name.
    MakeChannel(1, "145.5", "ONE", "111");
    MakeChannel(2, "145.6", "TWO", "222");
    MakeChannel(128, "146.0", "LAST", "128");
    InsertChannel(model, rows, 1);
    EXPECT_FALSE(RowOf(rows, 1).used);
    EXPECT_EQ(RecordHex(model, 1), "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
    EXPECT_EQ(Reloaded(1, GridColumn::kName), "");
    EXPECT_EQ(Reloaded(2, GridColumn::kName), "ONE");
    EXPECT_EQ(Reloaded(3, GridColumn::kName), "TWO");
    EXPECT_EQ(LoadSignallingCode(model, 3), "222");
    EXPECT_EQ(Reloaded(128, GridColumn::kName), "");  // the old 127, empty; 128 was lost
    DeleteChannel(model, rows, 1);
    EXPECT_EQ(Reloaded(1, GridColumn::kName), "ONE");
    EXPECT_EQ(Reloaded(2, GridColumn::kName), "TWO");
    EXPECT_FALSE(RowOf(rows, 128).used);
    MakeChannel(128, "146.0", "LAST", "128");
    InsertChannel(model, rows, 128);
    EXPECT_FALSE(RowOf(rows, 128).used);
    MakeChannel(128, "146.0", "LAST", "128");
    DeleteChannel(model, rows, 128);
    EXPECT_EQ(RecordHex(model, 128), "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
    EXPECT_EQ(DecodeChannelName(model.radioImage, 128), "");
}

TEST_F(ChannelEditTest, CopyAndPasteTakeTheWholeChannel) {
    // Copying returns nothing for an empty channel. The clip holds the record, the name and the
    // signalling code. After the move up the source sits at channel 3, so the record pasted at 9
    // must match record 3, while the number cell shows 9.
    EXPECT_FALSE(CopyChannel(model, rows, 4));  // empty channels are not copied
    MakeChannel(4, "438.5", "COPY", "4444");
    const auto clip = CopyChannel(model, rows, 4);
    ASSERT_TRUE(clip);
    ASSERT_TRUE(MoveChannelUp(model, rows, 4));
    PasteChannel(model, rows, 9, *clip);
    EXPECT_EQ(RecordHex(model, 9), RecordHex(model, 3));
    EXPECT_EQ(RowOf(rows, 9)[GridColumn::kChannel], "9");
    EXPECT_EQ(RowOf(rows, 9)[GridColumn::kName], "COPY");
    EXPECT_EQ(Reloaded(9, GridColumn::kName), "COPY");
    EXPECT_EQ(LoadSignallingCode(model, 9), "4444");
    // A target channel past 128 throws std::out_of_range.
    EXPECT_THROW(PasteChannel(model, rows, 129, *clip), std::out_of_range);
}

TEST_F(ChannelEditTest, ABlockKeepsItsOrderLeavesEmptyChannelsOutAndStopsAtTheLastChannel) {
    // CopyChannels puts the given channels in channel order, drops empty ones and takes a repeated
    // channel once, so {7, 6, 5, 7} gives FIVE then SEVEN. PasteChannels writes them to
    // consecutive channels from the start and returns how many fit, so a paste starting at 128
    // places only one.
    MakeChannel(7, "145.5", "SEVEN", "7777");
    MakeChannel(5, "438.5", "FIVE", "5555");
    EXPECT_TRUE(CopyChannels(model, rows, {6}).empty());
    const auto block = CopyChannels(model, rows, {7, 6, 5, 7});  // any order, 6 empty, 7 twice
    ASSERT_EQ(block.size(), 2u);

    EXPECT_EQ(PasteChannels(model, rows, 20, block), 2);
    EXPECT_EQ(Reloaded(20, GridColumn::kName), "FIVE");
    EXPECT_EQ(Reloaded(21, GridColumn::kName), "SEVEN");
    EXPECT_EQ(LoadSignallingCode(model, 21), "7777");
    EXPECT_EQ(RecordHex(model, 20), RecordHex(model, 5));

    EXPECT_EQ(PasteChannels(model, rows, 128, block), 1);  // SEVEN would pass channel 128
    EXPECT_EQ(Reloaded(128, GridColumn::kName), "FIVE");
    EXPECT_EQ(RowOf(rows, 128)[GridColumn::kChannel], "128");
}

}  // namespace
}  // namespace rqm47
