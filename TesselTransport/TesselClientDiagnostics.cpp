// The two-step diagnostics upload of the Tessel client.

#include "TesselCore/PathSegment.h"
#include "TesselTransport/TesselClientBodies.h"

#include "TesselDiagnostics/DiagnosticDescription.h"
#include "TesselDiagnostics/DiagnosticRedaction.h"

#include "TesselCore/LogSafeText.h"

#include <QtCore/qfileinfo.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tessel {

namespace json = platform::json;

namespace {

// Sends a diagnostic archive in two steps, first a JSON report and then the file itself. submit
// checks the description and the archive before anything is sent, posts the redacted report and
// receives a ticket, whose id and upload token shape the second request. If the upload fails in a
// way that may pass, it is repeated once with the same ticket; the report is not posted again.
constexpr qint64 minimumArchiveBytes = 22; // an empty ZIP file
constexpr std::chrono::milliseconds archiveIdleLimit = 8s;

// A missing, unreadable or too small file is reported under the same case, emptyArchive. Both
// limits are inclusive: 21 bytes are refused, 22 are accepted, and so is a file of exactly the
// maximum size.
qint64 checkedArchiveSize(const QString &archive)
{
    const QFileInfo info(archive);
    if (!info.isFile() || !info.isReadable() || info.size() < minimumArchiveBytes)
        throw DiagnosticsInputError(DiagnosticsInputError::Case::emptyArchive);
    if (info.size() > TesselClient::maximumDiagnosticArchiveBytes)
        throw DiagnosticsInputError(DiagnosticsInputError::Case::archiveTooLarge);
    return info.size();
}

// Only a failure that may pass is worth a second attempt: no answer, or a gateway that had none.
bool isPassing(const TesselError &error)
{
    // Of the HTTP statuses, 502, 503 and 504 count as passing; a 500 or a 429 ends the submission
    // at the first attempt.
    return error.kind() == TesselError::Kind::transport
           || (error.kind() == TesselError::Kind::status && error.httpStatus() >= 502 && error.httpStatus() <= 504);
}

TesselRequest archiveRequest(const TesselClient &client, const TesselClient::DiagnosticTicket &ticket, qint64 size)
{
    QString id;
    try {
        id = encodedPathSegment(ticket.id);
    } catch (const PathSegmentError &) {
        // An id that would name another path cannot be used with the upload credential.
        throw TesselError::invalidResponse();
    }
    // The upload is authorised by the ticket's own token, not by the account token, which is
    // optional and goes only with the report.
    TesselRequest request =
        client.makeRequest(u"diagnostics/"_s + id + u"/archive"_s, {}, "PUT", ticket.uploadToken, {}, archiveIdleLimit);
    // This is the size measured before the report was posted, so the header and the report's bytes
    // field name the same number.
    request.setHeader("Content-Length", QByteArray::number(size));
    request.setHeader("Content-Type", "application/zip");
    return request;
}

platform::Task<DiagnosticReceipt> submit(TesselClient client, QString archive, QString description, QString email,
                                         DeviceDescription device, std::optional<QString> token,
                                         std::optional<QString> category)
{
    // The limit is applied to the text as the user wrote it. Growth caused by redaction is
    // therefore cut by the clamp and never refused.
    if (DiagnosticDescription::length(description) > DiagnosticDescription::maximumLength)
        throw DiagnosticsInputError(DiagnosticsInputError::Case::descriptionTooLong);
    const qint64 size = checkedArchiveSize(archive);

    // Redaction may lengthen the text; the clamp brings it back within the limit.
    const TesselClient::DiagnosticBody body{device.id,
                                            device.model,
                                            device.osVersion,
                                            DiagnosticDescription::clamp(DiagnosticRedaction::redact(description)),
                                            email,
                                            size,
                                            category};
    TesselRequest report = client.makeRequest(u"diagnostics"_s, {}, "POST", token);
    TesselClient::attachJSON(report, json::encode(body, json::Form::Tessel));
    const auto ticket = co_await client.perform<TesselClient::DiagnosticTicket>(std::move(report));

    const TesselRequest upload = archiveRequest(client, ticket, size);
    try {
        // The request is passed without a move, since a second attempt may need it intact.
        co_return co_await client.perform<DiagnosticReceipt>(upload, archive);
    } catch (const TesselError &error) {
        // A passing failure falls out of the handler on purpose: C++ does not allow co_await
        // inside a catch block, so the second attempt has to follow it.
        if (!isPassing(error))
            throw;
    }
    TesselClient::logger().log(LogLevel::warning,
                               u"Diagnostic archive "_s + logSafeText(ticket.reference)
                                   + u" upload failed; trying once more"_s,
                               {__FILE__, "submitDiagnostics", __LINE__});
    // Nothing catches here, so a second failure of whatever kind reaches the caller.
    co_return co_await client.perform<DiagnosticReceipt>(upload, archive);
}

} // namespace

platform::Task<DiagnosticReceipt> TesselClient::submitDiagnostics(QString archive, QString description, QString email,
                                                                  DeviceDescription device, std::optional<QString> token,
                                                                  std::optional<QString> category) const
{
    return submit(*this, std::move(archive), std::move(description), std::move(email), std::move(device),
                  std::move(token), std::move(category));
}

} // namespace tessel
