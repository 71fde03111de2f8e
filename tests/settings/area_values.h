#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "settings/field_codec.h"

namespace rqm47::test {

// The values of a settings area as its dialog holds them, addressed by key: decoded from an
// image (what opening shows) or the defaults (what Default sets), and encoded back (Close).
class AreaValues {
public:
    AreaValues(const FieldSet& set, std::vector<FieldValue> values)
        : set_(&set), values_(std::move(values)) {}
    static AreaValues Decoded(const RadioImage& image, const FieldSet& set) {
        return {set, DecodeFields(image, set)};
    }
    static AreaValues Defaults(const FieldSet& set) { return {set, DefaultValues(set)}; }

    FieldValue& operator[](std::string_view key) { return values_.at(Index(key)); }
    // The value as the dialog shows it in English.
    std::string Shown(std::string_view key) const {
        return ValueText(set_->fields[Index(key)], values_.at(Index(key)));
    }
    bool EncodeInto(RadioImage& image) const { return EncodeFields(image, *set_, values_); }

private:
    std::size_t Index(std::string_view key) const {
        const int i = FieldIndex(set_->fields, key);
        if (i < 0) {
            throw std::invalid_argument(std::string(key));
        }
        return static_cast<std::size_t>(i);
    }

    const FieldSet* set_;
    std::vector<FieldValue> values_;
};

// An image whose every byte is `value`.
inline RadioImage FilledImage(std::uint8_t value) {
    RadioImage image;
    for (int r = 0; r < kRecordCount; ++r) {
        image.FillRecord(r, value);
    }
    return image;
}

// Writes `bytes` from radio address `address` on.
inline void PutBytes(RadioImage& image, int address, std::initializer_list<std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) {
        image.SetAddress(address++, b);
    }
}

inline std::vector<std::uint8_t> BytesAt(const RadioImage& image, int address, int count) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < count; ++i) {
        bytes.push_back(image.AtAddress(address + i));
    }
    return bytes;
}

}  // namespace rqm47::test
