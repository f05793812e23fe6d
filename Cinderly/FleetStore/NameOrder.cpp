#include "Cinderly/FleetStore/NameOrder.h"

#include <QtCore/qcollator.h>
#include <QtCore/qlocale.h>

#include <algorithm>
#include <vector>

namespace cinderly {

QList<Smoker> sortedByName(QList<Smoker> smokers)
{
    // The C locale compares code points and ignores the numeric mode; such a system still expects
    // the order of its file browser.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);

    // One key per smoker, made before sorting: the comparison is the collator's alone.
    struct Keyed
    {
        QCollatorSortKey key;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(std::size_t(smokers.size()));
    for (qsizetype index = 0; index < smokers.size(); ++index)
        keyed.push_back({collator.sortKey(smokers[index].name), index});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed &a, const Keyed &b) { return a.key.compare(b.key) < 0; });

    QList<Smoker> sorted;
    sorted.reserve(smokers.size());
    for (const Keyed &each : keyed)
        sorted.append(std::move(smokers[each.index]));
    return sorted;
}

} // namespace cinderly
