/*
 * Reads and writes the user's preferences through QSettings under one organisation and application
 * name. Each function opens its own QSettings, and each writer calls sync so the value reaches
 * storage before it returns. The language is stored as decimal text and read back through
 * LanguageFromText, verify-after-write as a boolean, and the window layout as four separate
 * values.
 */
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
    // toStdString gives UTF-8, which ParseLeadingNumber reads.
    const std::string utf8 = text.toStdString();
    const DecimalNumber value = ParseLeadingNumber(utf8);
    // Only a value comparing equal to 1 selects 1; "2" or any other number gives 0.
    return CompareDecimal(value, 1) == 0 ? 1 : 0;
}

std::uint8_t ReadLanguagePreference() {
    QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    return LanguageFromText(settings.value(QString::fromLatin1(kLanguageKey)).toString());
}

void WriteLanguagePreference(std::uint8_t languageIndex) {
    QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    // Stored as text through QString::number, the form LanguageFromText reads back.
    settings.setValue(QString::fromLatin1(kLanguageKey), QString::number(languageIndex));
    settings.sync();
}

bool ReadVerifyAfterWrite() {
    QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    // An absent key reads as false.
    return settings.value(QString::fromLatin1(kVerifyKey), false).toBool();
}

void WriteVerifyAfterWrite(bool on) {
    QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    settings.setValue(QString::fromLatin1(kVerifyKey), on);
    settings.sync();
}

std::optional<WindowLayout> ReadWindowLayout() {
    QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    // Presence is decided by windowGeometry alone; the other three values then fall back to an
    // empty array or 0 when they are absent.
    if (!settings.contains(QStringLiteral("windowGeometry"))) {
        return std::nullopt;
    }
    WindowLayout layout;
    layout.geometry = settings.value(QStringLiteral("windowGeometry")).toByteArray();
    layout.state = settings.value(QStringLiteral("windowState")).toByteArray();
    layout.stripWidth = settings.value(QStringLiteral("stripWidth"), 0).toInt();
    layout.statusHeight = settings.value(QStringLiteral("statusHeight"), 0).toInt();
    return layout;
}

void WriteWindowLayout(const WindowLayout& layout) {
    QSettings settings(QString::fromLatin1(kOrganisation), QString::fromLatin1(kApplication));
    settings.setValue(QStringLiteral("windowGeometry"), layout.geometry);
    settings.setValue(QStringLiteral("windowState"), layout.state);
    settings.setValue(QStringLiteral("stripWidth"), layout.stripWidth);
    settings.setValue(QStringLiteral("statusHeight"), layout.statusHeight);
    settings.sync();
}

}  // namespace rqm47::platform
