#include "files/channel_csv.h"

#include <optional>

#include "files/shown_text.h"
#include "model/catalogue.h"

namespace rqm47 {
namespace {

// A header is a catalogue row or, where the grid uses a fixed text, that text per language.
struct HeaderText {
    std::optional<TextId> id;  // none: use the literals
    std::string_view english = {};
    std::string_view chinese = {};
};

constexpr HeaderText kHeaders[kGridColumnCount] = {
    {TextId::kCh},
    {TextId::kRxFreq},
    {TextId::kTxFreq},
    {TextId::kDecode},
    {TextId::kEncode},
    {TextId::kTxPower},
    {TextId::kScanAdd},
    {TextId::kWideNarrowHeader},
    {TextId::kChName},
    {std::nullopt, "SignalCode", "信令码"},
    {std::nullopt, "PTT ID", "PTT ID"},
    {TextId::kVox},
    {TextId::kOption},
    {TextId::kScrambler},
    {TextId::kMore},
};

// The columns the CSV carries: CH to PTT ID.
constexpr int kCsvColumnCount = static_cast<int>(GridColumn::kPttId) + 1;

// A cell as the listing shows it: control characters escaped, and a name that a spreadsheet
// would run as a formula (starting with =, +, - or @) behind a leading apostrophe.
std::string ListedText(GridColumn column, std::string_view text) {
    std::string shown = ShownText(text);
    if (column == GridColumn::kName && !shown.empty() &&
        std::string_view("=+-@").find(shown.front()) != std::string_view::npos) {
        shown.insert(shown.begin(), '\'');
    }
    return shown;
}

}  // namespace

std::string GridHeaderText(GridColumn column, std::uint8_t languageIndex) {
    const HeaderText& header = kHeaders[static_cast<int>(column)];
    if (header.id) {
        return std::string(CatalogueText(*header.id, languageIndex));
    }
    return std::string(languageIndex == 0 ? header.english : header.chinese);
}

std::string CsvField(std::string_view text) {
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
    auto appendLine = [&out](auto cellText) {
        for (int c = 0; c < kCsvColumnCount; ++c) {
            if (c > 0) {
                out += ',';
            }
            const auto column = static_cast<GridColumn>(c);
            out += CsvField(ListedText(column, cellText(column)));
        }
        out += '\n';
    };
    appendLine([languageIndex](GridColumn c) { return GridHeaderText(c, languageIndex); });
    for (const ChannelRow& row : rows) {
        if (row.used) {
            appendLine([&row](GridColumn c) { return row[c]; });
        }
    }
    return out;
}

}  // namespace rqm47
