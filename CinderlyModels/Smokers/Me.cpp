#include "CinderlyModels/Smokers/Me.h"

#include <algorithm>

namespace cinderly::models {

bool Me::isAdapterDisabled(QStringView id) const
{
    const auto match = std::find_if(adapters.begin(), adapters.end(), [&](const AdapterStatus &a) { return a.id == id; });
    return match != adapters.end() && !match->enabled;
}

} // namespace cinderly::models
