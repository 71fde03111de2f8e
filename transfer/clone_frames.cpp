/*
 * Builds the byte frames of the clone exchange, stores received blocks into an image, prepares an
 * image before a write, and turns a block position into a progress percentage and label. The frame
 * builders and StoreBlock share the same record-to-address layout of kRecordSize bytes per record.
 */
#include "transfer/clone_frames.h"

#include <stdexcept>

#include "model/catalogue.h"
#include "model/image_bytes.h"

namespace rqm47 {

ByteVector HandshakeFrame() {
    return ByteVector(kHandshake.begin(), kHandshake.end());
}

ByteVector BlockReadFrame(int record) {
    return {kReadCommand, AddressHigh(record), AddressLow(record),
            static_cast<std::uint8_t>(kBlockSize)};
}

ByteVector BlockWriteFrame(const RadioImage& image, int record) {
    const bool bandLimitBlock = record == kBandLimitBlockRecord;
    // For the band-limit block the frame starts two records later and carries two records, so its
    // length byte is 2 * kRecordSize rather than kBlockSize.
    const int first = bandLimitBlock ? kBandLimitBlockSubstitute : record;
    const int records = bandLimitBlock ? 2 : kBlockRecords;
    ByteVector frame{kWriteCommand, AddressHigh(first), AddressLow(first),
                     static_cast<std::uint8_t>(records * kRecordSize)};
    for (int r = first; r < first + records; ++r) {
        const auto bytes = image.Record(r);
        frame.insert(frame.end(), bytes.begin(), bytes.end());
    }
    return frame;
}

void StoreBlock(RadioImage& image, int record, std::span<const std::uint8_t, kBlockSize> data) {
    // The whole four-record block must fit: record 228 needs kRecordCount of at least 232.
    if (record < 0 || record + kBlockRecords > kRecordCount) {
        throw std::out_of_range("block at record " + std::to_string(record) +
                                " is outside the image");
    }
    for (int k = 0; k < kBlockRecords; ++k) {
        // Record record + k takes bytes k * kRecordSize up to the next record's start, e.g. k = 2
        // gives bytes 32-47.
        image.SetRecord(record + k, data.subspan(static_cast<std::size_t>(k * kRecordSize))
                                        .first<kRecordSize>());
    }
}

void AdjustImageForWrite(RadioImage& image) {
    WriteImageBits(image, kOptionsRecord, kWriteFlagsByte, kWriteResetBit, 1, 1);
    WriteImageBits(image, kOptionsRecord, kWriteModeByte, kWriteModeFirstBit, 2, 0);
}

int ProgressPercent(int record, int firstRecord, int lastRecord) {
    const int span = lastRecord - firstRecord;
    if (span == 0) {
        return 100;
    }
    // Exact rational rounding, halves to even.
    const int numerator = (record - firstRecord) * 100;
    // Example: record 8, first 0, last 228 gives numerator 800, quotient 3, twice the remainder
    // 232 > 228, so 4; a remainder of exactly half (12.5) stays 12 because 12 is even.
    int quotient = numerator / span;
    const int twiceRemainder = 2 * (numerator % span);
    if (twiceRemainder > span || (twiceRemainder == span && quotient % 2 != 0)) {
        ++quotient;
    }
    return quotient;
}

std::string ProgressLabel(int percent, int languageIndex) {
    return std::string(CatalogueText(TextId::kCompletionPercentage, languageIndex)) + ": " +
           std::to_string(percent / 10 * 10) + "%";
}

}  // namespace rqm47
