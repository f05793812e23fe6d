#pragma once

// How the photo cache fetches a rendition it does not hold: one call to the service, made by the
// Cinderly client's photo download without an entity tag. The cache knows nothing else of the
// client; tests pass a fake.

#include "CinderlyModels/Smokes/SmokeEnums.h"
#include "Platform/Tasks/Task.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <functional>
#include <optional>

namespace cinderly::media {

// The rendition's bytes, or none when the service answered Not Modified (the client's conditional
// answer). The client's own errors pass through as they are.
using PhotoDownload =
    std::function<platform::Task<std::optional<QByteArray>>(QString photoID, cinderly::models::PhotoRendition rendition)>;

} // namespace cinderly::media
