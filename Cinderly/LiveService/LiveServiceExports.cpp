// Account exports: asked for, listed, and a ready one downloaded into this user's private folder.

#include "Cinderly/LiveService/LiveService.h"

#include "Cinderly/LiveService/ServiceFailures.h"

#include "CinderlyAPI/Core/CinderlyError.h"
#include "CinderlyAPI/Core/IdempotencyKey.h"
#include "CinderlyAPI/Operations/ExportFileDownload.h"
#include "CinderlyModels/Foundation/Exports.h"

#include "Platform/AppPaths.h"
#include "Platform/Tasks/TaskErrors.h"

#include <QtCore/qtimezone.h>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Turns the service's export records into AccountExport values for the app, and wraps the calls
// that create, list and fetch them. A converted export carries the ID and the details that
// download later uses to request the file and name it. Each call works on its own copy of the API
// client, and failures are turned into ServiceErrors, with a specific sentence where the cause is
// known. Cancellation passes through download unchanged.
AccountExport accountExport(const models::Export &exported)
{
    AccountExport converted;
    converted.id = exported.id;
    switch (exported.scope) {
    case models::ExportScope::cook: converted.scope = AccountExport::Scope::recording(); break;
    case models::ExportScope::smoke: converted.scope = AccountExport::Scope::smoke(exported.smokeId); break;
    case models::ExportScope::all:
    case models::ExportScope::unrecognized: converted.scope = AccountExport::Scope::all(); break;
    }
    converted.format = platform::json::rawValue(exported.format);
    // Queued and running look the same to the user. A state this build doesn't know becomes
    // failed, so it is never offered as ready.
    switch (exported.state) {
    case models::Export::State::queued:
    case models::Export::State::running: converted.state = AccountExport::State::preparing; break;
    case models::Export::State::ready: converted.state = AccountExport::State::ready; break;
    case models::Export::State::expired: converted.state = AccountExport::State::expired; break;
    case models::Export::State::failed:
    case models::Export::State::unrecognized: converted.state = AccountExport::State::failed; break;
    }
    converted.bytes = exported.bytes;
    if (exported.expiresAt)
        converted.expiresAt = exported.expiresAt->date();
    converted.createdAt = exported.createdAt.date();
    return converted;
}

} // namespace

platform::Task<AccountExport> LiveService::createExport(ExportFormat format)
{
    const api::CinderlyClient client = requireClient();
    // Asks for all smokes. A format other than csv is sent as json.
    const models::CreateExportRequest request =
        models::CreateExportRequest::all(format == ExportFormat::csv ? models::ExportFormat::csv : models::ExportFormat::json);
    // A new key for each call: a second call is a second export.
    const api::IdempotencyKey key = api::IdempotencyKey::makeRandom();
    // Filled inside the try and dereferenced after it, which relies on the catch always leaving by
    // a throw.
    std::optional<models::Export> created;
    try {
        created = co_await client.createExport(request, key);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // The daily limit gets its own sentence before the general mapping, which would not
        // mention exporting a single smoke.
        if (refusalCode(error) == u"rate_limited")
            throw ServiceError::message(u"You've exported all smokes 3 times today. Try again tomorrow, or export one smoke."_s);
        rethrowAsServiceError(error);
    }
    co_return accountExport(*created);
}

platform::Task<QList<AccountExport>> LiveService::exports()
{
    const api::CinderlyClient client = requireClient();
    const std::vector<models::Export> listed = co_await answerOrServiceError(client.listExports());
    QList<AccountExport> converted;
    for (const models::Export &exported : listed)
        converted.append(accountExport(exported));
    co_return converted;
}

platform::Task<QString> LiveService::download(AccountExport exported, std::function<void(qint64)> progress)
{
    const api::CinderlyClient client = requireClient();
    // Through the client's own transport into this user's private folder: no shared session and
    // no predictable name in a folder others can write.
    api::ExportFileDownload destination;
    // Cleared first, so that if making the folder fails, the errno read below is not left over
    // from an earlier call.
    errno = 0;
    // A folder set in m_downloadFolder wins, and then no temporary folder is asked for.
    destination.folder = m_downloadFolder.isEmpty() ? platform::AppPaths::temporaryFolder() : m_downloadFolder;
    destination.fileName = exported.fileName(QTimeZone::systemTimeZone());
    destination.progress = std::move(progress);
    // No temporary folder could be made: errno says why.
    if (destination.folder.isEmpty())
        throw ServiceError::fileNotWritten(platform::FileWriteResult::fromSystemError(errno).problem());
    try {
        co_return co_await client.downloadExportFile(exported.id, destination);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // Checked before any sorting, so a cancelled download is never reported as an unfinished
        // one.
        if (isCancellation(error))
            throw;
        // Rethrown to sort it by type. What the handlers throw leaves this try at once, since
        // sibling handlers don't catch each other's exceptions.
        try {
            std::rethrow_exception(error);
        } catch (const api::CinderlyError &failure) {
            if (const api::APIError *refusal = failure.apiError()) {
                // 404 and 410 mean the file is gone and only a new export helps. Another refusal,
                // such as 500, invites a second try at the same export.
                if (refusal->status == 404 || refusal->status == 410)
                    throw ServiceError::message(u"This export expired. Prepare a new one."_s);
                throw ServiceError::message(u"The download didn't finish. Nothing was saved. Try again."_s);
            }
            if (failure.kind() == api::CinderlyError::Kind::invalidResponse)
                throw ServiceError::message(u"The download didn't finish. Nothing was saved. Try again."_s);
        } catch (const ServiceError &) {
            // Meets only an error that was a ServiceError from the start, and passes it on without
            // mapping it twice.
            throw;
        } catch (...) {
        }
        // What is left, such as a CinderlyError of another kind or an unrelated exception, drops
        // out of the inner try and gets the general mapping.
        throw serviceError(error);
    }
}

} // namespace cinderly
