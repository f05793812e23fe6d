#pragma once

#include "CinderlyAPI/Core/APIRequest.h"

namespace cinderly::api {

// GET "exports", id, "download" asking for "application/zip": the one request behind both forms of
// the download.
APIRequest exportDownloadRequest(const QString &exportID);

} // namespace cinderly::api
