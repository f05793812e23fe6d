/*
 * Wraps the load and save of an outbox queue so that a thrown std::exception becomes a false
 * return, a stored issue, a log line and a diagnostic event. Both public functions go through one
 * helper and differ in what success does to the issue.
 */
#include "CinderlyAPI/Outbox/OutboxQueueFile.h"

#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Core/DiagnosticEvent.h"
#include "CinderlyAPI/Outbox/OutboxLog.h"

#include "TesselCore/TesselLogger.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

bool runOutboxQueueAccess(const std::function<void()> &access, const QString &operation, std::optional<qsizetype> pending,
                          std::optional<OutboxStorageIssue> &issue, const CinderlyClient &client,
                          const OutboxQueueFailureText &text)
{
    try {
        access();
    } catch (const std::exception &error) {
        issue = OutboxStorageIssue(operation, error);
        outboxLog().error(text.sentence, error);
        DiagnosticFields fields = diagnosticFields(error);
        // Given for a save only: 3 queued items add "pending" with the value "3", while a load has
        // no count to give.
        if (pending)
            fields[u"pending"_s] = QString::number(*pending);
        client.report(DiagnosticEvent(text.event, std::move(fields)));
        return false;
    }
    return true;
}

} // namespace

bool loadOutboxQueue(const std::function<void()> &load, std::optional<OutboxStorageIssue> &issue,
                     const CinderlyClient &client, const OutboxQueueFailureText &text)
{
    // A load that succeeds leaves `issue` as it was, so an earlier save failure still shows.
    return runOutboxQueueAccess(load, u"load"_s, std::nullopt, issue, client, text);
}

bool saveOutboxQueue(const std::function<void()> &save, qsizetype pending, std::optional<OutboxStorageIssue> &issue,
                     const CinderlyClient &client, const OutboxQueueFailureText &text)
{
    if (!runOutboxQueueAccess(save, u"save"_s, pending, issue, client, text))
        return false;
    issue.reset();
    return true;
}

} // namespace cinderly::api
