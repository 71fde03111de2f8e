#include "files/channel_csv.h"

#include "model/catalogue.h"

namespace rqm47 {
namespace {

// A header is a catalogue row or, where the grid uses a fixed text, that text per language.
struct HeaderText {
    int catalogueId;  // 0: use the literals
    std::string_view english;
    std::string_view chinese;
};

constexpr HeaderText kHeaders[kGridColumnCount] = {
    {1239, {}, {}},  // CH
    {1200, {}, {}},  // RX Freq
    {1202, {}, {}},  // TX Freq
    {1211, {}, {}},  // Decode
    {1212, {}, {}},  // Encode
    {1213, {}, {}},  // TX Power
    {1219, {}, {}},  // Scan Add
    {1216, {}, {}},  // W/N
    {1708, {}, {}},  // CH.Name
    {0, "SignalCode", "信令码"},
    {0, "PTT ID", "PTT ID"},
    {1253, {}, {}},  // VOX
    {1222, {}, {}},  // Option
    {1725, {}, {}},  // Scrambler
    {1660, {}, {}},  // More
};

// The columns the CSV carries: CH to PTT ID.
constexpr int kCsvColumnCount = static_cast<int>(GridColumn::kPttId) + 1;

}  // namespace

std::string GridHeaderText(GridColumn column, std::uint8_t languageIndex) {
    const HeaderText& header = kHeaders[static_cast<int>(column)];
    if (header.catalogueId != 0) {
        return std::string(CatalogueText(header.catalogueId, languageIndex));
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
            out += CsvField(cellText(static_cast<GridColumn>(c)));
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
