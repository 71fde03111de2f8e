/*
 * Checks the memory-map grid's text helpers: each byte's two-digit cell text and its parse back,
 * the record and byte headers, the address and value read-out of a selected cell, and where Enter
 * moves the selection. The read-out case uses the start-up image from DefaultModel, so it also
 * ties these helpers to RadioImage's record and byte indexing.
 */
#include "model/memory_map.h"

#include <gtest/gtest.h>

#include "model/radio_model.h"

namespace rqm47 {
namespace {

TEST(MemoryMapTest, CellTextAndByte) {
    EXPECT_EQ(ByteCellText(0x00), "00");
    EXPECT_EQ(ByteCellText(0x7F), "7F");
    EXPECT_EQ(ByteCellText(0xAB), "AB");

    // What leaving the editor stores: "" is erased, one digit is padded, small letters count.
    const struct {
        const char* text;
        // An empty value means the text is refused, as for "G", "ABC" and " 5"; otherwise it is
        // the byte stored, with "" giving 0xFF.
        std::optional<std::uint8_t> byte;
        const char* shown;
    } cases[] = {
        {"", 0xFF, "FF"}, {"5", 0x05, "05"},   {"AB", 0xAB, "AB"}, {"ab", 0xAB, "AB"},
        {"0", 0x00, "00"}, {"F0", 0xF0, "F0"}, {"G", {}, nullptr}, {"ABC", {}, nullptr},
        {" 5", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CellTextToByte(c.text), c.byte);
        EXPECT_EQ(PaddedByteText(c.text), c.shown ? std::optional<std::string>(c.shown) : std::nullopt);
    }
}

// All 256 values come back unchanged through their cell text, so no byte changes when a cell is
// redisplayed and left.
TEST(MemoryMapTest, EveryByteSurvivesItsCellText) {
    for (int value = 0; value < 256; ++value) {
        EXPECT_EQ(CellTextToByte(ByteCellText(static_cast<std::uint8_t>(value))), value);
    }
}

TEST(MemoryMapTest, HeadersAndReadOut) {
    EXPECT_EQ(ByteHeaderText(0), "0");
    EXPECT_EQ(ByteHeaderText(15), "F");
    EXPECT_EQ(RecordHeaderText(0), "0");
    EXPECT_EQ(RecordHeaderText(0x82), "82");
    EXPECT_EQ(RecordHeaderText(511), "1FF");
    // An address is the record in hex followed by the byte index as one more hex digit, with no
    // leading zeros: record 0x1FF byte 15 reads 1FFF.
    EXPECT_EQ(MemoryAddressText({0, 0}), "0");
    EXPECT_EQ(MemoryAddressText({0, 5}), "5");
    EXPECT_EQ(MemoryAddressText({0x1FF, 15}), "1FFF");

    // After start-up record 0x82 byte 13 holds 0x7F: the read-out is 82D = 127.
    const RadioModel model = DefaultModel();
    const std::uint8_t value = model.radioImage.At(0x82, 13);
    EXPECT_EQ(ByteCellText(value), "7F");
    EXPECT_EQ(MemoryAddressText({0x82, 13}), "82D");
    EXPECT_EQ(MemoryValueText(value), "127");
}

TEST(MemoryMapTest, EnterMovesRightAndWrapsOnlyInTheFirst127Records) {
    EXPECT_EQ(NextCellAfterEnter({0, 0}), (MemoryCell{0, 1}));
    EXPECT_EQ(NextCellAfterEnter({4, 15}), (MemoryCell{5, 0}));
    EXPECT_EQ(NextCellAfterEnter({0x7E, 15}), (MemoryCell{0x7F, 0}));
    // At the end of record 0x7F, and of any record after it, Enter stays on the last cell instead
    // of wrapping.
    EXPECT_EQ(NextCellAfterEnter({0x7F, 15}), (MemoryCell{0x7F, 15}));
    EXPECT_EQ(NextCellAfterEnter({0x1FF, 15}), (MemoryCell{0x1FF, 15}));
    EXPECT_EQ(NextCellAfterEnter({0x1FF, 14}), (MemoryCell{0x1FF, 15}));
}

}  // namespace
}  // namespace rqm47
