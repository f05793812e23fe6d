/*
 * Sorts smokers through precomputed collation keys paired with their positions, then moves each
 * smoker once into a new list.
 */
#include "Cinderly/FleetStore/NameOrder.h"

#include "Cinderly/Domain/FileNameOrder.h"

#include <algorithm>
#include <vector>

namespace cinderly {

QList<Smoker> sortedByName(QList<Smoker> smokers)
{
    const QCollator collator = fileNameCollator();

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
    // Stability is what keeps smokers with equal names in their given order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed &a, const Keyed &b) { return a.key.compare(b.key) < 0; });

    QList<Smoker> sorted;
    sorted.reserve(smokers.size());
    // Each index occurs once, so no smoker is read after being moved from.
    for (const Keyed &each : keyed)
        sorted.append(std::move(smokers[each.index]));
    return sorted;
}

} // namespace cinderly
