/*
 * Defines the built-in event types as shared constants, gathers them in one array, and
 * instantiates the coders for events and their pages. A received type is compared with these
 * constants by its string, so an event needs no lookup in the array to be decoded. The constants
 * must be defined before the array, which copies them.
 */
#include "CinderlyModels/Live/CookEvent.h"

using namespace Qt::StringLiterals;

namespace cinderly::models {

// The text is the wire spelling and must match it exactly, case and hyphens included: a received
// "cook-started" equals cookStarted, while "cookStarted" would be kept as some other type.
const CookEventType CookEventType::cookStarted{u"cook-started"_s};
const CookEventType CookEventType::firstReading{u"first-reading"_s};
const CookEventType CookEventType::stateChanged{u"state-changed"_s};
const CookEventType CookEventType::gapStarted{u"gap-started"_s};
const CookEventType CookEventType::gapEnded{u"gap-ended"_s};
const CookEventType CookEventType::streamReclaimed{u"stream-reclaimed"_s};
const CookEventType CookEventType::streamContested{u"stream-contested"_s};
const CookEventType CookEventType::streamRestored{u"stream-restored"_s};
const CookEventType CookEventType::collectorAttached{u"collector-attached"_s};
const CookEventType CookEventType::collectorDetached{u"collector-detached"_s};
const CookEventType CookEventType::powerChanged{u"power-changed"_s};
const CookEventType CookEventType::setpointChanged{u"setpoint-changed"_s};
const CookEventType CookEventType::unitChanged{u"unit-changed"_s};
const CookEventType CookEventType::errorReported{u"error-reported"_s};
const CookEventType CookEventType::errorCleared{u"error-cleared"_s};
const CookEventType CookEventType::stallStarted{u"stall-started"_s};
const CookEventType CookEventType::stallEnded{u"stall-ended"_s};
const CookEventType CookEventType::fastMode{u"fast-mode"_s};
const CookEventType CookEventType::commandCreated{u"command-created"_s};
const CookEventType CookEventType::commandUpdated{u"command-updated"_s};
const CookEventType CookEventType::alertFired{u"alert-fired"_s};
const CookEventType CookEventType::alertCleared{u"alert-cleared"_s};
const CookEventType CookEventType::autoStopWarning{u"auto-stop-warning"_s};
const CookEventType CookEventType::autoStopExtended{u"auto-stop-extended"_s};
const CookEventType CookEventType::grillPasswordRejected{u"grill-password-rejected"_s};
const CookEventType CookEventType::cookUpdated{u"cook-updated"_s};
const CookEventType CookEventType::markCreated{u"mark-created"_s};
const CookEventType CookEventType::markUpdated{u"mark-updated"_s};
const CookEventType CookEventType::markDeleted{u"mark-deleted"_s};
const CookEventType CookEventType::cookStopped{u"cook-stopped"_s};

// Objects in one source file are initialized in the order they are defined, so this array has to
// stay below the constants or it would copy them before they hold their strings. A new type needs
// the count raised here and in the header: too many entries fail to compile, but too few leave
// default-built types with no text at the end.
const std::array<CookEventType, 30> CookEventType::known{
    cookStarted, firstReading, stateChanged, gapStarted, gapEnded, streamReclaimed, streamContested, streamRestored,
    collectorAttached, collectorDetached, powerChanged, setpointChanged, unitChanged, errorReported, errorCleared,
    stallStarted, stallEnded, fastMode, commandCreated, commandUpdated, alertFired, alertCleared, autoStopWarning,
    autoStopExtended, grillPasswordRejected, cookUpdated, markCreated, markUpdated, markDeleted, cookStopped};

} // namespace cinderly::models

// Placed outside the namespace, hence the full names. Each line pairs with an extern declaration
// in the header, and a new record needs both.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CookEvent);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CookEventPage);
