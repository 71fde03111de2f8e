#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/catalogue.h"
#include "model/channel_codec.h"
#include "model/key_rules.h"

namespace rqm47 {

// A column's header: a catalogue row, or a fixed English and Chinese text.
struct ColumnCaption {
    constexpr ColumnCaption(TextId catalogueText) : text(catalogueText) {}
    constexpr ColumnCaption(std::string_view englishText, std::string_view chineseText)
        : english(englishText), chinese(chineseText) {}

    std::optional<TextId> text;
    std::string_view english;
    std::string_view chinese;
};

// The entries a list column offers: catalogue rows in list order, or the numbers "1" to
// `numbers`.
struct ColumnChoices {
    constexpr ColumnChoices() = default;
    constexpr ColumnChoices(std::initializer_list<TextId> catalogueTexts) {
        for (const TextId text : catalogueTexts) {
            texts.at(textCount++) = text;
        }
    }
    constexpr explicit ColumnChoices(int upTo) : numbers(upTo) {}

    std::array<TextId, 4> texts{};
    std::size_t textCount = 0;
    int numbers = 0;
};

// Everything the program knows about one column of the channel grid.
struct ChannelColumn {
    GridColumn column;
    ColumnCaption caption;
    CellEditor editor;
    KeyRule keyRule;        // typed characters of a text or editable list; nullptr for none
    ColumnChoices choices;  // a list column's entries (the tone lists take the ToneList)
    int startWidth;         // twips; 0 starts hidden
    bool offered;           // has a box in the Visible Columns dialog
    bool exported;          // a column of the channel CSV
};

// The columns in grid order: CH, RX Freq, TX Freq, Decode, Encode, TX Power, Scan Add, W/N,
// CH.Name, SignalCode, PTT ID, then VOX, Option and Scrambler (no image field behind them)
// and More, which start hidden.
// clang-format off
inline constexpr std::array<ChannelColumn, kGridColumnCount> kChannelColumns{{
    // column, caption, editor, key rule, choices, start width, offered, exported
    {GridColumn::kChannel, TextId::kCh, CellEditor::kNone, nullptr, {}, 600, false, true},
    {GridColumn::kRxFrequency, TextId::kRxFreq, CellEditor::kText, FrequencyKey, {}, 1200, false, true},
    {GridColumn::kTxFrequency, TextId::kTxFreq, CellEditor::kText, FrequencyKey, {}, 1200, true, true},
    {GridColumn::kDecode, TextId::kDecode, CellEditor::kEditableList, ToneKey, {}, 1000, true, true},
    {GridColumn::kEncode, TextId::kEncode, CellEditor::kEditableList, ToneKey, {}, 1000, true, true},
    {GridColumn::kTxPower, TextId::kTxPower, CellEditor::kList, nullptr,
     {TextId::kLow, TextId::kHigh}, 1000, true, true},
    {GridColumn::kScanAdd, TextId::kScanAdd, CellEditor::kList, nullptr,
     {TextId::kDel, TextId::kAdd}, 1000, true, true},
    {GridColumn::kBandwidth, TextId::kWideNarrowHeader, CellEditor::kList, nullptr,
     {TextId::kWide, TextId::kNarrow}, 1000, true, true},
    {GridColumn::kName, TextId::kChName, CellEditor::kText, ChannelNameKey, {}, 1000, true, true},
    {GridColumn::kSignalCode, {"SignalCode", "信令码"}, CellEditor::kList, nullptr,
     ColumnChoices(15), 1000, true, true},
    {GridColumn::kPttId, {"PTT ID", "PTT ID"}, CellEditor::kList, nullptr,
     {TextId::kOff, TextId::kPttIdBot, TextId::kPttIdEot, TextId::kPttIdBoth}, 1000, true, true},
    {GridColumn::kVox, TextId::kVox, CellEditor::kList, nullptr,
     {TextId::kOff, TextId::kOn}, 0, false, false},
    {GridColumn::kOption, TextId::kOption, CellEditor::kList, nullptr,
     {TextId::kOff, TextId::kCompand, TextId::kScramble}, 0, false, false},
    {GridColumn::kScrambler, TextId::kScrambler, CellEditor::kList, nullptr,
     ColumnChoices(8), 0, false, false},
    {GridColumn::kMore, TextId::kMore, CellEditor::kNone, nullptr, {}, 0, false, false},
}};
// clang-format on

constexpr const ChannelColumn& ColumnOf(GridColumn column) {
    return kChannelColumns[static_cast<std::size_t>(column)];
}

// The header of a column in the language `languageIndex` (0 English, 1 Chinese).
std::string ColumnCaptionText(GridColumn column, int languageIndex);

// The entries of a list column in the language `languageIndex`; empty for other columns.
std::vector<std::string> ListChoices(GridColumn column, int languageIndex);

}  // namespace rqm47
