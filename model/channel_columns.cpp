/*
 * Reads the column table to give each column's header text and list entries in a language. The
 * compile-time check keeps the table in GridColumn order, and ColumnOf depends on that order
 * because it indexes the table directly.
 */
#include "model/channel_columns.h"

#include "model/catalogue.h"

namespace rqm47 {
namespace {

// Each column sits at its own index, so the table can be read by column.
constexpr bool InGridOrder() {
    for (std::size_t i = 0; i < kChannelColumns.size(); ++i) {
        if (static_cast<std::size_t>(kChannelColumns[i].column) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InGridOrder());

}  // namespace

std::string ColumnCaptionText(GridColumn column, int languageIndex) {
    const ColumnCaption& caption = ColumnOf(column).caption;
    if (caption.text) {
        return std::string(CatalogueText(*caption.text, languageIndex));
    }
    return std::string(languageIndex == 0 ? caption.english : caption.chinese);
}

std::vector<std::string> ListChoices(GridColumn column, int languageIndex) {
    const ChannelColumn& entry = ColumnOf(column);
    std::vector<std::string> out;
    if (entry.editor != CellEditor::kList) {
        return out;
    }
    // Catalogue texts come first, then numbers: SignalCode's ColumnChoices(15) gives "1" to "15",
    // and an editable tone list gives nothing here.
    for (std::size_t i = 0; i < entry.choices.textCount; ++i) {
        out.emplace_back(CatalogueText(entry.choices.texts[i], languageIndex));
    }
    for (int n = 1; n <= entry.choices.numbers; ++n) {
        out.push_back(std::to_string(n));
    }
    return out;
}

}  // namespace rqm47
