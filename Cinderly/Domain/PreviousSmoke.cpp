/*
 * Reduces a list of smokes to one per id, latest start first, cut to a limit.
 */
#include "Cinderly/Domain/PreviousSmoke.h"

#include <QtCore/qhash.h>

#include <algorithm>

namespace cinderly {

QList<PreviousSmoke> PreviousSmoke::latestDistinct(const QList<PreviousSmoke> &smokes, qsizetype limit)
{
    QList<PreviousSmoke> kept;
    // Index in the kept list by id; it holds because entries are only appended or replaced in
    // place until the sort.
    QHash<QString, qsizetype> positions;
    for (const PreviousSmoke &smoke : smokes) {
        const auto found = positions.constFind(smoke.id());
        if (found == positions.cend()) {
            positions.insert(smoke.id(), kept.size());
            kept.append(smoke);
        } else if (smoke.duration > kept[*found].duration) {
            // Strictly longer only: a duration that is not a number never replaces one, nor is replaced.
            kept[*found] = smoke;
        }
    }
    // Sorted after the replacements, which can change a start time; equal starts keep their order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const PreviousSmoke &a, const PreviousSmoke &b) { return a.startedAt > b.startedAt; });
    // A negative limit counts as zero and gives an empty list.
    const qsizetype count = std::max<qsizetype>(limit, 0);
    if (kept.size() > count)
        kept.resize(count);
    return kept;
}

} // namespace cinderly
