// One smoke exported as the service's JSON document, or as a ZIP with its photos that the service
// makes, written into this user's private folder for the save panel to copy from.

#include "Cinderly/SmokeService/SmokeService.h"

#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/LiveService/ServiceFailures.h"
#include "Cinderly/SmokeService/ExportFileName.h"

#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Core/CinderlyError.h"
#include "CinderlyAPI/Operations/ExportFileDownload.h"
#include "CinderlyModels/Foundation/Exports.h"

#include "Platform/AppPaths.h"
#include "Platform/Tasks/Clock.h"
#include "Platform/WholeFileWrite.h"

#include <cerrno>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// An export refused for the hourly limit says so; everything else is the usual sentence.
[[noreturn]] void rethrowExportFailure(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const api::CinderlyError &failure) {
        if (failure.code() == u"rate_limited")
            throw ServiceError::message(u"You've made 20 exports in the last hour. Try again later."_s);
    } catch (...) {
    }
    rethrowAsServiceError(error);
}

} // namespace

QString SmokeService::exportFolder() const
{
    // Both ways of failing leave the system's reason in errno.
    errno = 0;
    const QString folder = m_exportFolder.isEmpty() ? platform::AppPaths::temporaryFolder() : m_exportFolder;
    if (folder.isEmpty() || !platform::AppPaths::openPrivateFolder(folder, true).isOpen())
        throw serviceError(std::make_exception_ptr(platform::FileWriteError(platform::FileWriteResult::fromSystemError(errno))));
    return folder;
}

platform::Task<QString> SmokeService::exportSmoke(QString id)
{
    const api::CinderlyClient client = requireClient();
    QByteArray bytes;
    try {
        bytes = co_await client.exportSmoke(id);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    const QString path = exportFolder() + u'/' + exportFileName(storedSmoke(id), u"json"_s, m_live.now());
    if (const platform::FileWriteResult written = platform::writeWholeFile(path, bytes, platform::WholeFileOptions::privateFile());
        !written)
        throw serviceError(std::make_exception_ptr(platform::FileWriteError(written)));
    co_return path;
}

platform::Task<QString> SmokeService::exportSmokeZip(QString id, std::function<void(qint64)> progress)
{
    const api::CinderlyClient client = requireClient();
    QString path;
    try {
        path = co_await exportZip(client, id, std::move(progress));
    } catch (...) {
        rethrowExportFailure(std::current_exception());
    }
    co_return path;
}

platform::Task<QString> SmokeService::exportZip(api::CinderlyClient client, QString id, std::function<void(qint64)> progress)
{
    const models::CreateExportRequest request = models::CreateExportRequest::smoke(id, models::ExportFormat::json);
    models::Export job = co_await client.createExport(request, api::IdempotencyKey::makeRandom());
    platform::Clock &clock = m_live.clock();
    const platform::Clock::Instant deadline = clock.now() + exportDeadline;
    // The job on the service is left alone whatever happens here: it expires by itself.
    while (!job.isFinished()) {
        if (clock.now() >= deadline)
            throw ServiceError::message(u"The ZIP is taking longer than usual. Nothing was downloaded. Try again later."_s);
        co_await clock.sleep(exportPollInterval);
        job = co_await client.getExport(job.id);
    }
    if (job.state != models::Export::State::ready)
        throw ServiceError::message(u"The ZIP wasn't made. Nothing was downloaded. Try again."_s);
    api::ExportFileDownload download;
    download.folder = exportFolder();
    download.fileName = exportFileName(storedSmoke(id), u"zip"_s, m_live.now());
    download.progress = std::move(progress);
    co_return co_await client.downloadExportFile(job.id, download);
}

} // namespace cinderly
