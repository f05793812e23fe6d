/*
 * Picks the largest decimal unit whose rounded figure stays below 1000 and writes the number in
 * the system locale, with English unit names.
 */
#include "TesselCore/ByteCountText.h"

#include <QtCore/qlocale.h>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tessel {

QString fileByteCountText(qint64 bytes)
{
    if (bytes == 0)
        return u"Zero KB"_s;
    const QLocale locale = QLocale::system();
    if (std::llabs(bytes) < 1000)
        return locale.toString(bytes) + (std::llabs(bytes) == 1 ? u" byte"_s : u" bytes"_s);
    struct Unit
    {
        const char16_t *name;
        int decimals;
    };
    constexpr std::array<Unit, 6> units{{{u"KB", 0}, {u"MB", 1}, {u"GB", 2}, {u"TB", 2}, {u"PB", 2}, {u"EB", 2}}};
    double value = double(bytes) / 1000.0;
    std::size_t unit = 0;
    // Move up when the rounded figure would read 1000 of this unit.
    while (unit + 1 < units.size() && std::abs(std::round(value * std::pow(10, units[unit].decimals)))
                                              >= 1000.0 * std::pow(10, units[unit].decimals)) {
        value /= 1000.0;
        ++unit;
    }
    QString number = locale.toString(value, 'f', units[unit].decimals);
    // "3.0 MB" reads as "3 MB".
    if (units[unit].decimals > 0) {
        // Formatting 0.0 and dropping its first digit gives the locale's own ".0" or ",00". Just a
        // whole fraction of zeros is cut, so "1.50 GB" stays.
        const QString zero = locale.toString(0.0, 'f', units[unit].decimals).mid(1);
        if (number.endsWith(zero))
            number.chop(zero.size());
    }
    return number + u' ' + QString::fromUtf16(units[unit].name);
}

} // namespace tessel
