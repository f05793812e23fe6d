/*
 * Turns the smokers of a shared snapshot into choices with an id, a name and a line of detail, and
 * takes food item ids apart. The list and the lookup by id both go through the conversion of a
 * single smoker, so a smoker reads the same in either. The two id readers split through one helper
 * and so agree on what counts as a piece. Nothing here keeps state.
 */
#include "Cinderly/Scenes/IntentEntities.h"

#include <QtCore/qstringlist.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

QString stateWord(CookState state)
{
    switch (state) {
    case CookState::waiting: return u"Waiting"_s;
    case CookState::live: return u"Live"_s;
    case CookState::stale: return u"Stale"_s;
    case CookState::offline: return u"Offline"_s;
    // Without a default label, a compiler can warn when a new state is not handled here.
    case CookState::stopped:
    case CookState::notMonitoring:
        break;
    }
    return u"Not recording"_s;
}

QStringList foodItemPieces(const QString &foodItemID)
{
    return foodItemID.split(u'|', Qt::SkipEmptyParts);
}

} // namespace

SmokerEntity smokerEntity(const SmokerSnapshot &smoker)
{
    QString detail;
    if (!isMonitoring(smoker.state))
        detail = u"Not recording"_s;
    else
        detail = smoker.cookTitle ? *smoker.cookTitle : stateWord(smoker.state);
    return SmokerEntity{smoker.id, smoker.name, detail};
}

QList<SmokerEntity> suggestedSmokerEntities(const SharedSnapshot &snapshot)
{
    QList<SmokerEntity> entities;
    for (const SmokerSnapshot &smoker : snapshot.smokers)
        entities.append(smokerEntity(smoker));
    return entities;
}

SmokerEntity smokerEntity(const SharedSnapshot &snapshot, const QString &smokerID)
{
    for (const SmokerSnapshot &smoker : snapshot.smokers) {
        if (smoker.id == smokerID)
            return smokerEntity(smoker);
    }
    return SmokerEntity{smokerID, u"Smoker"_s, QString()};
}

QString smokerIDFromFoodItemID(const QString &foodItemID)
{
    const QStringList pieces = foodItemPieces(foodItemID);
    return pieces.isEmpty() ? QString() : pieces.front();
}

std::optional<std::int64_t> probeIndexFromFoodItemID(const QString &foodItemID)
{
    const QStringList pieces = foodItemPieces(foodItemID);
    // An id of one piece serves as both first and last: "7" gives smoker "7" and probe index 7,
    // while "ab" gives smoker "ab" and no index.
    if (pieces.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qlonglong index = pieces.back().toLongLong(&ok, 10);
    return ok ? std::optional<std::int64_t>(index) : std::nullopt;
}

} // namespace cinderly
