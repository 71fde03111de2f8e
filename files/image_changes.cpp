/*
 * Lists the differences between two models' images as readable lines. Both images are rendered
 * into grid rows with the same language and a '.' separator, and the rows are compared cell by
 * cell over the exported columns. Then every field of every settings table is decoded from both
 * images and compared by value. Channel lines come first and settings lines after, each in table
 * order.
 */
#include "files/image_changes.h"

#include "model/channel_columns.h"
#include "settings/field_codec.h"
#include "settings/field_tables.h"

namespace rqm47 {
namespace {

constexpr std::string_view kArrow = " \u2192 ";
constexpr std::string_view kEmpty = "\u2014";

std::string Shown(const std::string& text) { return text.empty() ? std::string(kEmpty) : text; }

}  // namespace

std::vector<std::string> ImageChanges(const RadioModel& before, const RadioModel& after) {
    const std::uint8_t language = after.languageIndex;
    const ChannelRows oldRows =
        RefreshAllChannels(before.radioImage, before.bands, language, '.').rows;
    const ChannelRows newRows =
        RefreshAllChannels(after.radioImage, after.bands, language, '.').rows;
    const std::string channelCaption = ColumnCaptionText(GridColumn::kChannel, language);
    std::vector<std::string> lines;
    // Only indices present in both row sets are compared, so a channel beyond the shorter set
    // yields no line.
    for (std::size_t i = 0; i < oldRows.size() && i < newRows.size(); ++i) {
        for (const ChannelColumn& column : kChannelColumns) {
            // The channel column holds the row's number, which each line already names.
            if (!column.exported || column.column == GridColumn::kChannel) {
                continue;
            }
            const std::string& oldText = oldRows[i][column.column];
            const std::string& newText = newRows[i][column.column];
            if (oldText != newText) {
                // Row index 11 prints as channel 12.
                lines.push_back(channelCaption + ' ' + std::to_string(i + 1) +
                                ' ' + ColumnCaptionText(column.column, language) + ' ' +
                                Shown(oldText) + std::string(kArrow) + Shown(newText));
            }
        }
    }
    for (const FieldSet* set : FieldTables()) {
        for (const ImageField& field : set->fields) {
            const FieldValue oldValue = DecodeField(before.radioImage, field);
            const FieldValue newValue = DecodeField(after.radioImage, field);
            // Values are compared after decoding, so bytes outside the field do not count.
            if (oldValue != newValue) {
                lines.push_back(std::string(field.key) + ' ' +
                                Shown(ValueText(field, oldValue, language)) +
                                std::string(kArrow) + Shown(ValueText(field, newValue, language)));
            }
        }
    }
    return lines;
}

}  // namespace rqm47
