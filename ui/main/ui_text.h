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

// The product name: the title of the main window's message boxes in both languages.
inline const QString kProductName = QStringLiteral("RQ-M47");

}  // namespace rqm47::ui
