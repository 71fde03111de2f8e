#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <cstdint>

namespace rqm47::platform {

// The language preference of the user: 0 English, 1 Chinese. Kept in the per-user settings
// store under organisation "QN", application "RQ-M47", value "language" as "0" or "1".
std::uint8_t ReadLanguagePreference();

// Stores the preference; a store that cannot be written is ignored.
void WriteLanguagePreference(std::uint8_t languageIndex);

// Transfer -> Verify After Write, value "verifyAfterWrite" ("true" or "false") in the same
// store; off when never set.
bool ReadVerifyAfterWrite();
void WriteVerifyAfterWrite(bool on);

// The main window as it was left: geometry and state as Qt saves them, the button strip's
// width and the status pane's height in pixels. Values "windowGeometry", "windowState",
// "stripWidth" and "statusHeight" in the same store; nothing when never saved.
struct WindowLayout {
    QByteArray geometry;
    QByteArray state;
    int stripWidth = 0;
    int statusHeight = 0;
};
std::optional<WindowLayout> ReadWindowLayout();
void WriteWindowLayout(const WindowLayout& layout);

// How a stored text reads as a language: its leading number ("1 " is 1, letters are 0); any
// value other than 1 gives English.
std::uint8_t LanguageFromText(const QString& text);

}  // namespace rqm47::platform
