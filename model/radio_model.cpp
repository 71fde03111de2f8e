/*
 * Builds the factory-default model and tracks whether records 0-255 changed since the last
 * snapshot. BuildDefaultImage erases the radio records, writes the fixed default bytes, stores
 * band limits, derives the four VFO records from the band records and then writes the DTMF
 * defaults. TakeSnapshot copies the image into savedImage, which IsImageModified compares against.
 */
#include "model/radio_model.h"

#include <algorithm>

#include "model/channel_codec.h"
#include "model/frequency.h"

namespace rqm47 {
namespace {

struct DefaultBytes {
    int address;
    std::initializer_list<std::uint8_t> bytes;
};

// Factory contents of the radio memory beyond the erased state and the band limits.
const DefaultBytes kDefaultBytes[] = {
    {0x820, {0x09, 0x1E, 0x73, 0x5E, 0x05, 0x03, 0x05, 0x00, 0x00, 0x00, 0x3D, 0x05, 0xB8, 0x7F}},
    {0x83B, {0x00, 0x00, 0x06, 0x00, 0x00}},  // VFO-A step 0, offset 0.60 MHz
    {0x840, {0x57, 0x45, 0x4C, 0x43, 0x4F, 0x4D, 0x45}},  // power-on message "WELCOME"
    {0x84B, {0x00, 0x00, 0x16, 0x00, 0x00}},  // VFO-B step 0, offset 1.60 MHz
    {0x8B4, {0x07, 0x60, 0x00, 0x00}},
};

const DefaultBytes kDefaultDtmfBytes[] = {
    {0xD20, {0x03, 0x03}},
    {0xE00, {0x08, 0x00, 0x08, 0x00, 0x08}},
    {0xE08, {0x02, 0x00, 0x02, 0x00, 0x02}},
    {0xE78, {0x03, 0x00, 0x03, 0x00, 0x03}},
};

// Entries use radio addresses, written one byte at a time. The first entry starts at 0x820, record
// 0x82 byte 0, and its 14 bytes end on byte 13, so the default CHT is 0x7F.
void WriteBytes(RadioImage& image, const DefaultBytes& entry) {
    int address = entry.address;
    for (std::uint8_t b : entry.bytes) {
        image.SetAddress(address++, b);
    }
}

// A VFO record at the lower edge of the band whose limits are in `bandRecord`.
void WriteDefaultVfo(RadioImage& image, int vfoRecord, int bandRecord) {
    const std::uint8_t bytes[kRecordSize] = {
        image.At(bandRecord, 0), image.At(bandRecord, 1), 0x00, 0x00,
        image.At(bandRecord, 4), image.At(bandRecord, 5), 0x00, 0x00,
        0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0x00, 0xFF, 0xFF};
    image.SetRecord(vfoRecord, bytes);
}

}  // namespace

void BuildDefaultImage(RadioModel& model) {
    RadioImage& image = model.radioImage;
    for (int r = 0; r < kRadioRecordCount; ++r) {
        image.FillRecord(r, kErased);
    }
    model.modelVariant = '0';
    for (const auto& entry : kDefaultBytes) {
        WriteBytes(image, entry);
    }
    // StoreBandLimits must run before the VFO records are written, because they copy their
    // frequency bytes from the band records.
    StoreBandLimits(model);
    WriteDefaultVfo(image, kFirstVfoRecord + 0, kVhfBandRecord);
    WriteDefaultVfo(image, kFirstVfoRecord + 1, kUhfBandRecord);
    WriteDefaultVfo(image, kFirstVfoRecord + 2, kVhfBandRecord);
    WriteDefaultVfo(image, kFirstVfoRecord + 3, kUhfBandRecord);
    for (const auto& entry : kDefaultDtmfBytes) {
        WriteBytes(image, entry);
    }
}

RadioModel DefaultModel() {
    RadioModel model;
    // ResetBandLimits runs first, so the limits the image is built with are the ones it sets.
    ResetBandLimits(model);
    BuildDefaultImage(model);
    return model;
}

void TakeSnapshot(RadioModel& model) {
    // Only records 0-255 are copied and compared, so signalling codes in records 256-511 never
    // mark the image as modified.
    for (int r = 0; r < kRadioRecordCount; ++r) {
        model.savedImage.SetRecord(r, model.radioImage.Record(r));
    }
}

bool IsImageModified(const RadioModel& model) {
    for (int r = 0; r < kRadioRecordCount; ++r) {
        const auto now = model.radioImage.Record(r);
        const auto saved = model.savedImage.Record(r);
        if (!std::equal(now.begin(), now.end(), saved.begin())) {
            return true;
        }
    }
    return false;
}

int ChannelCount(const RadioModel& model) {
    // The byte is promoted to int before adding 1. 0x09 gives 10, 0x7F gives 128, and an erased
    // 0xFF gives 256, which is capped.
    return std::min(model.radioImage.At(kOptionsRecord, kChannelCountByte) + 1, kChannelCount);
}

}  // namespace rqm47
