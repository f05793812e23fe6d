/*
 * Maps each phase kind to the display name and planned seconds that SmokePhase::newPhase gives a
 * fresh phase.
 */
#include "Cinderly/Domain/SmokeEnums.h"

using namespace Qt::StringLiterals;

namespace cinderly {

QString defaultName(PhaseKind kind)
{
    switch (kind) {
    case PhaseKind::preheat: return u"Preheat"_s;
    case PhaseKind::smoke: return u"Smoke"_s;
    case PhaseKind::tenderize: return u"Tenderize"_s;
    case PhaseKind::rest: return u"Rest"_s;
    case PhaseKind::custom: return u"Custom"_s;
    }
    // Reached only by a value outside the enumeration; with no default label, compilers can warn
    // when a new kind lacks a case.
    return {};
}

double defaultPlannedDuration(PhaseKind kind)
{
    switch (kind) {
    case PhaseKind::preheat: return 1800;
    case PhaseKind::smoke: return 28800;
    case PhaseKind::tenderize: return 10800;
    case PhaseKind::rest: return 3600;
    case PhaseKind::custom: return 3600;
    }
    return 0;
}

} // namespace cinderly
