#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Frequencies (first byte 0 receive, 4 transmit). Encode expects "0.00000" text (the result of
// NormalizeFrequency) or the empty text for none; it returns false and writes nothing for any
// other form. Decode gives the normalised text, or the empty text when the field holds no
// frequency (any nibble above 9).
bool EncodeFrequency(RadioModel& model, int record, int firstByte, std::string_view text);
std::string DecodeFrequency(RadioModel& model, int record, int firstByte);

// Byte 12 fields. Encoders accept the English or the Chinese text; decoders give the text of
// the model's language.
void EncodeShift(RadioModel& model, int record, std::string_view text);
std::string DecodeShift(const RadioModel& model, int record);
void EncodeBandwidth(RadioModel& model, int record, std::string_view text);
std::string DecodeBandwidth(const RadioModel& model, int record);
void EncodePower(RadioModel& model, int record, std::string_view text);
std::string DecodePower(const RadioModel& model, int record);
void EncodeScanAdd(RadioModel& model, int record, std::string_view text);
std::string DecodeScanAdd(const RadioModel& model, int record);
void EncodePttId(RadioModel& model, int record, std::string_view text);
std::string DecodePttId(const RadioModel& model, int record);

// Byte 13 as the signal code "1"-"15".
void EncodeSignalCode(RadioModel& model, int record, std::string_view text);
std::string DecodeSignalCode(const RadioModel& model, int record);

// The channel's name in the packed name table. Encode refuses (returns false, writes nothing)
// names of more than 7 characters or with characters that have no single-byte code.
bool EncodeChannelName(RadioModel& model, int channel, std::string_view text);
std::string DecodeChannelName(const RadioModel& model, int channel);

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

// Decodes channels 1-128 into grid rows (index 0 is channel 1). An empty channel (no receive
// frequency) has its record erased to 0xFF; a channel without a transmit frequency has bytes
// 4-7 and 10-11 erased. Column 14 reads ">>"; columns 11-13 stay empty.
std::vector<ChannelRow> RefreshAllChannels(RadioModel& model);

}  // namespace rqm47
