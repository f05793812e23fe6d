/*
 * Builds the collator from the default locale, replacing C with English first because the collator
 * takes its rules from it.
 */
#include "Cinderly/Domain/FileNameOrder.h"

#include <QtCore/qlocale.h>

namespace cinderly {

QCollator fileNameCollator()
{
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace cinderly
