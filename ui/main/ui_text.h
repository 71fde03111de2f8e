#pragma once

#include <QRegularExpression>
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

// A caption as a tooltip shows it: without its mnemonic marker, "&Read" as "Read" and
// "读取(&R)" as "读取"; "&&" stays a literal "&".
inline QString WithoutMnemonic(QString text) {
    static const QRegularExpression kBracketed(QStringLiteral(R"(\(&[^&]\))"));
    text.remove(kBracketed);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            text.remove(i, 1);  // the next character stays, even when it is another '&'
        }
    }
    return text;
}

// The product name: the title of the main window's message boxes in both languages.
inline const QString kProductName = QStringLiteral("RQ-M47");

}  // namespace rqm47::ui
