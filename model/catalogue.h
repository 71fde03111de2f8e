#pragma once

#include <string_view>
#include <vector>

#include "model/text_id.h"  // generated from resources/catalogue.tsv

namespace rqm47 {

inline constexpr int kChineseOffset = 1000;

struct CatalogueRow {
    int id;
    std::string_view name;  // the TextId enumerator, e.g. "kIncorrectFileType"
    std::string_view english;
    std::string_view chinese;  // empty where the row has no Chinese text
};

// Every row of the compiled-in catalogue, ascending by English id.
const std::vector<CatalogueRow>& CatalogueRows();

// The text of row `id + 1000 * languageIndex`: `id` is always the English row.
// A row that does not exist in that language (only 1628 "VOX Level" lacks its Chinese row) is a
// programming error: it asserts in debug builds and gives an empty text otherwise.
std::string_view CatalogueText(TextId id, int languageIndex);

// Whether row `id` (English 1000-1999 or Chinese 2000-2999) exists.
bool HasCatalogueRow(int id);

}  // namespace rqm47
