#include "CinderlyAPI/Outbox/OutboxQueueFull.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

// A domain of the outboxes' own: no file-system or system call failed.
const QString queueFullDomain = u"cinderly.outbox"_s;
constexpr int queueFullCode = 1;

} // namespace

tessel::DomainError queueFullError()
{
    return tessel::DomainError(queueFullDomain, queueFullCode);
}

bool isQueueFull(const std::optional<OutboxStorageIssue> &issue)
{
    return issue && issue->operation == u"save"_s && issue->domain == queueFullDomain && issue->code == queueFullCode;
}

} // namespace cinderly::api
