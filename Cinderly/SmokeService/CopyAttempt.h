#pragma once

#include "CinderlyModels/Smokes/SmokeRequests.h"

#include <QtCore/qstring.h>

namespace cinderly {

// One copy of a smoke as the user asked for it: two copies of the same smoke with the same title,
// anchor, time, zone and reminders are the same attempt and share an idempotency key.
struct CopyAttempt
{
    QString smokeID;
    models::CopySmokeRequest request;

    bool operator==(const CopyAttempt &) const = default;
};

size_t qHash(const CopyAttempt &attempt, size_t seed = 0);

// What a create is remembered under while unanswered: the request itself, but without the moment a
// start-now request was made, so that two such requests of one user action match.
models::CreateSmokeRequest createMatchingKey(models::CreateSmokeRequest request);

} // namespace cinderly
