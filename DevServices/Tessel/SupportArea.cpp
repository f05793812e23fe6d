// The ticket routes of the support desk.

#include "DevServices/Tessel/SupportArea.h"

#include "TesselTransport/SupportBodies.h"

#include "TesselCore/TesselToken.h"

#include <QtCore/qdatetime.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace devservices {

namespace wire = tessel::supportwire;
using tessel::SupportStatus;

namespace {

constexpr qsizetype longestSubject = 160;
constexpr qsizetype longestBody = 10'000;
constexpr qsizetype largestJsonBody = 256 * 1024;

bool hasControlCharacters(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
    });
}

QString serviceTime()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

template<class T>
std::optional<T> jsonBody(const DevRequest &request)
{
    if (request.body.size() > largestJsonBody)
        return std::nullopt;
    return request.bodyAs<T>();
}

} // namespace

bool SupportArea::isSupportID(const QString &id)
{
    return !id.isEmpty() && id.size() <= SupportArea::longestId && std::all_of(id.cbegin(), id.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
    });
}

void SupportArea::registerRoutes(TesselDevService &service)
{
    // Every route but the capabilities and the guest registration needs a caller.
    const auto withCaller = [this, &service](auto handler) {
        return [this, &service, handler](const DevRequest &request) -> DevResponse {
            const std::optional<Caller> who = caller(service, request);
            if (!who)
                return DevResponse::refusal(401, u"unauthorized"_s);
            for (const QString &capture : request.captures) {
                if (!isSupportID(capture))
                    return DevResponse::refusal(400, u"invalid_id"_s);
            }
            return handler(*who, request);
        };
    };

    service.route("GET", u"support/capabilities"_s, [this](const DevRequest &) { return DevResponse::record(m_capabilities); });
    service.route("GET", u"support/tickets"_s,
                  withCaller([this](const Caller &who, const DevRequest &request) { return list(who, request); }));
    service.route("POST", u"support/tickets"_s, withCaller([this, &service](const Caller &who, const DevRequest &request) {
                      return create(service, who, request);
                  }));
    service.route("GET", u"support/tickets/{}"_s, withCaller([this](const Caller &who, const DevRequest &request) {
                      return show(who, request.captures.at(0));
                  }));
    service.route("GET", u"support/tickets/{}/events"_s, withCaller([this](const Caller &who, const DevRequest &request) {
                      return events(who, request, request.captures.at(0));
                  }));
    service.route("POST", u"support/tickets/{}/messages"_s, withCaller([this](const Caller &who, const DevRequest &request) {
                      return post(who, request, request.captures.at(0));
                  }));
    service.route("POST", u"support/tickets/{}/close"_s, withCaller([this](const Caller &who, const DevRequest &request) {
                      return changeState(who, request, request.captures.at(0), true);
                  }));
    service.route("POST", u"support/tickets/{}/reopen"_s, withCaller([this](const Caller &who, const DevRequest &request) {
                      return changeState(who, request, request.captures.at(0), false);
                  }));
    service.route("POST", u"support/tickets/{}/read"_s, withCaller([this](const Caller &who, const DevRequest &request) {
                      return markRead(who, request, request.captures.at(0));
                  }));
    service.route("POST", u"support/tickets/{}/attachments"_s,
                  withCaller([this](const Caller &who, const DevRequest &request) {
                      return announce(who, request, request.captures.at(0));
                  }));
    service.route("GET", u"support/attachments/{}/upload"_s, withCaller([this](const Caller &who, const DevRequest &request) {
                      return uploadState(who, request.captures.at(0));
                  }));
    service.route("DELETE", u"support/attachments/{}/upload"_s,
                  withCaller([this](const Caller &who, const DevRequest &request) {
                      return cancel(who, request.captures.at(0));
                  }));
    service.route("PUT", u"support/attachments/{}/parts/{}"_s,
                  withCaller([this](const Caller &who, const DevRequest &request) {
                      return putPart(who, request, request.captures.at(0), request.captures.at(1));
                  }));
    service.route("POST", u"support/attachments/{}/complete"_s,
                  withCaller([this](const Caller &who, const DevRequest &request) {
                      return complete(who, request.captures.at(0));
                  }));
    service.route("GET", u"support/attachments/{}/download"_s,
                  withCaller([this](const Caller &who, const DevRequest &request) {
                      return download(who, request.captures.at(0));
                  }));
    service.route("POST", u"support/guests"_s, [this](const DevRequest &request) { return registerGuest(request); });
    service.route("POST", u"support/claims"_s,
                  [this, &service](const DevRequest &request) { return claim(service, request); });
    service.route("POST", u"support/subscriptions"_s, withCaller([this](const Caller &who, const DevRequest &request) {
                      return subscribe(who, request);
                  }));
    service.route("DELETE", u"support/subscriptions/{}"_s,
                  withCaller([this](const Caller &who, const DevRequest &request) {
                      return unsubscribe(who, request.captures.at(0));
                  }));
}

std::optional<SupportArea::Caller> SupportArea::caller(TesselDevService &service, const DevRequest &request) const
{
    if (request.bearerToken()) {
        const std::optional<DevAccount> account = service.accounts().authenticate(request);
        if (!account)
            return std::nullopt;
        return Caller{u"account:"_s + account->accountID, false};
    }
    const std::optional<QByteArray> guest = request.header("X-Tessel-Support-Guest");
    if (!guest)
        return std::nullopt;
    const QString token = QString::fromUtf8(*guest);
    const auto found = m_guests.constFind(token);
    // A claimed guest no longer has tickets of its own.
    if (found == m_guests.cend() || *found)
        return std::nullopt;
    return Caller{u"guest:"_s + token, true};
}

SupportArea::Ticket *SupportArea::ownTicket(const Caller &who, const QString &id)
{
    const auto found = m_tickets.find(id);
    if (found == m_tickets.end() || found->owner != who.owner)
        return nullptr;
    return &*found;
}

tessel::SupportDetail SupportArea::detail(const Ticket &ticket) const
{
    tessel::SupportDetail detail;
    detail.ticket = ticket.ticket;
    const qsizetype first = std::max<qsizetype>(0, ticket.messages.size() - m_pageSize);
    detail.messages = ticket.messages.mid(first);
    if (first > 0)
        detail.olderMessagesBefore = detail.messages.first().sequence;
    detail.notes = QList<tessel::SupportNote>{};
    return detail;
}

std::optional<DevResponse> SupportArea::repeated(const Caller &who, const QString &operationID) const
{
    const auto found = m_operations.constFind(who.owner + u'/' + operationID);
    return found == m_operations.cend() ? std::nullopt : std::optional<DevResponse>(*found);
}

DevResponse SupportArea::record(const Caller &who, const QString &operationID, DevResponse response)
{
    const QString key = who.owner + u'/' + operationID;
    m_operations.insert(key, response);
    m_operationOrder.push_back(key);
    if (qsizetype(m_operationOrder.size()) > keptOperations) {
        m_operations.remove(m_operationOrder.front());
        m_operationOrder.pop_front();
    }
    return response;
}

QString SupportArea::nextID(const char *prefix)
{
    return QString::fromLatin1(prefix) + u'-' + QString::number(m_nextID++).rightJustified(5, u'0');
}

void SupportArea::keepTicket(Ticket ticket)
{
    const QString id = ticket.ticket.id;
    m_tickets.insert(id, std::move(ticket));
    m_ticketOrder.push_back(id);
    if (qsizetype(m_ticketOrder.size()) > keptTickets) {
        const QString oldest = m_ticketOrder.front();
        m_ticketOrder.pop_front();
        m_tickets.remove(oldest);
        m_attachments.removeIf([&](const auto &each) { return each.value().ticketID == oldest; });
    }
}

std::optional<tessel::SupportDetail> SupportArea::ticket(const QString &id) const
{
    const auto found = m_tickets.constFind(id);
    return found == m_tickets.cend() ? std::nullopt : std::optional(detail(*found));
}

std::optional<QString> SupportArea::ticketOwner(const QString &id) const
{
    const auto found = m_tickets.constFind(id);
    return found == m_tickets.cend() ? std::nullopt : std::optional(found->owner);
}

void SupportArea::addSupportReply(const QString &ticketID, const QString &body)
{
    const auto found = m_tickets.find(ticketID);
    if (found == m_tickets.end())
        return;
    Ticket &ticket = *found;
    tessel::SupportMessage message{nextID("msg"), ticket.ticket.lastSequence + 1, u"support"_s, body, serviceTime(), {}};
    ticket.messages.append(message);
    ticket.ticket.lastSequence = message.sequence;
    ticket.ticket.version += 1;
    ticket.ticket.unread = true;
    ticket.ticket.updatedAt = message.createdAt;
    if (ticket.ticket.status != SupportStatus::closed)
        ticket.ticket.status = SupportStatus::waitingCustomer;
}

DevResponse SupportArea::list(const Caller &who, const DevRequest &request) const
{
    const QString status = request.query.queryItemValue(u"status"_s, QUrl::FullyDecoded);
    if (request.query.hasQueryItem(u"status"_s) && status != u"active"_s && status != u"closed"_s)
        return DevResponse::refusal(400, u"invalid_status"_s);
    qsizetype offset = 0;
    if (request.query.hasQueryItem(u"cursor"_s)) {
        bool ok = false;
        offset = request.query.queryItemValue(u"cursor"_s, QUrl::FullyDecoded).toLongLong(&ok);
        if (!ok || offset < 0)
            return DevResponse::refusal(400, u"invalid_cursor"_s);
    }
    // Newest first.
    QList<tessel::SupportTicket> matching;
    for (auto it = m_ticketOrder.crbegin(); it != m_ticketOrder.crend(); ++it) {
        const Ticket &ticket = m_tickets.value(*it);
        const bool closed = ticket.ticket.status == SupportStatus::closed;
        if (ticket.owner == who.owner && (status.isEmpty() || closed == (status == u"closed"_s)))
            matching.append(ticket.ticket);
    }
    tessel::SupportPage page;
    page.rows = matching.mid(offset, m_pageSize);
    if (offset + m_pageSize < matching.size())
        page.next = QString::number(offset + m_pageSize);
    return DevResponse::record(page);
}

DevResponse SupportArea::show(const Caller &who, const QString &id)
{
    const Ticket *ticket = ownTicket(who, id);
    if (!ticket)
        return DevResponse::refusal(404, u"ticket_not_found"_s);
    return DevResponse::record(detail(*ticket));
}

DevResponse SupportArea::events(const Caller &who, const DevRequest &request, const QString &id)
{
    const Ticket *ticket = ownTicket(who, id);
    if (!ticket)
        return DevResponse::refusal(404, u"ticket_not_found"_s);
    bool ok = false;
    const qint64 before = request.query.queryItemValue(u"beforeSequence"_s).toLongLong(&ok);
    if (!ok)
        return DevResponse::refusal(400, u"invalid_sequence"_s);
    QList<tessel::SupportMessage> older;
    for (const tessel::SupportMessage &message : ticket->messages) {
        if (message.sequence < before)
            older.append(message);
    }
    tessel::SupportMessagePage page;
    const qsizetype first = std::max<qsizetype>(0, older.size() - m_pageSize);
    page.rows = older.mid(first);
    if (first > 0)
        page.next = QString::number(page.rows.first().sequence);
    return DevResponse::record(page);
}

DevResponse SupportArea::create(TesselDevService &service, const Caller &who, const DevRequest &request)
{
    const std::optional<wire::CreateTicketBody> body = jsonBody<wire::CreateTicketBody>(request);
    if (!body || !isSupportID(body->operationID))
        return DevResponse::refusal(400, u"invalid_request"_s);
    if (std::optional<DevResponse> earlier = repeated(who, body->operationID))
        return *earlier;
    if (!m_capabilities.enabled)
        return DevResponse::refusal(503, u"support_unavailable"_s);
    if (hasControlCharacters(body->subject) || hasControlCharacters(body->body))
        return DevResponse::refusal(422, u"invalid_text"_s);
    if (body->subject.trimmed().isEmpty() || body->body.trimmed().isEmpty())
        return DevResponse::refusal(422, u"empty_message"_s);
    if (body->subject.size() > longestSubject || body->body.size() > longestBody)
        return DevResponse::refusal(422, u"invalid_request"_s);

    Ticket ticket;
    ticket.owner = who.owner;
    const QString now = serviceTime();
    const QString number = QString::number(m_nextID).rightJustified(5, u'0');
    ticket.ticket = tessel::SupportTicket{nextID("ticket"),
                                          u"SUP-"_s + number,
                                          service.options().projectID,
                                          u"cinderly"_s,
                                          body->subject,
                                          SupportStatus::open,
                                          now,
                                          now,
                                          1,
                                          1,
                                          false,
                                          who.guest ? std::nullopt : std::optional(who.owner.mid(8)),
                                          std::nullopt,
                                          QString()};
    ticket.messages.append({nextID("msg"), 1, u"customer"_s, body->body, now, {}});
    const tessel::SupportDetail answer = detail(ticket);
    keepTicket(std::move(ticket));
    return record(who, body->operationID, DevResponse::record(answer));
}

DevResponse SupportArea::post(const Caller &who, const DevRequest &request, const QString &id)
{
    const std::optional<wire::MessageBody> body = jsonBody<wire::MessageBody>(request);
    if (!body || !isSupportID(body->operationID))
        return DevResponse::refusal(400, u"invalid_request"_s);
    if (std::optional<DevResponse> earlier = repeated(who, body->operationID))
        return *earlier;
    Ticket *ticket = ownTicket(who, id);
    if (!ticket)
        return DevResponse::refusal(404, u"ticket_not_found"_s);
    if (ticket->ticket.status == SupportStatus::closed && !body->reopen)
        return DevResponse::refusal(409, u"ticket_closed"_s);
    if (hasControlCharacters(body->body) || body->body.size() > longestBody)
        return DevResponse::refusal(422, u"invalid_text"_s);
    if (body->body.trimmed().isEmpty() && body->attachmentIDs.isEmpty())
        return DevResponse::refusal(422, u"empty_message"_s);
    if (ticket->messages.size() >= messagesPerTicket || body->attachmentIDs.size() > m_capabilities.maximumFiles)
        return DevResponse::refusal(422, u"ticket_storage_full"_s);

    QList<tessel::SupportFile> files;
    for (const QString &attachmentID : body->attachmentIDs) {
        const Attachment *attachment = ownAttachment(who, attachmentID);
        if (!attachment || !attachment->completed || attachment->ticketID != id)
            return DevResponse::refusal(409, u"attachment_unavailable"_s);
        files.append(attachment->file);
    }
    const QString now = serviceTime();
    ticket->messages.append({nextID("msg"), ticket->ticket.lastSequence + 1, u"customer"_s, body->body, now, files});
    ticket->ticket.lastSequence += 1;
    ticket->ticket.version += 1;
    ticket->ticket.updatedAt = now;
    ticket->ticket.status = SupportStatus::open;
    return record(who, body->operationID, DevResponse::record(detail(*ticket)));
}

DevResponse SupportArea::changeState(const Caller &who, const DevRequest &request, const QString &id, bool close)
{
    const std::optional<wire::StateBody> body = jsonBody<wire::StateBody>(request);
    if (!body || !isSupportID(body->operationID))
        return DevResponse::refusal(400, u"invalid_request"_s);
    if (std::optional<DevResponse> earlier = repeated(who, body->operationID))
        return *earlier;
    Ticket *ticket = ownTicket(who, id);
    if (!ticket)
        return DevResponse::refusal(404, u"ticket_not_found"_s);
    if (body->version != ticket->ticket.version)
        return DevResponse::refusal(409, u"version_conflict"_s);
    const SupportStatus wanted = close ? SupportStatus::closed : SupportStatus::open;
    if (ticket->ticket.status != wanted) {
        ticket->ticket.status = wanted;
        ticket->ticket.version += 1;
        ticket->ticket.updatedAt = serviceTime();
    }
    return record(who, body->operationID, DevResponse::record(detail(*ticket)));
}

DevResponse SupportArea::markRead(const Caller &who, const DevRequest &request, const QString &id)
{
    const std::optional<wire::ReadBody> body = jsonBody<wire::ReadBody>(request);
    if (!body || body->sequence < 0)
        return DevResponse::refusal(400, u"invalid_request"_s);
    Ticket *ticket = ownTicket(who, id);
    if (!ticket)
        return DevResponse::refusal(404, u"ticket_not_found"_s);
    if (body->sequence >= ticket->ticket.lastSequence)
        ticket->ticket.unread = false;
    return DevResponse::record(detail(*ticket));
}

DevResponse SupportArea::registerGuest(const DevRequest &request)
{
    const std::optional<wire::GuestBody> body = jsonBody<wire::GuestBody>(request);
    if (!body || !tessel::TesselToken::isWellFormed(body->token))
        return DevResponse::refusal(400, u"invalid_token"_s);
    if (!m_guests.contains(body->token)) {
        m_guests.insert(body->token, false);
        m_guestOrder.push_back(body->token);
        if (qsizetype(m_guestOrder.size()) > keptGuests) {
            m_guests.remove(m_guestOrder.front());
            m_guestOrder.pop_front();
        }
    }
    return DevResponse::record(wire::IdReceipt{u"guest-"_s + tessel::TesselToken::sha256Hex(body->token).left(12)});
}

DevResponse SupportArea::claim(TesselDevService &service, const DevRequest &request)
{
    const std::optional<DevAccount> account = service.accounts().authenticate(request);
    if (!account)
        return DevResponse::refusal(401, u"unauthorized"_s);
    const std::optional<wire::ClaimBody> body = jsonBody<wire::ClaimBody>(request);
    const std::optional<QByteArray> guest = request.header("X-Tessel-Support-Guest");
    if (!body || !guest || !isSupportID(body->operationID))
        return DevResponse::refusal(400, u"invalid_request"_s);
    const Caller who{u"account:"_s + account->accountID, false};
    if (std::optional<DevResponse> earlier = repeated(who, body->operationID))
        return *earlier;
    const QString token = QString::fromUtf8(*guest);
    const auto found = m_guests.find(token);
    if (found == m_guests.end())
        return DevResponse::refusal(404, u"guest_not_found"_s);
    if (*found)
        return DevResponse::refusal(409, u"guest_claimed"_s);
    *found = true;
    qint64 claimed = 0;
    const QString guestOwner = u"guest:"_s + token;
    for (Ticket &ticket : m_tickets) {
        if (ticket.owner == guestOwner) {
            ticket.owner = who.owner;
            ticket.ticket.accountID = account->accountID;
            ++claimed;
        }
    }
    for (Attachment &attachment : m_attachments) {
        if (attachment.owner == guestOwner) {
            attachment.owner = who.owner;
            attachment.revision = ++m_revision;
        }
    }
    return record(who, body->operationID, DevResponse::record(wire::ClaimReceipt{claimed}));
}

DevResponse SupportArea::subscribe(const Caller &who, const DevRequest &request)
{
    const std::optional<wire::SubscriptionBody> body = jsonBody<wire::SubscriptionBody>(request);
    if (!body || !isSupportID(body->id) || body->token.isEmpty() || body->token.size() > 512
        || (body->environment != u"development"_s && body->environment != u"production"_s))
        return DevResponse::refusal(400, u"invalid_request"_s);
    const auto existing = m_subscriptions.constFind(body->id);
    if (existing == m_subscriptions.cend() && m_subscriptions.size() >= keptSubscriptions)
        return DevResponse::refusal(429, u"too_many_subscriptions"_s);
    m_subscriptions.insert(body->id, Subscription{who.owner, body->token, body->environment});
    return DevResponse::record(wire::IdReceipt{body->id});
}

DevResponse SupportArea::unsubscribe(const Caller &who, const QString &id)
{
    const auto found = m_subscriptions.constFind(id);
    if (found == m_subscriptions.cend() || found->owner != who.owner)
        return DevResponse::refusal(404, u"subscription_not_found"_s);
    m_subscriptions.remove(id);
    return DevResponse::emptyObject();
}

} // namespace devservices
