#include "Cinderly/Domain/SmokePhase.h"

#include <QtCore/quuid.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace cinderly {

std::int64_t SmokePhase::plannedMilliseconds() const
{
    const double milliseconds = std::round(plannedDuration * 1000);
    if (!std::isfinite(milliseconds) || std::abs(milliseconds) > double(std::numeric_limits<std::int64_t>::max() / 4))
        return 0;
    return std::int64_t(milliseconds);
}

SmokePhase SmokePhase::newPhase(PhaseKind kind)
{
    // Upper-case hexadecimal groups, as the platform writes UUIDs: eight digits, a hyphen and three more.
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return SmokePhase{u"new_"_s + uuid.left(12), kind, defaultName(kind), defaultPlannedDuration(kind), std::nullopt};
}

} // namespace cinderly
