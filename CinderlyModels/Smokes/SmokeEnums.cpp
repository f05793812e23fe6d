/*
 * Defines the known values of the open string types, spelled as the service writes them; other
 * strings stay possible.
 */
#include "CinderlyModels/Smokes/SmokeEnums.h"

using namespace Qt::StringLiterals;

namespace cinderly::models {

const DeviceKind DeviceKind::smoker{u"smoker"_s};

const DeviceIssue DeviceIssue::smokerBusy{u"smoker_busy"_s};
const DeviceIssue DeviceIssue::smokerUnavailable{u"smoker_unavailable"_s};
const DeviceIssue DeviceIssue::limitReached{u"limit_reached"_s};

} // namespace cinderly::models
