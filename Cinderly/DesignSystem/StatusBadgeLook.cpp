/*
 * Turns a monitoring state into the word, symbol and tone of its badge by a plain switch, with no
 * state of its own.
 */
#include "Cinderly/DesignSystem/StatusBadgeLook.h"

using namespace Qt::StringLiterals;

namespace cinderly {

StatusBadgeLook StatusBadgeLook::of(CookState state)
{
    switch (state) {
    case CookState::waiting:
        return {u"Waiting"_s, u"hourglass"_s, StatusTone::Neutral};
    case CookState::live:
        return {u"Live"_s, u"dot.radiowaves.left.and.right"_s, StatusTone::Live};
    case CookState::stale:
        return {u"Stale"_s, u"clock.badge.exclamationmark"_s, StatusTone::Stale};
    case CookState::offline:
        return {u"Offline"_s, u"wifi.slash"_s, StatusTone::Neutral};
    case CookState::stopped:
        return {u"Stopped"_s, u"stop.circle"_s, StatusTone::Neutral};
    case CookState::notMonitoring:
        break;
    }
    // Reached for notMonitoring and for a value outside the enumerators; as the switch has no
    // default label, compilers can warn when a new state lacks a case.
    return {u"Not recording"_s, u"moon.zzz"_s, StatusTone::Quiet};
}

} // namespace cinderly

#include "moc_StatusBadgeLook.cpp"
