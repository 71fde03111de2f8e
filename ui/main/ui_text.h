#pragma once

#include <QString>
#include <string_view>

#include "model/catalogue.h"

namespace rqm47::ui {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The catalogue row `id` in the given language.
inline QString Catalogue(TextId id, int languageIndex) {
    return ToQString(CatalogueText(id, languageIndex));
}

// The same by the row's English id, for the window code that still names rows by number; it
// goes once that code uses TextId.
inline QString Catalogue(int id, int languageIndex) {
    return Catalogue(static_cast<TextId>(id), languageIndex);
}

// The product name: the title of the main window's message boxes in both languages.
inline const QString kProductName = QStringLiteral("RQ-M47");

}  // namespace rqm47::ui
