#include "Cinderly/Analysis/WeightText.h"

namespace cinderly {

QString weightText(const QString &unit, double weight)
{
    // Qt's own printf: a full stop whatever the locale.
    QString text = QString::asprintf("%.2f", weight);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text + u' ' + unit;
}

} // namespace cinderly
