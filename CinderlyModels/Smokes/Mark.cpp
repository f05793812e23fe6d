/*
 * Defines the named mark kinds and builds the request for a mark made on this device. The
 * constants are plain strings underneath, which the catalogue compares with its preset ids.
 */
#include "CinderlyModels/Smokes/Mark.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace cinderly::models {

// These raw values are what a mark's kind is matched by, so changing one would stop it matching
// stored marks and catalogue entries that hold the old string.
const MarkKind MarkKind::onSmoker{u"on-smoker"_s};
const MarkKind MarkKind::spritzed{u"spritzed"_s};
const MarkKind MarkKind::wrapped{u"wrapped"_s};
const MarkKind MarkKind::sauced{u"sauced"_s};
const MarkKind MarkKind::flipped{u"flipped"_s};
const MarkKind MarkKind::addedPellets{u"added-pellets"_s};
const MarkKind MarkKind::pulled{u"pulled"_s};
const MarkKind MarkKind::resting{u"resting"_s};
const MarkKind MarkKind::served{u"served"_s};
const MarkKind MarkKind::note{u"note"_s};
const MarkKind MarkKind::cookStarted{u"cook-started"_s};
const MarkKind MarkKind::setpointChanged{u"setpoint-changed"_s};
const MarkKind MarkKind::probeTargetSet{u"probe-target-set"_s};
const MarkKind MarkKind::stallStarted{u"stall-started"_s};
const MarkKind MarkKind::stallEnded{u"stall-ended"_s};
const MarkKind MarkKind::gap{u"gap"_s};
const MarkKind MarkKind::streamTaken{u"stream-taken"_s};
const MarkKind MarkKind::alert{u"alert"_s};
const MarkKind MarkKind::grillOff{u"grill-off"_s};
const MarkKind MarkKind::grillError{u"grill-error"_s};
const MarkKind MarkKind::autoStopChanged{u"auto-stop-changed"_s};
const MarkKind MarkKind::unitChanged{u"unit-changed"_s};
const MarkKind MarkKind::cookStopped{u"cook-stopped"_s};

CreateMarkRequest CreateMarkRequest::madeOnDevice(MarkKind kind, std::optional<QString> text,
                                                  std::optional<QString> foodItemId, Timestamp at)
{
    // Filled by position: kind, text, at, foodItemId, clientCreatedAt. `at` is given twice on
    // purpose and so is not moved, while the other arguments, taken by value, are handed over.
    return CreateMarkRequest{std::move(kind), std::move(text), at, std::move(foodItemId), at};
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::Mark);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CreateMarkRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::UpdateMarkRequest);
