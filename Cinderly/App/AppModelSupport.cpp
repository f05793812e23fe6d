// What a support request carries about the application: a line per smoker for the report header,
// the live service's state, and the service's report on each of the user's own grills.

#include "Cinderly/App/AppModel.h"

#include "CinderlyAPI/Core/APIPath.h"
#include "CinderlyAPI/Core/DiagnosticEvent.h"
#include "CinderlyAPI/Core/URLSessionTransport.h"

#include "TesselDiagnostics/SupportAttachment.h"

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/TaskGroup.h"

#include <QtCore/qstringconverter.h>

namespace cinderly {

namespace {

// The return after the switch covers a value outside the listed states, and gives the same words
// as notMonitoring.
QString cookStateWord(CookState state)
{
    switch (state) {
    case CookState::waiting:
        return QStringLiteral("Waiting");
    case CookState::live:
        return QStringLiteral("Live");
    case CookState::stale:
        return QStringLiteral("Stale");
    case CookState::offline:
        return QStringLiteral("Offline");
    case CookState::stopped:
        return QStringLiteral("Stopped");
    case CookState::notMonitoring:
        return QStringLiteral("Not recording");
    }
    return QStringLiteral("Not recording");
}

// Owned grills whose server reports go with a request, at most.
constexpr qsizetype reportedGrillLimit = 10;

} // namespace

// Makes one line per smoker, cooking or not. A smoker with id g1 and model code M2 but no active
// cook gives "Smoker g1 [M2], cook none: Not monitoring, last reading none, local readings 0".
// "Not monitoring" therefore means no cook, while "Not recording" is the state of a cook that
// exists.
QStringList AppModel::smokerReportLines() const
{
    QStringList lines;
    const FleetStore &current = *store();
    for (const Smoker &smoker : current.smokers()) {
        const std::optional<Cook> cook = current.activeCook(smoker.id);
        QString line = QStringLiteral("Smoker ") + smoker.id + QStringLiteral(" [") + smoker.profile.modelCode
                       + QStringLiteral("], cook ") + (cook ? cook->id : QStringLiteral("none")) + QStringLiteral(": ")
                       + (cook ? cookStateWord(cook->state) : QStringLiteral("Not monitoring"));
        // Guards the call to last() below, which must not be made on an empty list.
        const bool hasReading = cook && !cook->readings.isEmpty();
        line += QStringLiteral(", last reading ")
                + (hasReading ? iso8601UTCText(cook->readings.last().time) : QStringLiteral("none"));
        line += QStringLiteral(", local readings ") + QString::number(cook ? cook->readings.size() : 0);
        lines.append(line);
    }
    return lines;
}

// An ordinary failure comes back inside the report, so one unreachable grill doesn't end the
// collection for the others; only cancellation is rethrown. The id and client are taken by value,
// so they live in the coroutine's frame for the whole fetch.
platform::Task<AppModel::ServerReport> AppModel::fetchServerReport(QString smokerID, api::CinderlyClient client)
{
    const api::APIRequest request{QStringLiteral("getSmokerDiagnostics"), api::HTTPMethod::get,
                                  api::encodeAPIPath({QStringLiteral("smokers"), smokerID, QStringLiteral("diagnostics")})};
    std::optional<QByteArray> body;
    std::exception_ptr failure;
    try {
        body = (co_await client.send(request)).value;
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const api::DiagnosticEvent event(QStringLiteral("diagnostics_fetch_failed"), api::DiagnosticEvent::fieldsFor(failure));
        co_return ServerReport{smokerID, std::nullopt, event.logLine()};
    }
    // A body that isn't valid UTF-8 is dropped whole. The report then has neither text nor
    // failure, and supportAttachments writes it as "Fetch failed: unknown".
    auto decode = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decode(*body);
    if (decode.hasError())
        co_return ServerReport{smokerID, std::nullopt, std::nullopt};
    co_return ServerReport{smokerID, text, std::nullopt};
}

platform::Task<QList<tessel::SupportAttachment>> AppModel::supportAttachments()
{
    // Without a service or its client the list is empty: not even the state file is attached.
    QPointer<LiveService> service = liveService();
    if (!service || !service->hasClient())
        co_return QList<tessel::SupportAttachment>();
    QList<tessel::SupportAttachment> attachments;
    // Awaited into a local: GCC 12 destroys a braced temporary around a co_await twice.
    const QString state = co_await service->stateReport();
    attachments.append({QStringLiteral("cinderly-state.json"), state});
    // The service may have been destroyed while the state report was awaited, and the QPointer is
    // then null. The state already collected is still returned.
    if (!service)
        co_return attachments;

    // A client of its own, so that a slow report gives up after five seconds without changing
    // how the service's other calls wait.
    const api::CinderlyClient &live = *service->client();
    // A copy, so the shorter timeout below stays out of the live client's own configuration.
    api::CinderlyConfiguration configuration = live.configuration();
    configuration.timeout = std::chrono::seconds(5);
    // Shares the live client's sign-in and diagnostics but has its own transport.
    const api::CinderlyClient reports(configuration, live.auth(), std::make_shared<api::URLSessionTransport>(),
                                      live.diagnostics());
    QStringList owned;
    for (const models::Smoker &smoker : service->smokers()) {
        // Ownership is tested before the limit counts: with 3 shared grills and 12 owned ones, the
        // first 10 owned are reported.
        if (smoker.isOwner() && owned.size() < reportedGrillLimit)
            owned.append(smoker.id);
    }

    platform::TaskGroup<ServerReport> fetches;
    for (const QString &id : std::as_const(owned))
        fetches.add(fetchServerReport(id, reports));
    // Each report carries its smoker's id, so the cache key and file name don't depend on the
    // order in which the fetches are handed over.
    while (std::optional<ServerReport> report = co_await fetches.next()) {
        QString text;
        if (report->text) {
            // Only a successful fetch is cached, replacing the earlier text for that smoker, so a
            // later failed one can still attach the last good report.
            m_cachedServerReports.insert(report->smokerID, *report->text);
            text = *report->text;
        } else {
            // With nothing cached either, the attachment still exists and says "No cached server
            // report", so the request shows that the grill was asked about.
            text = QStringLiteral("Fetch failed: ") + report->failure.value_or(QStringLiteral("unknown"))
                   + QStringLiteral("\nCached report:\n")
                   + m_cachedServerReports.value(report->smokerID, QStringLiteral("No cached server report"));
        }
        attachments.append({QStringLiteral("smoker-") + report->smokerID + QStringLiteral(".json"), text});
    }
    co_return attachments;
}

} // namespace cinderly
