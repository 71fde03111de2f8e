#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "model/radio_image.h"
#include "settings/image_field.h"

namespace rqm47 {

// The radio's factory tuning values, as the service window shows them:
// - record 240: sixteen audio gains, one list position (0-7) per byte; a stored 8 or more reads
//   as the first entry;
// - record 241: seven fine values, 16-bit high byte first; a stored high byte above the limit's
//   (63, or 7 for the tone level) reads as that limit's;
// - records 253-255 bytes 0-3: the power and sensitivity tables, 3 x 3 bytes per tuning page
//   (index 9p + 3(row - 1) + (column - 1) from record 253), rows 1-2 of pages 3 and 4 shown but
//   not edited;
// - records 242-252: the QT/DQT deviation grids of pages 1 and 2, one byte per cell, 13 frequency
//   segments a row.
//
// The deviation grids: the rule that places page 1's cell (row r, column c) at index
// 13(r - 1) + (c - 1) and page 2's at 13(r + 4) + (c - 1) gives page 2's rows the bytes of page
// 1's rows 6-13 and, from its row 9 on, the bytes of records 253-255 and beyond the radio's
// memory. So that every byte has one owner and all stay inside records 242-252, page 1 keeps its
// rows 1-5 (indexes 0-64) and page 2 its rows 1-8 (indexes 65-168, the bytes page 2's rows are
// written to last); the other rows of both grids hold no value. Bytes 9-15 of record 252 belong
// to no cell.
namespace tuning {

inline constexpr int kGainRecord = 240;
inline constexpr int kFineRecord = 241;
inline constexpr int kFirstDeviationRecord = 242;
inline constexpr int kLastClearedDeviationRecord = 248;  // Apply fills 242-248 with 0xFF first
inline constexpr int kFirstPowerRecord = 253;

inline constexpr int kPageCount = 4;
inline constexpr int kGridRows = 3;       // low power, high power, sensitivity
inline constexpr int kGridColumns = 3;    // low, mid, high
inline constexpr int kSensitivityRow = 3;
inline constexpr int kDeviationGridCount = 2;  // pages 1 and 2
inline constexpr int kDeviationRows = 13;      // ten tone ranges, QT tail, DQT tail, DQT deviation
inline constexpr int kDeviationColumns = 13;   // 10 MHz frequency segments
inline constexpr int kStoredDeviationRows[kDeviationGridCount] = {5, 8};
inline constexpr int kDeviationRowOffset[kDeviationGridCount] = {0, 5};

// The four audio gains of each mode, in the order of their bytes: gain kind k of mode m is
// byte 4m + k of record 240 (the even bytes are the input gains, the odd bytes the output gains).
enum class GainKind { kDiscInput, kAudioOutput, kMicInput, kModOutput };
inline constexpr int kGainKindCount = 4;
inline constexpr int kModeCount = 4;  // Wide, Narrow, Compand|Wide, Compand|Narrow
inline constexpr int kFineCount = 7;

inline constexpr TextPair kInputFirst[] = {{"0db", ""}};
inline constexpr TextPair kOutputFirst[] = {{"Mute", "静音"}};
inline constexpr TextPair kOutputLast[] = {{"0db", ""}};
// "0db", then 3.2db to 22.4db in steps of 3.2.
inline constexpr ListPart kInputGains[] = {Texts(kInputFirst), Numbers(32, 32, 7, 1, "db")};
// "Mute", then -19.2db to -3.2db in steps of 3.2, then "0db".
inline constexpr ListPart kOutputGains[] = {Texts(kOutputFirst), Numbers(-192, 32, 6, 1, "db"),
                                            Texts(kOutputLast)};

// Groups: the four gain frames, the fine values, then one per tuning page.
inline constexpr int kFineGroup = kGainKindCount;
inline constexpr int kFirstPageGroup = kFineGroup + 1;
inline constexpr Caption kGroups[] = {
    Caption(TextId::kDiscInputGain), Caption(TextId::kAudioOutputGain),
    Caption(TextId::kMicInputGain),  Caption(TextId::kModOutputGain),
    Caption(TextId::kAnalogueSettingGain), Caption(TextId::kTuning),
    Caption(TextId::kTuning), Caption(TextId::kTuning), Caption(TextId::kTuning)};

inline constexpr TextId kModeCaptions[kModeCount] = {TextId::kWide, TextId::kNarrow,
                                                     TextId::kCompandWide, TextId::kCompandNarrow};

struct FineValue {
    std::string_view key;
    TextId caption;
    int highest;
};
inline constexpr FineValue kFineValues[kFineCount] = {
    {"fine-output-gain", TextId::kFineOutputGain, 16383},
    {"fine-output-gain-audio", TextId::kFineOutputGainAudio, 16383},
    {"output-offset-audio", TextId::kOutputOffsetAudio, 16383},
    {"fine-output-gain-mod", TextId::kFineOutputGainMod, 16383},
    {"output-offset-mod", TextId::kOutputOffsetMod, 16383},
    {"tone-tx-level", TextId::kToneTxLevel, 2047},
    {"fine-output-gain-mod-compand", TextId::kFineOutputGainModCompand, 16383},
};

// Index of a power or sensitivity cell (page 0-3, row and column 1-3) from record 253.
constexpr int GridIndex(int page, int row, int column) {
    return kGridRows * kGridColumns * page + kGridColumns * (row - 1) + (column - 1);
}
// Index of a deviation cell (grid 0-1, a stored row, column 1-13) from record 242.
constexpr int DeviationIndex(int grid, int row, int column) {
    return kDeviationColumns * (row - 1 + kDeviationRowOffset[grid]) + (column - 1);
}
// Whether a row of a deviation grid holds values.
constexpr bool IsStoredDeviationRow(int grid, int row) {
    return grid >= 0 && grid < kDeviationGridCount && row >= 1 &&
           row <= kStoredDeviationRows[grid];
}
// Whether a power or sensitivity cell is edited (pages 3 and 4 use only the sensitivity row).
constexpr bool IsEditedGridCell(int page, int row) {
    return page < 2 || row == kSensitivityRow;
}

// Positions of the fields in kFields.
constexpr int GainFieldIndex(int mode, GainKind kind) {
    return kGainKindCount * mode + static_cast<int>(kind);
}
inline constexpr int kFirstFineIndex = kGainKindCount * kModeCount;
inline constexpr int kFirstGridIndex = kFirstFineIndex + kFineCount;
inline constexpr int kGridCellCount = kPageCount * kGridRows * kGridColumns;
inline constexpr int kFirstDeviationIndex = kFirstGridIndex + kGridCellCount;
constexpr int GridFieldIndex(int page, int row, int column) {
    return kFirstGridIndex + GridIndex(page, row, column);
}
constexpr int DeviationFieldIndex(int grid, int row, int column) {
    return kFirstDeviationIndex + DeviationIndex(grid, row, column);
}
inline constexpr int kDeviationCellCount =
    kDeviationColumns * (kStoredDeviationRows[0] + kStoredDeviationRows[1]);
inline constexpr int kFieldCount = kFirstDeviationIndex + kDeviationCellCount;

// Keys are built at compile time into storage of their own.
struct KeyText {
    char text[40] = {};
    std::size_t size = 0;

    constexpr void Append(std::string_view part) {
        for (const char c : part) {
            text[size++] = c;
        }
    }
    constexpr void AppendNumber(int n) {
        if (n >= 10) {
            AppendNumber(n / 10);
        }
        text[size++] = static_cast<char>('0' + n % 10);
    }
    constexpr std::string_view View() const { return {text, size}; }
};

inline constexpr std::string_view kGainKindKeys[kGainKindCount] = {"disc-gain-", "audio-gain-",
                                                                   "mic-gain-", "mod-gain-"};
inline constexpr std::string_view kModeKeys[kModeCount] = {"wide", "narrow", "compand-wide",
                                                           "compand-narrow"};
inline constexpr std::string_view kGridRowKeys[kGridRows] = {"-low-power-", "-high-power-",
                                                             "-sensitivity-"};
inline constexpr std::string_view kGridColumnKeys[kGridColumns] = {"low", "mid", "high"};

constexpr std::array<KeyText, kFieldCount> MakeKeys() {
    std::array<KeyText, kFieldCount> keys{};
    for (int m = 0; m < kModeCount; ++m) {
        for (int k = 0; k < kGainKindCount; ++k) {
            KeyText& key = keys[static_cast<std::size_t>(GainFieldIndex(m, static_cast<GainKind>(k)))];
            key.Append(kGainKindKeys[k]);
            key.Append(kModeKeys[m]);
        }
    }
    for (int i = 0; i < kFineCount; ++i) {
        keys[static_cast<std::size_t>(kFirstFineIndex + i)].Append(kFineValues[i].key);
    }
    for (int p = 0; p < kPageCount; ++p) {
        for (int r = 1; r <= kGridRows; ++r) {
            for (int c = 1; c <= kGridColumns; ++c) {
                KeyText& key = keys[static_cast<std::size_t>(GridFieldIndex(p, r, c))];
                key.Append("tuning-");
                key.AppendNumber(p + 1);
                key.Append(kGridRowKeys[r - 1]);
                key.Append(kGridColumnKeys[c - 1]);
            }
        }
    }
    for (int g = 0; g < kDeviationGridCount; ++g) {
        for (int r = 1; r <= kStoredDeviationRows[g]; ++r) {
            for (int c = 1; c <= kDeviationColumns; ++c) {
                KeyText& key = keys[static_cast<std::size_t>(DeviationFieldIndex(g, r, c))];
                key.Append("deviation-");
                key.AppendNumber(g + 1);
                key.Append("-");
                key.AppendNumber(r);
                key.Append("-");
                key.AppendNumber(c);
            }
        }
    }
    return keys;
}
inline constexpr std::array<KeyText, kFieldCount> kKeys = MakeKeys();

constexpr std::string_view Key(int index) {
    return kKeys[static_cast<std::size_t>(index)].View();
}

// A byte 0-255 at `index` from `firstRecord`.
constexpr ImageField ByteCell(int fieldIndex, int firstRecord, int index, Caption caption) {
    return ByteNumber(Key(fieldIndex), firstRecord + index / kRecordSize, index % kRecordSize,
                      caption, 255, 0);
}

constexpr std::array<ImageField, kFieldCount> MakeFields() {
    std::array<ImageField, kFieldCount> fields{};
    for (int m = 0; m < kModeCount; ++m) {
        for (int k = 0; k < kGainKindCount; ++k) {
            const int index = GainFieldIndex(m, static_cast<GainKind>(k));
            const bool input = k % 2 == 0;
            fields[static_cast<std::size_t>(index)] =
                List(Key(index), {kGainRecord, kGainKindCount * m + k, 0, 8},
                     Caption(kModeCaptions[m]),
                     input ? std::span<const ListPart>(kInputGains) : std::span<const ListPart>(kOutputGains), 0)
                    .Place(k, m);
        }
    }
    for (int i = 0; i < kFineCount; ++i) {
        const int index = kFirstFineIndex + i;
        fields[static_cast<std::size_t>(index)] =
            Word(Key(index), kFineRecord, 2 * i, Caption(kFineValues[i].caption),
                 kFineValues[i].highest, 0)
                .Place(kFineGroup, i);
    }
    for (int p = 0; p < kPageCount; ++p) {
        for (int r = 1; r <= kGridRows; ++r) {
            for (int c = 1; c <= kGridColumns; ++c) {
                const int index = GridFieldIndex(p, r, c);
                const ImageField cell =
                    ByteCell(index, kFirstPowerRecord, GridIndex(p, r, c),
                             Caption(r == kSensitivityRow ? TextId::kSensitivity : TextId::kPower))
                        .Place(kFirstPageGroup + p, r - 1, c - 1);
                fields[static_cast<std::size_t>(index)] =
                    IsEditedGridCell(p, r) ? cell : cell.ReadOnly();
            }
        }
    }
    for (int g = 0; g < kDeviationGridCount; ++g) {
        for (int r = 1; r <= kStoredDeviationRows[g]; ++r) {
            for (int c = 1; c <= kDeviationColumns; ++c) {
                const int index = DeviationFieldIndex(g, r, c);
                fields[static_cast<std::size_t>(index)] =
                    ByteCell(index, kFirstDeviationRecord, DeviationIndex(g, r, c),
                             Caption(TextId::kDeviation))
                        .Place(kFirstPageGroup + g, kGridRows + r - 1, c - 1);
            }
        }
    }
    return fields;
}
inline constexpr std::array<ImageField, kFieldCount> kFields = MakeFields();

// Every deviation cell inside records 242-252, page 2's rows right after page 1's.
static_assert(DeviationIndex(0, kStoredDeviationRows[0], kDeviationColumns) + 1 ==
              DeviationIndex(1, 1, 1));
static_assert(DeviationIndex(1, kStoredDeviationRows[1], kDeviationColumns) <
              (kFirstPowerRecord - kFirstDeviationRecord) * kRecordSize);

// The shown value of fine value `i` (0-6): a high byte above its limit's reads as the limit's.
int FineValue(const RadioImage& image, int i);

// Every field's value as the service window shows it: the generic decoding, with the fine values
// as FineValue reads them.
std::vector<FieldValue> DecodeTuningArea(const RadioImage& image, const FieldSet& set);
inline constexpr AreaCodec kCodec{&DecodeTuningArea, nullptr};

// Apply of the Analogue page: the sixteen gains into record 240 and the seven fine values into
// record 241 (high byte = value div 256). `values` holds one value per field of kFields; values
// a field cannot hold are skipped. Nothing else changes.
void ApplyAnaloguePage(RadioImage& image, std::span<const FieldValue> values);

// Apply of the Tuning page: the power and sensitivity cells into records 253-255, then records
// 242-248 filled with 0xFF, then the deviation cells into records 242 onwards. Cells that are
// not edited are left as stored.
void ApplyTuningPage(RadioImage& image, std::span<const FieldValue> values);

// The FreqSet grid's rule for a committed MIN and MAX (whole MHz): MAX above 530 becomes 530,
// MIN below 50 becomes 50 and 530 or above 529; a MIN not below MAX makes MAX = MIN + 1.
struct BandRange {
    int low;
    int high;
    bool operator==(const BandRange&) const = default;
};
inline constexpr int kLowestBandLimit = 50;
inline constexpr int kHighestBandLimit = 530;
BandRange CommitBandRange(int low, int high);

}  // namespace tuning

inline constexpr FieldSet kTuning{"tuning", Caption(TextId::kAdvanded), tuning::kGroups,
                                  tuning::kFields, &tuning::kCodec};

}  // namespace rqm47
