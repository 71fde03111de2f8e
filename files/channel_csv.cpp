/*
 * Builds the channel listing CSV: one line of column captions in the chosen language, then one
 * line per used row, restricted to exported columns in kChannelColumns order. Each cell goes
 * through ShownText, the formula guard for names, and CsvField quoting.
 */
#include "files/channel_csv.h"

#include "files/shown_text.h"
#include "model/channel_columns.h"

namespace rqm47 {
namespace {

// A cell as the listing shows it: control characters escaped, and a name that a spreadsheet
// would run as a formula (starting with =, +, - or @) behind a leading apostrophe.
std::string ListedText(GridColumn column, std::string_view text) {
    std::string shown = ShownText(text);
    // The test runs on the shown text, so a name whose first character was escaped starts with a
    // backslash and gets no apostrophe.
    if (column == GridColumn::kName && !shown.empty() &&
        std::string_view("=+-@").find(shown.front()) != std::string_view::npos) {
        shown.insert(shown.begin(), '\'');
    }
    return shown;
}

}  // namespace

std::string CsvField(std::string_view text) {
    // Only comma, quote, CR and LF cause quoting; for example a,"b becomes "a,""b" with
    // surrounding quotes, while spaces stay unquoted.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
    return out;
}

std::string ChannelCsv(const std::vector<ChannelRow>& rows, std::uint8_t languageIndex) {
    std::string out;
    // One lambda writes both header and data lines, so both keep the same columns and order; it
    // takes a function from column to cell text.
    auto appendLine = [&out](auto cellText) {
        bool first = true;
        for (const ChannelColumn& column : kChannelColumns) {
            if (!column.exported) {
                continue;
            }
            if (!first) {
                out += ',';
            }
            first = false;
            out += CsvField(ListedText(column.column, cellText(column.column)));
        }
        out += '\n';
    };
    appendLine([languageIndex](GridColumn c) { return ColumnCaptionText(c, languageIndex); });
    // Unused rows are left out entirely, so the output has one line more than there are used rows.
    for (const ChannelRow& row : rows) {
        if (row.used) {
            appendLine([&row](GridColumn c) { return row[c]; });
        }
    }
    return out;
}

}  // namespace rqm47
