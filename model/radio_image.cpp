/*
 * Keeps the 512-by-16 byte image behind bounds-checked accessors: by (record, byte), by radio
 * address, by whole record, or as the 4,096 radio bytes at once. Each accessor that takes an index
 * validates it before touching storage. The bulk copies walk the fixed range of records 0-255.
 */
#include "model/radio_image.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace rqm47 {

RadioImage::RadioImage() {
    // A new image starts fully erased (0xFF), including records 256-511.
    for (auto& record : records_) {
        record.fill(kErased);
    }
}

void RadioImage::Check(int record, int byte) {
    if (record < 0 || record >= kRecordCount || byte < 0 || byte >= kRecordSize) {
        throw std::out_of_range("image index (" + std::to_string(record) + ", " +
                                std::to_string(byte) + ") is outside 512 x 16");
    }
}

std::uint8_t RadioImage::At(int record, int byte) const {
    Check(record, byte);
    return records_[record][byte];
}

void RadioImage::Set(int record, int byte, std::uint8_t value) {
    Check(record, byte);
    records_[record][byte] = value;
}

std::uint8_t RadioImage::AtAddress(int address) const {
    if (address < 0 || address >= kRadioMemorySize) {
        throw std::out_of_range("radio address " + std::to_string(address) + " is outside 0-0xFFF");
    }
    // Address 0x82D, for example, splits into record 0x82, byte 13.
    return At(RecordOfAddress(address), ByteOfAddress(address));
}

void RadioImage::SetAddress(int address, std::uint8_t value) {
    if (address < 0 || address >= kRadioMemorySize) {
        throw std::out_of_range("radio address " + std::to_string(address) + " is outside 0-0xFFF");
    }
    Set(RecordOfAddress(address), ByteOfAddress(address), value);
}

std::span<const std::uint8_t, kRecordSize> RadioImage::Record(int record) const {
    Check(record, 0);
    // The span views the stored record itself and stays valid only as long as this image does.
    return records_[record];
}

void RadioImage::SetRecord(int record, std::span<const std::uint8_t, kRecordSize> bytes) {
    Check(record, 0);
    std::copy(bytes.begin(), bytes.end(), records_[record].begin());
}

void RadioImage::FillRecord(int record, std::uint8_t value) {
    Check(record, 0);
    records_[record].fill(value);
}

std::array<std::uint8_t, kRadioMemorySize> RadioImage::RadioBytes() const {
    // The array is zero-initialised, then every position is overwritten from records 0-255 in
    // record order, so address r*16+b holds byte b of record r.
    std::array<std::uint8_t, kRadioMemorySize> bytes{};
    for (int r = 0; r < kRadioRecordCount; ++r) {
        std::copy(records_[r].begin(), records_[r].end(), bytes.begin() + r * kRecordSize);
    }
    return bytes;
}

void RadioImage::SetRadioBytes(std::span<const std::uint8_t> bytes) {
    // The length is checked before any copy, so a wrong size leaves the image untouched.
    if (bytes.size() != static_cast<std::size_t>(kRadioMemorySize)) {
        throw std::length_error("radio memory of " + std::to_string(bytes.size()) +
                                " bytes, expected " + std::to_string(kRadioMemorySize));
    }
    for (int r = 0; r < kRadioRecordCount; ++r) {
        const auto from = bytes.begin() + r * kRecordSize;
        std::copy(from, from + kRecordSize, records_[r].begin());
    }
}

}  // namespace rqm47
