/*
 * Reads and writes the tuning area over the field table that tuning.h builds at compile time.
 * Decoding replaces the generic fine values with capped ones. Each Apply writes only its own slice
 * of table positions, so one page never writes another page's fields.
 */
#include "settings/tuning.h"

#include <algorithm>

#include "model/image_bytes.h"
#include "settings/field_codec.h"

namespace rqm47::tuning {
namespace {

// Writes the fields from `first` to `last` (positions in kFields) that may be edited and hold
// a legal value.
void EncodeRange(RadioImage& image, std::span<const FieldValue> values, int first, int last) {
    // Stops at `last` or at the end of values, whichever comes first. Read-only cells, such as
    // rows 1-2 of pages 3 and 4, are skipped.
    for (int i = first; i <= last && i < static_cast<int>(values.size()); ++i) {
        const ImageField& field = kFields[static_cast<std::size_t>(i)];
        if (field.access == FieldAccess::kEdit) {
            EncodeField(image, field, values[static_cast<std::size_t>(i)]);
        }
    }
}

}  // namespace

int FineValue(const RadioImage& image, int i) {
    const int highest = kFineValues[i].highest;
    // Only the high byte is capped, so the low byte still adds up to 255 and the result never
    // exceeds highest: with 2047 the cap is 7, and 7 × 256 + 255 = 2047.
    const int high = std::min<int>(image.At(kFineRecord, 2 * i), highest >> 8);
    return high * 256 + image.At(kFineRecord, 2 * i + 1);
}

std::vector<FieldValue> DecodeTuningArea(const RadioImage& image, const FieldSet& set) {
    std::vector<FieldValue> values = DecodeFields(image, set);
    for (int i = 0; i < kFineCount && kFirstFineIndex + i < static_cast<int>(values.size()); ++i) {
        values[static_cast<std::size_t>(kFirstFineIndex + i)].number = FineValue(image, i);
    }
    return values;
}

void ApplyAnaloguePage(RadioImage& image, std::span<const FieldValue> values) {
    EncodeRange(image, values, 0, kFirstGridIndex - 1);
}

void ApplyTuningPage(RadioImage& image, std::span<const FieldValue> values) {
    EncodeRange(image, values, kFirstGridIndex, kFirstDeviationIndex - 1);
    // Filled between the grid cells and the deviation cells, so the fill never erases a value just
    // written. A cell in records 242-248 that is not written ends as 0xFF.
    for (int r = kFirstDeviationRecord; r <= kLastClearedDeviationRecord; ++r) {
        image.FillRecord(r, kErased);
    }
    EncodeRange(image, values, kFirstDeviationIndex, kFieldCount - 1);
}

BandRange CommitBandRange(int low, int high) {
    // Always gives 50 ≤ low < high ≤ 530: (600, 700) gives (529, 530) and (100, 80) gives (100,
    // 101).
    high = std::min(high, kHighestBandLimit);
    low = std::clamp(low, kLowestBandLimit, kHighestBandLimit - 1);
    if (low >= high) {
        high = low + 1;
    }
    return {low, high};
}

}  // namespace rqm47::tuning
