#pragma once

#include <QtCore/qstring.h>

#include <functional>

namespace cinderly::api {

// Where CinderlyClient::downloadExportFile puts an export's ZIP file and how it reports.
struct ExportFileDownload
{
    // A folder of this user only: made with mode 0700 when missing, others' access taken away when
    // it exists, refused when it is a link or another user's.
    QString folder;
    // A plain file name inside the folder; the file is written whole, mode 0600, or not at all.
    QString fileName;
    // The largest file taken. An account's export with photos can run to gigabytes.
    qint64 maxBytes = qint64(16) * 1024 * 1024 * 1024;
    // Called on the caller's thread as bytes arrive, with the count so far (the export's `bytes`
    // says how many to expect).
    std::function<void(qint64 bytesReceived)> progress;
};

} // namespace cinderly::api
