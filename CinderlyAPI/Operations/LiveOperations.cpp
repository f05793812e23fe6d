/*
 * Calls about one smoker: its live snapshot, diagnostics, alert rules and commands. Most follow
 * one pattern of building a request under "smokers" and the id, awaiting send and returning the
 * decoded value. The live snapshot differs: it sends the caller's entity tag, takes the raw answer
 * and lets conditionalAnswer decide between a new value and "not modified". commandPages repeats
 * listCommands with a new cursor for each page.
 */
#include "CinderlyAPI/Core/APIPath.h"
#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Operations/ConditionalRead.h"
#include "CinderlyAPI/Operations/OperationTypeNames.h"

#include "CinderlyModels/Live/LiveSnapshot.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

platform::Task<Conditional<models::LiveSnapshot>> CinderlyClient::getLiveSnapshot(QString smokerID,
                                                                                  std::optional<QString> etag) const
{
    APIRequest request{u"getLiveSnapshot"_s, HTTPMethod::get, encodeAPIPath({u"smokers"_s, smokerID, u"live"_s})};
    // Without a tag no header is set and the read is a plain one, as on a first call. The caller
    // keeps the tag from the last modified answer and passes it in again.
    setIfNoneMatch(request, etag);
    // Fetched as bytes because the status has to be looked at before decoding: a 304 has no
    // snapshot to decode.
    APIResponse<QByteArray> answer = co_await send(request);
    // The answer is moved in since it isn't needed afterwards; the prefix opens the reason text if
    // decoding fails.
    co_return conditionalAnswer<models::LiveSnapshot>(std::move(answer), u"Snapshot did not decode: "_s);
}

platform::Task<models::SmokerDiagnostics> CinderlyClient::getSmokerDiagnostics(QString smokerID) const
{
    const APIRequest request{u"getSmokerDiagnostics"_s, HTTPMethod::get,
                             encodeAPIPath({u"smokers"_s, smokerID, u"diagnostics"_s})};
    co_return (co_await send<models::SmokerDiagnostics>(request)).value;
}

platform::Task<std::vector<models::AlertRule>> CinderlyClient::listAlertRules(QString smokerID) const
{
    const APIRequest request{u"listAlertRules"_s, HTTPMethod::get, encodeAPIPath({u"smokers"_s, smokerID, u"alert-rules"_s})};
    co_return (co_await send<models::ItemList<models::AlertRule>>(request)).value.items;
}

platform::Task<models::AlertRule> CinderlyClient::updateAlertRule(QString smokerID, QString kind,
                                                                  models::AlertRuleUpdate update) const
{
    // The rule is addressed by its kind under the smoker, not by an id of its own, so the kind is
    // a path segment and the body holds the update.
    const APIRequest request = APIRequest{u"updateAlertRule"_s, HTTPMethod::put,
                                          encodeAPIPath({u"smokers"_s, smokerID, u"alert-rules"_s, kind})}
                                   .withJSONBody(update);
    co_return (co_await send<models::AlertRule>(request)).value;
}

platform::Task<models::Page<models::Command>> CinderlyClient::listCommands(QString smokerID, PageRequest page) const
{
    APIRequest request{u"listCommands"_s, HTTPMethod::get, encodeAPIPath({u"smokers"_s, smokerID, u"commands"_s})};
    // Plain assignment is enough because the request is new and has no other query items to keep.
    request.query = page.queryItems();
    co_return (co_await send<models::Page<models::Command>>(request)).value;
}

PagedSequence<models::Command> CinderlyClient::commandPages(QString smokerID, std::optional<qint64> pageSize) const
{
    // Captures the client, smoker id and page size by value. The task from listCommands points at
    // the captured client, so the lambda must outlive it.
    return PagedSequence<models::Command>([client = *this, smokerID, pageSize](std::optional<QString> cursor) {
        return client.listCommands(smokerID, PageRequest{pageSize, std::move(cursor)});
    });
}

platform::Task<models::Command> CinderlyClient::createCommand(QString smokerID, models::CommandRequest command,
                                                              IdempotencyKey key) const
{
    // Powering off confirms by itself; no other command carries a confirm.
    const models::CreateCommandRequest body = models::CreateCommandRequest::make(std::move(command));
    APIRequest request = APIRequest{u"createCommand"_s, HTTPMethod::post, encodeAPIPath({u"smokers"_s, smokerID, u"commands"_s})}
                             .withJSONBody(body);
    // One key stands for one intended command. Reusing it for a repeat marks the repeat as the
    // same command, while a second deliberate command needs a new key.
    request.idempotencyKey = std::move(key);
    co_return (co_await send<models::Command>(request)).value;
}

platform::Task<models::Command> CinderlyClient::getCommand(QString smokerID, QString commandID) const
{
    // Needs the smoker id as well as the command id, since commands are addressed beneath their
    // smoker.
    const APIRequest request{u"getCommand"_s, HTTPMethod::get,
                             encodeAPIPath({u"smokers"_s, smokerID, u"commands"_s, commandID})};
    co_return (co_await send<models::Command>(request)).value;
}

} // namespace cinderly::api
