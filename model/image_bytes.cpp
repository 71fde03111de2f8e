/*
 * Builds typed run access on top of the image's per-record At and Set. Each run byte goes through
 * At, which turns (record, byte, offset) into one flat position and back, so a run can cross
 * record boundaries. Every writer of more than one byte calls CheckRun before its first Put, while
 * the readers let the image accessor throw on its own.
 */
#include "model/image_bytes.h"

#include "model/text_util.h"

namespace rqm47 {
namespace {

// Byte `i` of the run starting at (record, byte), counted on across record boundaries.
struct RunByte {
    int record;
    int byte;
};

// For example, offset 3 from byte 14 of record 3 gives byte 1 of record 4.
RunByte At(int record, int byte, int i) {
    const int position = record * kRecordSize + byte + i;
    return {position / kRecordSize, position % kRecordSize};
}

std::uint8_t Get(const RadioImage& image, int record, int byte, int i) {
    const RunByte p = At(record, byte, i);
    return image.At(p.record, p.byte);
}

void Put(RadioImage& image, int record, int byte, int i, std::uint8_t value) {
    const RunByte p = At(record, byte, i);
    image.Set(p.record, p.byte, value);
}

// Refuses a run that leaves the image before anything is written.
void CheckRun(const RadioImage& image, int record, int byte, int length) {
    // Touching the first and last bytes makes the accessor throw for a run that leaves the image
    // at either end; a length of 0 or less checks nothing.
    if (length > 0) {
        Get(image, record, byte, 0);
        Get(image, record, byte, length - 1);
    }
}

void WriteRun(RadioImage& image, int record, int byte, int length, std::string_view bytes) {
    CheckRun(image, record, byte, length);
    for (int i = 0; i < length; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // Bytes past the end of `bytes` are erased: "AB" in a 7-byte run is followed by five 0xFF.
        Put(image, record, byte, i, n < bytes.size() ? static_cast<std::uint8_t>(bytes[n]) : kErased);
    }
}

}  // namespace

int ReadImageBits(const RadioImage& image, int record, int byte, int firstBit, int count) {
    return ReadBits(image.At(record, byte), firstBit, count);
}

void WriteImageBits(RadioImage& image, int record, int byte, int firstBit, int count, int value) {
    image.Set(record, byte, WriteBits(image.At(record, byte), firstBit, count, value));
}

std::optional<std::int64_t> ReadBcd(const RadioImage& image, int record, int byte, int length) {
    std::int64_t value = 0;
    for (int i = 0; i < length; ++i) {
        const auto pair = BcdByteValue(Get(image, record, byte, i));
        if (!pair) {
            return std::nullopt;
        }
        // Bytes 0x13 0x60 give 13, then 13 * 100 + 60 = 1360; the first non-BCD byte, 0xFF
        // included, ends the read with nothing.
        value = value * 100 + *pair;
    }
    return value;
}

bool WriteBcd(RadioImage& image, int record, int byte, int length, std::int64_t value) {
    std::int64_t limit = 1;
    for (int i = 0; i < length; ++i) {
        limit *= 100;
    }
    // The range is checked before any write, so a refused value leaves the image untouched; a
    // length of 2 allows 0-9999.
    if (value < 0 || value >= limit) {
        return false;
    }
    CheckRun(image, record, byte, length);
    // Writes from the last byte back, lowest pair first: 1360 in two bytes puts 0x60 at offset 1,
    // then 0x13 at offset 0.
    for (int i = length - 1; i >= 0; --i) {
        Put(image, record, byte, i, BcdByte(static_cast<int>(value % 100)));
        value /= 100;
    }
    return true;
}

void FillBytes(RadioImage& image, int record, int byte, int length, std::uint8_t value) {
    CheckRun(image, record, byte, length);
    for (int i = 0; i < length; ++i) {
        Put(image, record, byte, i, value);
    }
}

std::uint16_t ReadWord(const RadioImage& image, int record, int byte) {
    return static_cast<std::uint16_t>(Get(image, record, byte, 0) << 8 | Get(image, record, byte, 1));
}

void WriteWord(RadioImage& image, int record, int byte, std::uint16_t value) {
    // Checked first, so a word whose second byte lies outside the image writes neither byte.
    CheckRun(image, record, byte, 2);
    Put(image, record, byte, 0, static_cast<std::uint8_t>(value >> 8));
    Put(image, record, byte, 1, static_cast<std::uint8_t>(value & 0xFF));
}

std::string ReadPaddedBytes(const RadioImage& image, int record, int byte, int length) {
    std::string bytes;
    for (int i = 0; i < length; ++i) {
        const std::uint8_t b = Get(image, record, byte, i);
        if (b != kErased) {
            bytes += static_cast<char>(b);
        }
    }
    return bytes;
}

bool WritePaddedBytes(RadioImage& image, int record, int byte, int length, std::string_view bytes) {
    if (bytes.size() > static_cast<std::size_t>(length) ||
        bytes.find(static_cast<char>(kErased)) != std::string_view::npos) {
        return false;
    }
    WriteRun(image, record, byte, length, bytes);
    return true;
}

std::string ReadPaddedText(const RadioImage& image, int record, int byte, int length) {
    return SingleByteToUtf8(ReadPaddedBytes(image, record, byte, length));
}

bool WritePaddedText(RadioImage& image, int record, int byte, int length, std::string_view text) {
    const auto bytes = Utf8ToSingleByte(text);
    return bytes && WritePaddedBytes(image, record, byte, length, *bytes);
}

std::string ReadDtmfDigits(const RadioImage& image, int record, int byte, int length,
                           int highestDigit) {
    std::string digits;
    for (int i = 0; i < length; ++i) {
        const std::uint8_t b = Get(image, record, byte, i);
        // 0xFF and every other value above `highestDigit` are skipped wherever they lie; with a
        // limit of 9, bytes 0xA-0xF are skipped too.
        if (b <= highestDigit) {
            digits += DtmfDigitCharacter(b);
        }
    }
    return digits;
}

bool WriteDtmfDigits(RadioImage& image, int record, int byte, int length, std::string_view digits,
                     int highestDigit) {
    if (digits.size() > static_cast<std::size_t>(length)) {
        return false;
    }
    std::string bytes;
    // All digits are converted before WriteRun, so one bad character leaves the run unchanged:
    // "12#" becomes 0x01 0x02 0x0F with the rest 0xFF, but with `highestDigit` 9 the '#' refuses
    // it.
    for (const char c : digits) {
        const auto value = DtmfDigitValue(c);
        if (!value || *value > highestDigit) {
            return false;
        }
        bytes += static_cast<char>(*value);
    }
    WriteRun(image, record, byte, length, bytes);
    return true;
}

}  // namespace rqm47
