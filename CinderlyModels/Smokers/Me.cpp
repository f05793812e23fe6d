#include "CinderlyModels/Smokers/Me.h"

#include "CinderlyModels/Foundation/FirstMatch.h"

namespace cinderly::models {

bool Me::isAdapterDisabled(QStringView id) const
{
    const AdapterStatus *match = firstMatch(adapters, [&](const AdapterStatus &a) { return a.id == id; });
    return match && !match->enabled;
}

} // namespace cinderly::models
