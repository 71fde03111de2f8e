#include "platform/preferences.h"

#include <QSettings>

#include "model/number_text.h"

namespace rqm47::platform {
namespace {

constexpr char kOrganisation[] = "QN";
constexpr char kApplication[] = "RQ-M47";
constexpr char kLanguageKey[] = "language";
constexpr char kVerifyKey[] = "verifyAfterWrite";

}  // namespace

std::uint8_t LanguageFromText(const QString& text) {
    const std::string utf8 = text.toStdString();
    const DecimalNumber value = ParseLeadingNumber(utf8);
    return CompareDecimal(value, 1) == 0 ? 1 : 0;
}

std::uint8_t ReadLanguagePreference() {
    QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    return LanguageFromText(settings.value(QString::fromLatin1(kLanguageKey)).toString());
}

void WriteLanguagePreference(std::uint8_t languageIndex) {
    QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    settings.setValue(QString::fromLatin1(kLanguageKey), QString::number(languageIndex));
    settings.sync();
}

bool ReadVerifyAfterWrite() {
    QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    return settings.value(QString::fromLatin1(kVerifyKey), false).toBool();
}

void WriteVerifyAfterWrite(bool on) {
    QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    settings.setValue(QString::fromLatin1(kVerifyKey), on);
    settings.sync();
}

}  // namespace rqm47::platform
