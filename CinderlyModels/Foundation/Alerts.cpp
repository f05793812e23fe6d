/*
 * Defines the built-in alert kinds with their texts, gathers them in one array, and holds the
 * single compiled copy of the JSON coders for the alert records declared in the header.
 */
#include "CinderlyModels/Foundation/Alerts.h"

using namespace Qt::StringLiterals;

namespace cinderly::models {

const AlertKind AlertKind::probeTargetReached{u"probe-target-reached"_s};
const AlertKind AlertKind::probeApproaching{u"probe-approaching"_s};
const AlertKind AlertKind::grillOutOfRange{u"grill-out-of-range"_s};
const AlertKind AlertKind::grillError{u"grill-error"_s};
const AlertKind AlertKind::connectionLost{u"connection-lost"_s};
const AlertKind AlertKind::connectionRestored{u"connection-restored"_s};
const AlertKind AlertKind::streamTaken{u"stream-taken"_s};
const AlertKind AlertKind::grillOff{u"grill-off"_s};
const AlertKind AlertKind::stallStarted{u"stall-started"_s};
const AlertKind AlertKind::autoStopSoon{u"auto-stop-soon"_s};
const AlertKind AlertKind::cookStopped{u"cook-stopped"_s};
const AlertKind AlertKind::commandUnconfirmed{u"command-unconfirmed"_s};
const AlertKind AlertKind::grillPasswordRejected{u"grill-password-rejected"_s};
const AlertKind AlertKind::newGrillFound{u"new-grill-found"_s};
const AlertKind AlertKind::vendorAccountAttention{u"vendor-account-attention"_s};
const AlertKind AlertKind::smokerTransferred{u"smoker-transferred"_s};
const AlertKind AlertKind::smokePhaseDue{u"smoke-phase-due"_s};

// The elements are copies of the constants above. Statics in one source file are initialised in
// order of definition, so this array has to stay below them. A new kind needs its declaration, its
// definition, an entry here and a higher count in both files; an eighteenth entry with the size
// still 17 does not compile.
const std::array<AlertKind, 17> AlertKind::known{
    probeTargetReached, probeApproaching, grillOutOfRange, grillError, connectionLost, connectionRestored,
    streamTaken, grillOff, stallStarted, autoStopSoon, cookStopped, commandUnconfirmed, grillPasswordRejected,
    newGrillFound, vendorAccountAttention, smokerTransferred, smokePhaseDue,
};

} // namespace cinderly::models

// Each line pairs with an extern line at the end of the header.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::AlertRuleParams);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::AlertRule);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::AlertRuleUpdate);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::Alert);
