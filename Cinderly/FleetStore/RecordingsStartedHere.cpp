#include "Cinderly/FleetStore/RecordingsStartedHere.h"

#include "Platform/UserDefaults.h"

namespace cinderly {

void rememberStartedHere(platform::UserDefaults &defaults, const QStringList &cookIDs)
{
    if (cookIDs.isEmpty())
        return;
    const QString key = QStringLiteral("Cinderly.recordingsStartedHere");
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

} // namespace cinderly
