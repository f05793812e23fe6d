#pragma once

// The create requests the offline outboxes send. The client's operations build them here too, so
// that an outbox can tell an item whose own stored fields cannot form its request before it sends.

#include "CinderlyAPI/Core/APIRequest.h"
#include "CinderlyAPI/Core/IdempotencyKey.h"

#include "CinderlyModels/Smokes/Mark.h"
#include "CinderlyModels/Smokes/SmokeEntry.h"

#include <QtCore/qstring.h>

namespace cinderly::api {

// "createMark": POST cooks/<cook>/marks with the JSON body, under the key. Throws
// CinderlyError::invalidRequest for an id that is not a path segment and the encoder's error for
// a body it refuses.
APIRequest createMarkRequest(const QString &cookID, const models::CreateMarkRequest &body, IdempotencyKey key);

// "createSmokeEntry": POST smokes/<smoke>/entries with the JSON body, under the key; throws as above.
APIRequest createSmokeEntryRequest(const QString &smokeID, const models::CreateSmokeEntryRequest &body, IdempotencyKey key);

} // namespace cinderly::api
