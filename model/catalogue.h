#pragma once

#include <string_view>
#include <vector>

namespace rqm47 {

inline constexpr int kChineseOffset = 1000;

// Catalogue ids the model itself uses.
inline constexpr int kTextNone = 1104;
inline constexpr int kTextFrequencyOutOfRange = 1229;

struct CatalogueRow {
    int id;
    std::string_view english;
    std::string_view chinese;  // empty where the row has no Chinese text
};

// Every row of the compiled-in catalogue, ascending by English id.
const std::vector<CatalogueRow>& CatalogueRows();

// The text of row `baseId + 1000 * languageIndex`: `baseId` is always the English id.
// A row that does not exist is a programming error: it asserts in debug builds and gives an
// empty text otherwise.
std::string_view CatalogueText(int baseId, int languageIndex);

// Whether row `id` (English 1000-1732 or Chinese 2000-2732) exists.
bool HasCatalogueRow(int id);

}  // namespace rqm47
