#pragma once

#include <QWidget>
#include <cmath>

namespace rqm47::ui {

// Window measures of the design are in twips, 1/1440 inch, converted at the screen's real DPI.
inline int TwipsToPixels(int twips, qreal dpi) {
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

inline int TwipsX(const QWidget* w, int twips) { return TwipsToPixels(twips, w->logicalDpiX()); }
inline int TwipsY(const QWidget* w, int twips) { return TwipsToPixels(twips, w->logicalDpiY()); }

}  // namespace rqm47::ui
