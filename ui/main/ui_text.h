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

// A caption as a tooltip shows it: without its mnemonic marker, "&Read" as "Read" and
// "读取(&R)" as "读取"; "&&" stays a literal "&".
inline QString WithoutMnemonic(const QString& text) {
    QString unbracketed;  // "(&R)" goes whole
    unbracketed.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i + 3 < text.size() && text[i] == u'(' && text[i + 1] == u'&' && text[i + 2] != u'&' &&
            text[i + 3] == u')') {
            i += 3;
        } else {
            unbracketed += text[i];
        }
    }
    QString plain;
    plain.reserve(unbracketed.size());
    for (qsizetype i = 0; i < unbracketed.size(); ++i) {
        if (unbracketed[i] == u'&') {
            ++i;  // the next character stays, even when it is another '&'
        }
        if (i < unbracketed.size()) {
            plain += unbracketed[i];
        }
    }
    return plain;
}

// The product name: the title of the main window's message boxes in both languages.
inline const QString kProductName = QStringLiteral("RQ-M47");

}  // namespace rqm47::ui
