#include "Cinderly/FleetStore/RecordingsStartedHere.h"

#include "Platform/UserDefaults.h"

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
        if (!remembered.contains(id))
            remembered.append(id);
    }
    constexpr qsizetype kept = 50;
    if (remembered.size() > kept)
        remembered = remembered.mid(remembered.size() - kept);
    defaults.setStringList(key, remembered);
}

void forgetStartedHere(platform::UserDefaults &defaults)
{
    defaults.remove(startedHereKey);
}

} // namespace cinderly
