#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/frequency.h"
#include "model/radio_model.h"

namespace rqm47 {

inline constexpr int kChannelCount = 128;
inline constexpr int kNameLength = 7;

// Bytes of a channel (and VFO) record.
inline constexpr int kRxFrequencyByte = 0;
inline constexpr int kTxFrequencyByte = 4;
inline constexpr int kDecodeToneByte = 8;
inline constexpr int kEncodeToneByte = 10;
inline constexpr int kFlagsByte = 12;
inline constexpr int kSignalCodeByte = 13;
inline constexpr int kFrequencyLength = 4;  // eight BCD digits of 10 Hz, most significant first

// Byte 12 of a channel record as a new channel gets it: no shift, wide, high power, scan add.
inline constexpr std::uint8_t kNewChannelFlags = 0x04;

// The columns of the channel grid; the count closes the list.
enum class GridColumn : int {
    kChannel = 0,
    kRxFrequency,
    kTxFrequency,
    kDecode,
    kEncode,
    kTxPower,
    kScanAdd,
    kBandwidth,
    kName,
    kSignalCode,
    kPttId,
    kVox,
    kOption,
    kScrambler,
    kMore,
    kCount
};
inline constexpr int kGridColumnCount = static_cast<int>(GridColumn::kCount);

// The texts of one grid row, indexed by GridColumn.
struct ChannelRow {
    std::array<std::string, kGridColumnCount> cells;
    bool used = false;

    const std::string& operator[](GridColumn c) const { return cells[static_cast<int>(c)]; }
    std::string& operator[](GridColumn c) { return cells[static_cast<int>(c)]; }
};

// Decoders read only the image and what they are given; they change nothing and report
// nothing.

// Frequencies (first byte 0 receive, 4 transmit). Encode expects "0.00000" text (the result of
// NormalizeFrequency) or the empty text for none; it returns false and writes nothing for any
// other form. Decode gives the text NormalizeFrequency makes of the stored value against the
// limits `which` (clamped when it lies outside both bands; the bytes stay as they are), or the
// empty text when the field holds no frequency (any nibble above 9).
bool EncodeFrequency(RadioModel& model, int record, int firstByte, std::string_view text);
NormalizedFrequency DecodeFrequency(const RadioImage& image, int record, int firstByte,
                                    const BandTable& bands, BandLimits which, char separator);

// Byte 12 fields. Encoders accept the English or the Chinese text; decoders give the text of
// the language `languageIndex`.
void EncodeShift(RadioModel& model, int record, std::string_view text);
std::string DecodeShift(const RadioImage& image, int record, std::uint8_t languageIndex);
void EncodeBandwidth(RadioModel& model, int record, std::string_view text);
std::string DecodeBandwidth(const RadioImage& image, int record, std::uint8_t languageIndex);
void EncodePower(RadioModel& model, int record, std::string_view text);
std::string DecodePower(const RadioImage& image, int record, std::uint8_t languageIndex);
void EncodeScanAdd(RadioModel& model, int record, std::string_view text);
std::string DecodeScanAdd(const RadioImage& image, int record, std::uint8_t languageIndex);
void EncodePttId(RadioModel& model, int record, std::string_view text);
std::string DecodePttId(const RadioImage& image, int record, std::uint8_t languageIndex);

// Byte 13 as the signal code "1"-"15".
void EncodeSignalCode(RadioModel& model, int record, std::string_view text);
std::string DecodeSignalCode(const RadioImage& image, int record);

// The channel's name in the packed name table. Encode refuses (returns false, writes nothing)
// names of more than 7 characters or with characters that have no single-byte code.
bool EncodeChannelName(RadioModel& model, int channel, std::string_view text);
std::string DecodeChannelName(const RadioImage& image, int channel);

// Where channel `channel`'s name starts, in bytes from the start of the name table.
constexpr int NameOffset(int channel) { return (channel - 1) * kNameLength; }

// Radio address of position `i` (0-6) of channel `channel`'s name.
constexpr int NameAddress(int channel, int i) {
    return kNameTableRecord * 16 + NameOffset(channel) + i;
}

// The texts of a field's values, English and Chinese, in stored order.
struct FieldText {
    std::string_view english;
    std::string_view chinese;
};
std::vector<FieldText> PowerTexts();
std::vector<FieldText> ScanAddTexts();
std::vector<FieldText> BandwidthTexts();
std::vector<FieldText> PttIdTexts();

// The grid's rows, index 0 is channel 1.
using ChannelRows = std::vector<ChannelRow>;

// What decoding every channel gives: the rows, and how many stored frequencies lay outside the
// bands and are shown clamped (the caller tells the user once for each).
struct ChannelRefresh {
    ChannelRows rows;
    int clampedCount = 0;
};

// Decodes channels 1-128 into grid rows in the language and with the decimal separator given;
// both frequencies are checked against the receive limits. A channel without a receive
// frequency gives an empty row, one without a transmit frequency empty TX Freq and Encode
// cells. Column 14 reads ">>"; columns 11-13 stay empty. The image is not changed: see
// EraseEmptyChannels.
ChannelRefresh RefreshAllChannels(const RadioImage& image, const BandTable& bands,
                                  std::uint8_t languageIndex, char separator);
// The same for the model's image, bands, language and separator.
ChannelRefresh RefreshAllChannels(const RadioModel& model);

// The clean-up that goes with a refresh when an image is taken in: erases (to 0xFF) the record
// of every channel that `rows` shows empty, and bytes 4-7 and 10-11 of every used channel
// without a transmit frequency, so the image holds nothing the grid does not show.
void EraseEmptyChannels(RadioImage& image, const ChannelRows& rows);

}  // namespace rqm47
