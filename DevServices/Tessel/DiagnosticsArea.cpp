/*
 * Takes diagnostic reports in two steps and holds them in memory. Filing checks the announced
 * details, stores a report without an archive and answers with an id, a reference and a random
 * upload token. The upload then finds the report by its id, demands that token instead of a
 * session, and attaches the archive if its size is the announced one. Both steps meet in the
 * report map, which filing also trims.
 */
#include "DevServices/Tessel/DiagnosticsArea.h"

#include "TesselTransport/TesselClientBodies.h"

#include "TesselCore/AccountRecords.h"
#include "TesselCore/TesselToken.h"

#include <QtCore/qdatetime.h>

using namespace Qt::StringLiterals;

namespace devservices {

namespace {

constexpr qint64 smallestArchive = 22;
// This is 50 × 1024 × 1024 bytes. Both limits are inclusive.
constexpr qint64 largestArchive = 52'428'800;
// Compared with QString::size(), so it counts UTF-16 code units; a character outside the basic
// plane counts as two.
constexpr qsizetype longestDescription = 4000;

using DiagnosticBody = tessel::TesselClient::DiagnosticBody;
using DiagnosticTicket = tessel::TesselClient::DiagnosticTicket;

QString reportID(int number)
{
    // Padding only widens: 7 gives "diag-0007" and 12345 gives "diag-12345".
    return u"diag-"_s + QString::number(number).rightJustified(4, u'0');
}

} // namespace

void DiagnosticsArea::registerRoutes(TesselDevService &service)
{
    service.route("POST", u"diagnostics"_s, [this, &service](const DevRequest &request) { return file(service, request); });
    service.route("PUT", u"diagnostics/{}/archive"_s, [this](const DevRequest &request) { return upload(request); });
}

std::optional<DiagnosticsArea::Report> DiagnosticsArea::report(const QString &id) const
{
    const auto found = m_reports.constFind(id);
    // The caller gets a copy, so it stays usable after the report is dropped and does not show a
    // later upload.
    return found == m_reports.cend() ? std::nullopt : std::optional<Report>(*found);
}

DevResponse DiagnosticsArea::file(TesselDevService &service, const DevRequest &request)
{
    if (!service.options().diagnosticsEnabled)
        return DevResponse::error(403, u"diagnostics are turned off"_s);
    // Signing in is optional, but a credential that is sent must be good.
    std::optional<DevAccount> account;
    if (request.bearerToken()) {
        account = service.accounts().authenticate(request);
        if (!account)
            return DevResponse::error(401, u"sign in again or send without signing in"_s);
    }
    DevResponse refusal;
    const std::optional<DiagnosticBody> body = bodyOrRefusal<DiagnosticBody>(request, refusal);
    if (!body)
        return refusal;
    if (body->deviceID.isEmpty())
        return DevResponse::badField(u"deviceID"_s, u"is empty"_s);
    if (body->description.size() > longestDescription)
        return DevResponse::badField(u"description"_s, u"is longer than %1 characters"_s.arg(longestDescription));
    if (body->bytes < smallestArchive)
        return DevResponse::badField(u"bytes"_s, u"is below the size of any archive"_s);
    if (body->bytes > largestArchive)
        return DevResponse::error(413, u"the archive is too large"_s);

    // The number is taken after all checks, so a refused filing neither uses one up nor pushes out
    // an older report.
    const int number = m_nextReport++;
    Report report;
    report.id = reportID(number);
    report.reference = u"TS-DEV-"_s + QString::number(number).rightJustified(4, u'0');
    report.uploadToken = tessel::TesselToken::random();
    report.accountID = account ? account->accountID : QString();
    report.deviceID = body->deviceID;
    report.description = body->description;
    report.email = body->email;
    report.category = body->category;
    report.bytes = body->bytes;
    m_reports.insert(report.id, report);
    // Each filing adds one report and removes the one 16 numbers back: report 17 removes
    // "diag-0001". For numbers up to 16 the computed id matches no report and nothing is removed.
    m_reports.remove(reportID(number - keptReports));
    return DevResponse::record(DiagnosticTicket{report.id, report.reference, report.uploadToken});
}

DevResponse DiagnosticsArea::upload(const DevRequest &request)
{
    const auto found = m_reports.find(request.captures.value(0));
    if (found == m_reports.end())
        return DevResponse::error(404, u"no such report"_s);
    // Only the report's own upload credential opens it.
    if (request.bearerToken() != found->uploadToken)
        return DevResponse::error(401, u"the upload credential does not match"_s);
    // The comparison is exact, so a missing header or one with added parameters is refused as
    // well.
    if (request.header("Content-Type") != QByteArray("application/zip"))
        return DevResponse::error(415, u"the archive is a ZIP file"_s);
    if (request.body.size() != found->bytes)
        return DevResponse::error(400, u"the archive's size differs from the report's"_s);
    // A repeated upload that passes the checks gets the first receipt again; the stored archive
    // and its time are not replaced.
    if (!found->archive) {
        found->archive = request.body;
        found->receivedAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    }
    return DevResponse::record(tessel::DiagnosticReceipt{found->id, found->reference, found->receivedAt});
}

} // namespace devservices
