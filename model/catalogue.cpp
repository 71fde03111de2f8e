/*
 * Turns the compiled-in tab-separated catalogue bytes into rows sorted by id, and looks texts up
 * in them. CatalogueRows parses once, on the first call, and keeps the vector for later calls.
 * Every lookup is a binary search through FindRow, so the sort in ParseCatalogue is what makes
 * lookups find their rows. A Chinese id (2000 and up) is shifted down by kChineseOffset to its
 * English row before the search.
 */
#include "model/catalogue.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstddef>
#include <cstdint>

namespace rqm47 {
namespace detail {
extern const unsigned char kCatalogueTsv[];
extern const std::size_t kCatalogueTsvSize;
}  // namespace detail

namespace {

// Each row's name and text views point into the compiled-in bytes instead of holding copies of
// them.
std::vector<CatalogueRow> ParseCatalogue() {
    const std::string_view tsv(reinterpret_cast<const char*>(detail::kCatalogueTsv),
                               detail::kCatalogueTsvSize);
    std::vector<CatalogueRow> rows;
    std::size_t pos = 0;
    while (pos < tsv.size()) {
        std::size_t end = tsv.find('\n', pos);
        if (end == std::string_view::npos) {
            end = tsv.size();
        }
        std::string_view line = tsv.substr(pos, end - pos);
        pos = end + 1;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);  // a checkout with Windows line ends
        }
        // id, name, English, Chinese; the build has checked every row but the header line.
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        const std::size_t tab3 = tab2 == std::string_view::npos ? tab2 : line.find('\t', tab2 + 1);
        // A line with fewer than three tabs is skipped, for example an empty last line.
        if (tab3 == std::string_view::npos) {
            continue;
        }
        CatalogueRow row{};
        const auto [ptr, ec] = std::from_chars(line.data(), line.data() + tab1, row.id);
        // The line is dropped when its id field is not numeric, as in the header, or when
        // characters follow the number before the tab.
        if (ec != std::errc{} || ptr != line.data() + tab1) {
            continue;
        }
        row.name = line.substr(tab1 + 1, tab2 - tab1 - 1);
        row.english = line.substr(tab2 + 1, tab3 - tab2 - 1);
        row.chinese = line.substr(tab3 + 1);
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(),
              [](const CatalogueRow& a, const CatalogueRow& b) { return a.id < b.id; });
    return rows;
}

// lower_bound gives the first row whose id is not below englishId. Only an exact match counts, so
// asking for 1500 when no such row exists yields nullptr.
const CatalogueRow* FindRow(int englishId) {
    const auto& rows = CatalogueRows();
    const auto it = std::lower_bound(rows.begin(), rows.end(), englishId,
                                     [](const CatalogueRow& r, int id) { return r.id < id; });
    return it != rows.end() && it->id == englishId ? &*it : nullptr;
}

}  // namespace

const std::vector<CatalogueRow>& CatalogueRows() {
    static const std::vector<CatalogueRow> rows = ParseCatalogue();
    return rows;
}

bool HasCatalogueRow(int id) {
    // Ids from 2000 up are Chinese: 2628 looks up English row 1628 and needs that row's chinese
    // text to be non-empty, while 1628 needs its english text.
    const bool chinese = id >= 2 * kChineseOffset;
    const CatalogueRow* row = FindRow(chinese ? id - kChineseOffset : id);
    return row != nullptr && !(chinese ? row->chinese : row->english).empty();
}

std::string_view CatalogueText(TextId textId, int languageIndex) {
    // The row id is formed in 16-bit arithmetic, as the catalogue's ids are.
    const auto id =
        static_cast<std::int16_t>(static_cast<int>(textId) + kChineseOffset * languageIndex);
    const bool chinese = id >= 2 * kChineseOffset;
    const CatalogueRow* row = FindRow(chinese ? id - kChineseOffset : id);
    const std::string_view text =
        row == nullptr ? std::string_view{} : (chinese ? row->chinese : row->english);
    assert(!text.empty() && "catalogue row does not exist");
    return text;
}

}  // namespace rqm47
