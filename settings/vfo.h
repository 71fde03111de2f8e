#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/frequency.h"
#include "model/radio_model.h"
#include "settings/image_field.h"

namespace rqm47 {

// The two frequency-mode sides, VFO-A and VFO-B. Each side has a band bit in the options
// record, one record per band in the channel layout (0xC4/0xC5 for A, 0xC6/0xC7 for B), and a
// step and an offset that both bands of the side share (record 0x83 for A, 0x84 for B). A side
// shows and edits the record of the band it has selected.

enum class VfoSide { kA = 0, kB = 1 };

inline constexpr int kVhf = 0;
inline constexpr int kUhf = 1;
inline constexpr int kVfoBandBit = 2;     // of options-record byte 0 (A) or 1 (B)
inline constexpr int kVfoStepByte = 11;   // of the side's step/offset record
inline constexpr int kVfoOffsetByte = 12; // four BCD bytes, MHz * 100,000
inline constexpr int kVfoStepCount = 6;
inline constexpr int kVfoOffsetCount = 2000;          // 0.00-99.95 MHz
inline constexpr std::int64_t kVfoOffsetStep = 5'000; // 0.05 MHz in 10 Hz

constexpr int SideIndex(VfoSide side) { return static_cast<int>(side); }
constexpr int VfoRecord(VfoSide side, int band) { return kFirstVfoRecord + 2 * SideIndex(side) + band; }
constexpr int VfoStepRecord(VfoSide side) { return side == VfoSide::kA ? kMoreOptionsRecord : kPowerOnMessageRecord; }

// What a side's panel holds: the band it shows and the fields of that band's record, with the
// side's step and offset. Lists hold positions; the frequency and the tones hold texts in the
// model's language and separator.
struct VfoPanel {
    int band = kVhf;
    std::string frequency;  // "145.00000", or empty for a record without a frequency
    int power = 0;          // 0 High, 1 Low
    std::string rxTone;
    std::string txTone;
    int bandwidth = 0;      // 0 Wide, 1 Narrow
    int step = 0;           // 0-5: 2.50 ... 25.00 kHz
    int duplex = 0;         // as stored: 0 OFF, 1 "-", 2 "+"
    int offset = 0;         // list position 0-1999 (position * 0.05 MHz)
    // The offset bytes as stored when the list cannot show them (not a multiple of 0.05 MHz,
    // 100 MHz or more, or not BCD at all): the list shows the nearest entry below and these
    // bytes are written back unchanged until the offset is chosen anew (SetOffset).
    std::optional<std::array<std::uint8_t, 4>> keptOffset;
    int signalCode = 0;     // 0-14, shown as 1-15

    void SetOffset(int position) {
        offset = position;
        keptOffset.reset();
    }
    bool operator==(const VfoPanel&) const = default;
};

using VfoPanels = std::array<VfoPanel, 2>;

// The band bit of a side, and setting it (only that bit changes).
int VfoBand(const RadioImage& image, VfoSide side);
void SetVfoBand(RadioImage& image, VfoSide side, int band);

// `text` limited to the receive range of `band` (above it: the upper limit less 5 kHz; below:
// the lower limit) and normalised. A text that is no number gives the band's lower limit.
std::string ClampToBand(const RadioModel& model, std::string_view text, int band);

// The transmit frequency a side stores: the receive frequency plus or minus the offset (exact
// decimal arithmetic), limited to the band. Empty when the receive frequency is empty.
std::string DerivedTxFrequency(const RadioModel& model, std::string_view rxFrequency, int duplex,
                               std::int64_t offsetUnits, int band);

// The offset in 10 Hz a panel stands for (the kept bytes read as the list reads them, or the
// position's value).
std::int64_t PanelOffsetUnits(const VfoPanel& panel);

// The side's panel for `band`, read from the image.
VfoPanel DecodeVfoSide(const RadioModel& model, VfoSide side, int band);
VfoPanels DecodeVfoSides(const RadioModel& model, std::array<int, 2> bands);

// Writes the panel into the record of its band, the step and offset into the side's record,
// and the derived transmit frequency. Bytes 12 bits 0-3 and 14-15 of the record and every
// other byte stay as they were.
void EncodeVfoSide(RadioModel& model, VfoSide side, const VfoPanel& panel);

// The dialog's steps over both panels. Opening: the band bits, then both sides decoded.
VfoPanels OpenVfoSides(const RadioModel& model);
// A band change of one side: both panels written into the records of the bands they showed,
// the side's band set, both decoded again. Nothing happens when the band is the one shown.
void SwitchVfoBand(RadioModel& model, VfoPanels& panels, VfoSide side, int band);
// Close: both band bits set, both panels written.
void CloseVfoSides(RadioModel& model, const VfoPanels& panels);
// Default: A to VHF (switching if it showed UHF) and A's fields to their defaults, B to UHF
// (switching, which writes A's new values) and B's fields to theirs. Frequencies stay.
void ApplyVfoDefaults(RadioModel& model, VfoPanels& panels);

// The sides as a settings area: the lists, the rows of both sides as image fields, and the
// area's codec for the command line and diff.
namespace vfo {

inline constexpr TextPair kBands[] = {{"VHF", ""}, {"UHF", ""}};
inline constexpr TextPair kPowers[] = {{"High", "高"}, {"Low", "低"}};
inline constexpr TextPair kBandwidths[] = {{"Wide", "宽带"}, {"Narrow", "窄带"}};
inline constexpr TextPair kSteps[] = {{"2.50", ""},  {"5.00", ""},  {"6.25", ""},
                                      {"10.00", ""}, {"12.50", ""}, {"25.00", ""}};
// In stored order; side B's list shows "-" and "+" the other way round.
inline constexpr TextPair kDuplexes[] = {{"OFF", "关"}, {"-", ""}, {"+", ""}};

inline constexpr ListPart kBandList[] = {Texts(kBands)};
inline constexpr ListPart kPowerList[] = {Texts(kPowers)};
inline constexpr ListPart kBandwidthList[] = {Texts(kBandwidths)};
inline constexpr ListPart kStepList[] = {Texts(kSteps)};
inline constexpr ListPart kDuplexList[] = {Texts(kDuplexes)};
inline constexpr ListPart kSignalCodeList[] = {Numbers(1, 1, 15)};

// The fields of a side in the command line's order.
enum Field : int {
    kBand, kFrequency, kPower, kRxTone, kTxTone, kBandwidth, kStep, kDuplex, kOffset, kSignalCode,
    kFieldCount
};

struct SideKeys {
    std::string_view keys[kFieldCount];
};

// The rows of a side as image fields at the places of its VHF record (the UHF record has the
// same layout one record on, and the fields name both). Tones are two-byte words (low byte first in the image), the
// frequency and the offset BCD in 10 Hz; the dialog row of each field follows the dialog.
constexpr std::array<ImageField, kFieldCount> SideFields(VfoSide side, const SideKeys& k) {
    const int s = SideIndex(side);
    const int r = VfoRecord(side, kVhf);
    const int so = VfoStepRecord(side);
    return {
        List(k.keys[kBand], {kOptionsRecord, s, kVfoBandBit, 1}, {"Band", "频段"}, kBandList, s)
            .Place(s, 1),
        Bcd(k.keys[kFrequency], {r, 0, 4}, {"Frequency", "当前频率"}, 0, 99'999'999, 5, kNoNumber)
            .InRecords(2).Place(s, 0),
        List(k.keys[kPower], {r, 12, 4, 1}, {"Tx Power", "发射功率"}, kPowerList, 0)
            .InRecords(2).Place(s, 3),
        Word(k.keys[kRxTone], r, 8, {"Rx QT/DQT", "接收亚音"}, 0xFFFF, 0xFFFF).InRecords(2).Place(s, 4),
        Word(k.keys[kTxTone], r, 10, {"Tx QT/DQT", "发射亚音"}, 0xFFFF, 0xFFFF).InRecords(2).Place(s, 5),
        List(k.keys[kBandwidth], {r, 12, 5, 1}, {"W/N", "信道带宽"}, kBandwidthList, 0)
            .InRecords(2).Place(s, 6),
        List(k.keys[kStep], {so, kVfoStepByte, 0, 8}, {"Step", "步进"}, kStepList, 0).Place(s, 7),
        List(k.keys[kDuplex], {r, 12, 6, 2}, {"Duplex", "频差方向"}, kDuplexList, 0)
            .InRecords(2).Place(s, 8),
        Bcd(k.keys[kOffset], {so, kVfoOffsetByte, 4}, {"Offset", "频差频率"}, 0, 9'995'000, 5,
            side == VfoSide::kA ? 60'000 : 160'000).Place(s, 9),
        List(k.keys[kSignalCode], {r, 13, 0, 8}, {"Signal Code", "信令编码"}, kSignalCodeList, 0)
            .InRecords(2).Place(s, 10),
    };
}

inline constexpr auto kSideA = SideFields(
    VfoSide::kA, {{"vfo-a-band", "vfo-a-frequency", "vfo-a-power", "vfo-a-rx-tone", "vfo-a-tx-tone",
                   "vfo-a-bandwidth", "vfo-a-step", "vfo-a-duplex", "vfo-a-offset",
                   "vfo-a-signal-code"}});
inline constexpr auto kSideB = SideFields(
    VfoSide::kB, {{"vfo-b-band", "vfo-b-frequency", "vfo-b-power", "vfo-b-rx-tone", "vfo-b-tx-tone",
                   "vfo-b-bandwidth", "vfo-b-step", "vfo-b-duplex", "vfo-b-offset",
                   "vfo-b-signal-code"}});

constexpr std::array<ImageField, 2 * kFieldCount> BothSides() {
    std::array<ImageField, 2 * kFieldCount> all{};
    for (int i = 0; i < kFieldCount; ++i) {
        all[static_cast<std::size_t>(i)] = kSideA[static_cast<std::size_t>(i)];
        all[static_cast<std::size_t>(kFieldCount + i)] = kSideB[static_cast<std::size_t>(i)];
    }
    return all;
}
inline constexpr auto kFields = BothSides();
// The frame captions do not change with the language.
inline constexpr Caption kGroups[] = {{"VFO-A", ""}, {"VFO-B", ""}};
// The dialog's row without a field, and the units after the frequency, the steps and the offset
// (the same in both languages).
inline constexpr Caption kRangeCaption{"Freq Range", "频率范围"};
inline constexpr Caption kMegahertz{"MHz", ""};
inline constexpr Caption kKilohertz{"KHz", ""};

// The receive range of `band` as the dialog shows it: "136 - 174.9950" (the lower limit in
// whole MHz, the upper one less 5 kHz), with the model's decimal separator.
std::string RangeText(const RadioModel& model, int band);

// The text of offset list position 0-1999: "0.00" ... "99.95".
std::string OffsetText(int position, char separator);

// The side and field a key names, or nothing for a key that is not a VFO key.
struct KeyOf {
    VfoSide side;
    Field field;
};
std::optional<KeyOf> FindKey(std::string_view key);

// A field of a panel as the area's value (lists as positions, the frequency and the offset in
// 10 Hz, a tone as its stored word), and such a value put into a panel of `model`'s language:
// the frequency limited to the panel's band.
FieldValue PanelValue(const VfoPanel& panel, Field field);
void SetPanelValue(const RadioModel& model, VfoPanel& panel, Field field, const FieldValue& value);

// A field of a panel as the command line writes it (English: "VHF", "145.00000", "High",
// "88.5", "2.50", "+", "0.60", "1").
std::string FieldText(const VfoPanel& panel, Field field);

// The area's codec: both sides as the dialog shows them, and the changes of a side written as
// SetVfoSide writes them; values shown and read as the command line writes them (tones as list
// texts, offsets as "0.60"). The band limits come from the image.
std::vector<FieldValue> DecodeSides(const RadioImage& image, const FieldSet& set);
bool WriteSideChanges(RadioImage& image, const FieldSet& set, std::span<const FieldChange> changes);
std::string KeyText(const ImageField& field, const FieldValue& value);
std::optional<FieldValue> ParseKeyText(const ImageField& field, std::string_view text);
std::string KeyAcceptedText(const ImageField& field);

inline constexpr AreaCodec kCodec{&DecodeSides, &WriteSideChanges, &KeyText, &ParseKeyText,
                                  &KeyAcceptedText};

}  // namespace vfo

inline constexpr FieldSet kVfoSettings{"vfo", {"VFO Setup", "VFO设置"}, vfo::kGroups, vfo::kFields,
                                       &vfo::kCodec};

// A new value of a field of a side, as the area's values hold it.
struct VfoChange {
    vfo::Field field;
    FieldValue value;
};

// Runs one side as the dialog's Close does, with the given fields changed: the band first
// (when given), then the other fields on the record of that band (the frequency limited to the
// band silently), then the side's fields written and the transmit frequency derived. Only the
// side's record, its step and offset bytes and its band bit change. Returns false, with the
// image as it was, when a field is given twice or a value is not one the field takes.
bool SetVfoSide(RadioModel& model, VfoSide side, std::span<const VfoChange> changes);

}  // namespace rqm47
