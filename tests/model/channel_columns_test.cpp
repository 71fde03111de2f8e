/*
 * Checks the static column table: each grid column's caption in languages 0 and 1, the choices
 * that list columns offer, and which columns carry a key rule for typed input.
 */
#include "model/channel_columns.h"

#include <gtest/gtest.h>

#include "model/tone.h"

namespace rqm47 {
namespace {

TEST(ChannelColumnsTest, CaptionsInBothLanguagesIncludingTheFixedOnes) {
    // Some captions, such as PTT ID, are the same in both languages, and no caption may be empty.
    EXPECT_EQ(ColumnCaptionText(GridColumn::kRxFrequency, 0), "RX Freq");
    EXPECT_EQ(ColumnCaptionText(GridColumn::kSignalCode, 0), "SignalCode");
    EXPECT_EQ(ColumnCaptionText(GridColumn::kSignalCode, 1), "信令码");
    EXPECT_EQ(ColumnCaptionText(GridColumn::kPttId, 1), "PTT ID");
    for (const ChannelColumn& column : kChannelColumns) {
        for (int language : {0, 1}) {
            EXPECT_FALSE(ColumnCaptionText(column.column, language).empty())
                << static_cast<int>(column.column) << " " << language;
        }
    }
}

TEST(ChannelColumnsTest, EveryListColumnOffersItsEntriesAndOnlyListsDo) {
    EXPECT_EQ(ListChoices(GridColumn::kTxPower, 0), (std::vector<std::string>{"Low", "High"}));
    EXPECT_EQ(ListChoices(GridColumn::kPttId, 1),
              (std::vector<std::string>{"关", "发射开始", "发射结束", "两者"}));
    // Signal code offers 1 to 15 and the scrambler offers eight entries.
    EXPECT_EQ(ListChoices(GridColumn::kSignalCode, 0).size(), 15u);
    EXPECT_EQ(ListChoices(GridColumn::kSignalCode, 0).back(), "15");
    EXPECT_EQ(ListChoices(GridColumn::kScrambler, 0).size(), 8u);
    for (const ChannelColumn& column : kChannelColumns) {
        const bool list = column.editor == CellEditor::kList;
        // Only the fixed-list editor returns choices here; an editable list counts as not a list
        // and gets an empty result, like a text column.
        EXPECT_EQ(ListChoices(column.column, 0).empty(), !list) << static_cast<int>(column.column);
        // Typed text needs a rule; fixed lists and plain cells take no typing.
        const bool typed =
            column.editor == CellEditor::kText || column.editor == CellEditor::kEditableList;
        EXPECT_EQ(column.keyRule != nullptr, typed) << static_cast<int>(column.column);
    }
}

}  // namespace
}  // namespace rqm47
