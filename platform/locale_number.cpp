/*
 * Gives ',' only when the system locale's decimal point is a comma, otherwise '.'.
 */
#include "platform/locale_number.h"

#include <QLocale>

namespace rqm47::platform {

char SystemDecimalSeparator() {
    const QString separator = QLocale::system().decimalPoint();
    return separator == QLatin1String(",") ? ',' : '.';
}

}  // namespace rqm47::platform
