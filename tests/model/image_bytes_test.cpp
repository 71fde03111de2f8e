/*
 * Checks the low-level helpers that read and write a RadioImage of 16-byte records. They cover bit
 * fields inside a byte, BCD numbers, two-byte words and fills that may cross into the next record,
 * 0xFF-padded text in the radio's single-byte code page, and DTMF digits stored one per byte. An
 * untouched image reads as 0xFF, which these helpers treat as empty.
 */
#include <gtest/gtest.h>

#include "model/image_bytes.h"

namespace rqm47 {
namespace {

// A field is count bits starting at firstBit. Bits 4-7 of 1010 0101 read 1010 = 10, and writing 3
// there gives 0011 0101 with the low nibble kept.
TEST(ImageBytesTest, BitFieldsReadAndWriteOnlyTheirOwnBits) {
    const struct {
        std::uint8_t byte;
        int firstBit;
        int count;
        int value;
        int read;
        std::uint8_t written;
    } cases[] = {
        {0b1010'0101, 0, 2, 2, 1, 0b1010'0110},
        {0b1010'0101, 4, 4, 3, 10, 0b0011'0101},
        {0xFF, 6, 2, 0, 3, 0x3F},
        {0x00, 5, 1, 1, 0, 0x20},
        {0x5A, 0, 8, 0xC3, 0x5A, 0xC3},
        {0x00, 2, 2, 7, 0, 0x0C},  // a value wider than the field is cut to it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadBits(c.byte, c.firstBit, c.count), c.read) << c.firstBit << "+" << c.count;
        EXPECT_EQ(WriteBits(c.byte, c.firstBit, c.count, c.value), c.written)
            << c.firstBit << "+" << c.count;
    }
    // Both helpers are constexpr, so they can be checked at compile time.
    static_assert(BitMask(4, 4) == 0xF0 && WriteBits(0x0F, 4, 4, 1) == 0x1F);

    RadioImage image;
    // Clearing bits 6-7 of an erased byte leaves 0x3F.
    WriteImageBits(image, 0x82, 1, 6, 2, 0);
    EXPECT_EQ(image.At(0x82, 1), 0x3F);
    EXPECT_EQ(ReadImageBits(image, 0x82, 1, 0, 6), 0x3F);
}

TEST(ImageBytesTest, BcdWordsAndRunsAcrossRecords) {
    RadioImage image;
    // ReadBcd returns nothing for erased bytes or for any nibble above 9. Digits go high first,
    // two per byte, so 10797500 becomes 10 79 75 00.
    EXPECT_EQ(ReadBcd(image, 0x85, 0, 4), std::nullopt);  // erased
    ASSERT_TRUE(WriteBcd(image, 0x85, 0, 4, 10797500));
    EXPECT_EQ(image.Record(0x85)[0], 0x10);
    EXPECT_EQ(image.Record(0x85)[1], 0x79);
    EXPECT_EQ(image.Record(0x85)[2], 0x75);
    EXPECT_EQ(image.Record(0x85)[3], 0x00);
    EXPECT_EQ(ReadBcd(image, 0x85, 0, 4), 10797500);
    EXPECT_EQ(ReadBcd(image, 0x85, 2, 1), 75);
    // Nine digits or a negative value are refused, and the stored digits stay.
    EXPECT_FALSE(WriteBcd(image, 0x85, 0, 4, 100'000'000));  // nine digits
    EXPECT_FALSE(WriteBcd(image, 0x85, 0, 4, -1));
    EXPECT_EQ(ReadBcd(image, 0x85, 0, 4), 10797500);
    image.Set(0x85, 3, 0x0A);
    EXPECT_EQ(ReadBcd(image, 0x85, 0, 4), std::nullopt);

    // A run that passes byte 15 goes on in the next record.
    WriteWord(image, 0xF1, 15, 0x3FFF);
    // Words are stored high byte first: 0x3F goes to byte 15 and 0xFF to the next record's byte 0.
    EXPECT_EQ(image.At(0xF1, 15), 0x3F);
    EXPECT_EQ(image.At(0xF2, 0), 0xFF);
    EXPECT_EQ(ReadWord(image, 0xF1, 15), 0x3FFF);
    // A fill of three bytes from byte 14 covers bytes 14-15 and the next record's byte 0.
    FillBytes(image, 0xF1, 14, 3, 0x00);
    EXPECT_EQ(image.At(0xF1, 13), 0xFF);
    EXPECT_EQ(image.At(0xF2, 0), 0x00);
    EXPECT_EQ(image.At(0xF2, 1), 0xFF);
    // A run past the last record throws std::out_of_range before writing, so byte 15 of record 511
    // stays erased.
    EXPECT_THROW(WriteWord(image, 511, 15, 1), std::out_of_range);
    EXPECT_EQ(image.At(511, 15), 0xFF);
}

TEST(ImageBytesTest, PaddedTextSkipsEmptyPositionsAndRefusesWhatDoesNotFit) {
    RadioImage image;
    image.Set(0x84, 0, 'A');
    image.Set(0x84, 2, 'B');
    image.Set(0x84, 7, 'Z');  // outside the run
    // Reading skips 0xFF positions and stops at the run length, so the Z at byte 7 is ignored.
    EXPECT_EQ(ReadPaddedBytes(image, 0x84, 0, 7), "AB");

    // Writing pads the rest of the run with 0xFF after the text.
    ASSERT_TRUE(WritePaddedText(image, 0x84, 0, 7, "HI"));
    EXPECT_EQ(image.At(0x84, 0), 'H');
    EXPECT_EQ(image.At(0x84, 1), 'I');
    EXPECT_EQ(image.At(0x84, 2), 0xFF);
    EXPECT_EQ(image.At(0x84, 6), 0xFF);
    EXPECT_EQ(image.At(0x84, 7), 'Z');

    // A refused write leaves the old text in place.
    EXPECT_FALSE(WritePaddedText(image, 0x84, 0, 7, "TOOLONG!"));
    EXPECT_FALSE(WritePaddedText(image, 0x84, 0, 7, "中"));       // no single-byte code
    EXPECT_FALSE(WritePaddedText(image, 0x84, 0, 7, "\xC3\xBF"));  // U+00FF is the empty mark
    EXPECT_EQ(ReadPaddedBytes(image, 0x84, 0, 7), "HI");

    // The radio's code page, both ways, across a record boundary (the name table's packing).
    ASSERT_TRUE(WritePaddedText(image, 0x8C, 14, 7, "\xE2\x82\xAC" "a\xC3\xA9"));  // €aé
    // € is stored as 0x80 at byte 14 and é as 0xE9 in the next record, and reading converts both
    // back to UTF-8.
    EXPECT_EQ(image.At(0x8C, 15), 'a');
    EXPECT_EQ(image.At(0x8D, 0), 0xE9);
    EXPECT_EQ(ReadPaddedText(image, 0x8C, 14, 7), "\xE2\x82\xAC" "a\xC3\xA9");
}

TEST(ImageBytesTest, DtmfDigits) {
    RadioImage image;
    // Digit bytes show as themselves, 0x0A as A, 0x0E as * and 0x0F as #, and the final 0xFF is an
    // empty position.
    const std::uint8_t stored[] = {0x01, 0x0E, 0x0F, 0x0A, 0xFF};
    for (int i = 0; i < 5; ++i) {
        image.Set(0xE0, 8 + i, stored[i]);
    }
    EXPECT_EQ(ReadDtmfDigits(image, 0xE0, 8, 5), "1*#A");
    // A cap of 9 hides the 0x0E, 0x0F and 0x0A bytes, leaving only the 1.
    EXPECT_EQ(ReadDtmfDigits(image, 0xE0, 8, 5, 9), "1");  // decimal digits only

    // Letters are upper-cased on the way in, and # is stored as 0x0F.
    ASSERT_TRUE(WriteDtmfDigits(image, 0xE1, 0, 5, "12ab#"));
    EXPECT_EQ(ReadDtmfDigits(image, 0xE1, 0, 5), "12AB#");
    EXPECT_EQ(image.At(0xE1, 4), 0x0F);
    // A shorter write pads the rest of the run with 0xFF.
    ASSERT_TRUE(WriteDtmfDigits(image, 0xE1, 0, 5, "7"));
    EXPECT_EQ(image.At(0xE1, 1), 0xFF);
    // Too many digits, the letter E, or a letter beyond a cap of 9 are refused, and the stored 7
    // stays.
    EXPECT_FALSE(WriteDtmfDigits(image, 0xE1, 0, 5, "123456"));
    EXPECT_FALSE(WriteDtmfDigits(image, 0xE1, 0, 5, "1E"));
    EXPECT_FALSE(WriteDtmfDigits(image, 0xE1, 0, 5, "1A", 9));
    EXPECT_EQ(ReadDtmfDigits(image, 0xE1, 0, 5), "7");
}

}  // namespace
}  // namespace rqm47
