/*
 * Reads the locale's decimal separator, falling back to '.' for any multi-character or non-ASCII
 * separator.
 */
#include "app/services/DecimalSeparator.h"

#include <QLocale>

namespace pw::app {

char UserDecimalSeparator() {
    const QString separator = QLocale().decimalPoint();
    if (separator.size() != 1 || separator[0].unicode() > 0x7F) return '.';
    return static_cast<char>(separator[0].unicode());
}

} // namespace pw::app
