#pragma once

// The photo requests of a smoke's journal. The journal outbox sends its queued photos with the
// same upload request as the client's own operation, so both build it here.

#include "CinderlyAPI/Core/APIRequest.h"
#include "CinderlyAPI/Core/IdempotencyKey.h"
#include "CinderlyAPI/Core/MultipartBody.h"

#include <QtCore/qstring.h>

namespace cinderly::models {
enum class PhotoRendition;
}

namespace cinderly::api {

// The largest rendition a download accepts. The apps upload display images of at most 1 MiB and
// thumbnails of 80 KiB; anything far beyond that is not a photo of ours.
inline constexpr qint64 photoDownloadMaxBytes = 8 * 1024 * 1024;

// "uploadSmokePhoto": POST smokes/<smoke>/entries/<entry>/photos with the form as its body and
// its own "Content-Type" (replacing the JSON one), under the caller's key. Throws
// CinderlyError::invalidRequest for an id that is not a path segment.
APIRequest uploadSmokePhotoRequest(const QString &smokeID, const QString &entryID, const MultipartBody &form,
                                   IdempotencyKey key);

// "getPhoto": GET photos/<photo>/<rendition> asking for JPEG, conditional on the caller's tag.
APIRequest getPhotoRequest(const QString &photoID, models::PhotoRendition rendition, const std::optional<QString> &etag);

} // namespace cinderly::api
