#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/radio_image.h"

namespace rqm47 {

// Typed access to the bytes of the image: bit fields, packed BCD, 16-bit words, 0xFF-padded
// one-byte text and DTMF digits. A run of `length` bytes starts at (record, byte) and goes on
// into the following records when it passes byte 15 (the channel names are packed that way);
// indexes outside the image throw std::out_of_range, as the image's own accessors do.

// Bit fields: `count` bits (1-8) from `firstBit` (0 is the least significant bit).
constexpr std::uint8_t BitMask(int firstBit, int count) {
    return static_cast<std::uint8_t>(((1u << count) - 1u) << firstBit);
}

constexpr int ReadBits(std::uint8_t byte, int firstBit, int count) {
    return (byte & BitMask(firstBit, count)) >> firstBit;
}

// `byte` with its field replaced by `value` (cut to `count` bits); every other bit stays.
constexpr std::uint8_t WriteBits(std::uint8_t byte, int firstBit, int count, int value) {
    const std::uint8_t mask = BitMask(firstBit, count);
    return static_cast<std::uint8_t>((byte & ~mask) |
                                     ((static_cast<unsigned>(value) << firstBit) & mask));
}

int ReadImageBits(const RadioImage& image, int record, int byte, int firstBit, int count);
void WriteImageBits(RadioImage& image, int record, int byte, int firstBit, int count, int value);

// Packed BCD: two decimal digits per byte, the first in the high nibble.
constexpr std::optional<int> BcdByteValue(std::uint8_t b) {
    if ((b >> 4) > 9 || (b & 0x0F) > 9) {
        return std::nullopt;
    }
    return (b >> 4) * 10 + (b & 0x0F);
}

// `value` is 0-99.
constexpr std::uint8_t BcdByte(int value) {
    return static_cast<std::uint8_t>((value / 10) * 16 + value % 10);
}

// The number held by `length` BCD bytes, most significant pair first; nothing when a nibble is
// not a decimal digit (an erased field included).
std::optional<std::int64_t> ReadBcd(const RadioImage& image, int record, int byte, int length);

// Writes `value` as 2 * `length` digits with leading zeros. Returns false and writes nothing
// when the value is negative or has more digits.
bool WriteBcd(RadioImage& image, int record, int byte, int length, std::int64_t value);

// Sets every byte of the run to `value` (erases it by default).
void FillBytes(RadioImage& image, int record, int byte, int length, std::uint8_t value = kErased);

// 16-bit words, high byte first.
std::uint16_t ReadWord(const RadioImage& image, int record, int byte);
void WriteWord(RadioImage& image, int record, int byte, std::uint16_t value);

// 0xFF-padded one-byte text: the bytes of the run other than 0xFF, in order (an 0xFF in the
// middle is skipped, not taken as the end).
std::string ReadPaddedBytes(const RadioImage& image, int record, int byte, int length);

// Writes `bytes` from the start of the run and fills the rest with 0xFF. Returns false and
// writes nothing when `bytes` is longer than the run or holds an 0xFF.
bool WritePaddedBytes(RadioImage& image, int record, int byte, int length, std::string_view bytes);

// The same as UTF-8 text through the radio's single-byte code page (SingleByteToUtf8).
std::string ReadPaddedText(const RadioImage& image, int record, int byte, int length);
bool WritePaddedText(RadioImage& image, int record, int byte, int length, std::string_view text);

// DTMF digits, one per byte: "0"-"9" are 0x0-0x9, "A"-"D" 0xA-0xD, "*" 0xE, "#" 0xF.
inline constexpr std::string_view kDtmfDigits = "0123456789ABCDEF";

// The value of a DTMF digit character ("a"-"d" count as "A"-"D"), or nothing.
constexpr std::optional<int> DtmfDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'D') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'd') {
        return c - 'a' + 10;
    }
    if (c == '*') {
        return 0xE;
    }
    if (c == '#') {
        return 0xF;
    }
    return std::nullopt;
}

// The character of digit `value` (0-15).
constexpr char DtmfDigitCharacter(int value) {
    return value == 0xE ? '*' : value == 0xF ? '#' : kDtmfDigits[static_cast<std::size_t>(value)];
}

// The digits of the run in order, skipping every byte above `highestDigit` (0xFF marks an
// empty position; an ANI code takes only 0-9).
std::string ReadDtmfDigits(const RadioImage& image, int record, int byte, int length,
                           int highestDigit = 0xF);

// Writes `digits` from the start of the run and fills the rest with 0xFF. Returns false and
// writes nothing when the text is longer than the run or holds a character that is no digit
// of 0-`highestDigit`.
bool WriteDtmfDigits(RadioImage& image, int record, int byte, int length, std::string_view digits,
                     int highestDigit = 0xF);

}  // namespace rqm47
