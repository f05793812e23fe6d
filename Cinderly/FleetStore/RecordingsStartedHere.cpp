/*
 * Keeps a bounded list of cook ids in the user defaults; each write's outcome goes to the log and
 * not to the caller.
 */
#include "Cinderly/FleetStore/RecordingsStartedHere.h"

#include "Cinderly/LiveService/LiveServiceLog.h"

#include "Platform/UserDefaults.h"
#include "TesselCore/TesselLogger.h"

namespace cinderly {

namespace {

const QString startedHereKey = QStringLiteral("Cinderly.recordingsStartedHere");

} // namespace

void rememberStartedHere(platform::UserDefaults &defaults, const QStringList &cookIDs)
{
    if (cookIDs.isEmpty())
        return;
    const QString &key = startedHereKey;
    QStringList remembered = defaults.stringListValue(key).value_or(QStringList());
    for (const QString &id : cookIDs) {
        // An id already in the list keeps its place and does not become newest again.
        if (!remembered.contains(id))
            remembered.append(id);
    }
    constexpr qsizetype kept = 50;
    // Drops from the front, where the oldest are: 49 remembered and 3 new make 52, so the first 2
    // go.
    if (remembered.size() > kept)
        remembered = remembered.mid(remembered.size() - kept);
    liveservicelog::app().noteSave(defaults.setStringList(key, remembered), QStringLiteral("The recordings started here"));
}

void forgetStartedHere(platform::UserDefaults &defaults)
{
    liveservicelog::app().noteSave(defaults.remove(startedHereKey), QStringLiteral("The removal of the recordings started here"));
}

} // namespace cinderly
