#include "Cinderly/Domain/SmokePhase.h"

#include <QtCore/quuid.h>

using namespace Qt::StringLiterals;

namespace cinderly {

SmokePhase SmokePhase::newPhase(PhaseKind kind)
{
    // Upper-case hexadecimal groups, as the platform writes UUIDs: eight digits, a hyphen and three more.
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return SmokePhase{u"new_"_s + uuid.left(12), kind, defaultName(kind), defaultPlannedDuration(kind), std::nullopt};
}

} // namespace cinderly
