#pragma once

#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/SupportCapabilities.h"
#include "TesselCore/SupportTicketRecords.h"
#include "TesselCore/SupportUpload.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qmap.h>
#include <QtCore/qstring.h>

#include <deque>
#include <optional>

namespace devservices {

// The support desk of the Tessel service: tickets and their conversations per caller (an account's
// session, or a registered guest token), paging of lists and of older messages, replies, closing
// and reopening against the ticket's version, read marks, attachments announced, uploaded in parts
// and completed, downloads, guests, claims and reply subscriptions. Every write carries an
// operation id and a repetition answers as the first call did. Refusals carry {"reason": code}.
//
// Bounded as a double that runs for days must be: ids are 1 to 128 ASCII letters, digits, "-" and
// "_"; only the most recent tickets, operations, guests and subscriptions are kept; the content of
// the files held is capped in total, and a part is at most 64 MiB.
class SupportArea final : public DevArea
{
public:
    struct Subscription
    {
        QString owner;
        QString token;
        QString environment;
    };

    static constexpr qsizetype longestId = 128;
    static constexpr qsizetype keptTickets = 256;
    static constexpr qsizetype keptOperations = 1024;
    static constexpr qsizetype keptGuests = 1024;
    static constexpr qsizetype keptSubscriptions = 256;
    static constexpr qsizetype messagesPerTicket = 1000;
    static constexpr qsizetype filesPerTicket = 64;
    static constexpr qint64 largestPart = 64 * 1024 * 1024;
    static constexpr qint64 heldFileBytes = 512LL * 1024 * 1024;

    void registerRoutes(TesselDevService &service) override;
    std::optional<devhttp::StatePart> statePart() override;

    static bool isSupportID(const QString &id);

    // For tests: the limits the service announces, and the part size of new upload plans.
    void setCapabilities(const tessel::SupportCapabilities &capabilities) { m_capabilities = capabilities; }
    const tessel::SupportCapabilities &capabilities() const { return m_capabilities; }
    void setPartSize(qint64 bytes) { m_partSize = bytes; }
    // For tests: tickets per list page and messages per detail or events page.
    void setPageSize(qsizetype rows) { m_pageSize = rows; }
    // For benchmarks: parts are counted but their bytes not kept (downloads then answer zeros).
    void setKeepsFileContent(bool keeps) { m_keepsContent = keeps; }

    // For tests: what the service holds.
    std::optional<tessel::SupportDetail> ticket(const QString &id) const;
    // "account:<id>" or "guest:<token>".
    std::optional<QString> ticketOwner(const QString &id) const;
    qsizetype ticketCount() const { return qsizetype(m_tickets.size()); }
    // Adds a reply of the support side to a ticket, as an agent would.
    void addSupportReply(const QString &ticketID, const QString &body);
    bool isGuestRegistered(const QString &token) const { return m_guests.contains(token); }
    const QHash<QString, Subscription> &subscriptions() const { return m_subscriptions; }
    // The bytes a completed attachment holds.
    std::optional<QByteArray> attachmentContent(const QString &id) const;

private:
    struct Ticket
    {
        tessel::SupportTicket ticket;
        QList<tessel::SupportMessage> messages;
        QString owner;
    };
    struct Attachment
    {
        tessel::SupportFile file;
        QString ticketID;
        QString owner;
        qint64 partSize = 0;
        qint64 partCount = 0;
        QMap<qint64, QByteArray> parts;
        QByteArray content;
        bool completed = false;
        // Changes with the attachment, so that its kept file is written again only then.
        qint64 revision = 0;
    };
    struct Caller
    {
        QString owner;
        bool guest = false;
    };

    std::optional<Caller> caller(TesselDevService &service, const DevRequest &request) const;
    Ticket *ownTicket(const Caller &caller, const QString &id);
    Attachment *ownAttachment(const Caller &caller, const QString &id);
    tessel::SupportDetail detail(const Ticket &ticket) const;
    tessel::SupportUpload plan(const Attachment &attachment) const;
    // The answer recorded for an operation id, if the same caller made it before.
    std::optional<DevResponse> repeated(const Caller &caller, const QString &operationID) const;
    DevResponse record(const Caller &caller, const QString &operationID, DevResponse response);
    QString nextID(const char *prefix);
    qint64 heldBytes() const;
    void keepTicket(Ticket ticket);

    DevResponse list(const Caller &caller, const DevRequest &request) const;
    DevResponse show(const Caller &caller, const QString &id);
    DevResponse events(const Caller &caller, const DevRequest &request, const QString &id);
    DevResponse create(TesselDevService &service, const Caller &caller, const DevRequest &request);
    DevResponse post(const Caller &caller, const DevRequest &request, const QString &id);
    DevResponse changeState(const Caller &caller, const DevRequest &request, const QString &id, bool close);
    DevResponse markRead(const Caller &caller, const DevRequest &request, const QString &id);

    DevResponse announce(const Caller &caller, const DevRequest &request, const QString &ticketID);
    DevResponse uploadState(const Caller &caller, const QString &id);
    DevResponse putPart(const Caller &caller, const DevRequest &request, const QString &id, const QString &part);
    DevResponse complete(const Caller &caller, const QString &id);
    DevResponse cancel(const Caller &caller, const QString &id);
    DevResponse download(const Caller &caller, const QString &id);

    DevResponse registerGuest(const DevRequest &request);
    DevResponse claim(TesselDevService &service, const DevRequest &request);
    DevResponse subscribe(const Caller &caller, const DevRequest &request);
    DevResponse unsubscribe(const Caller &caller, const QString &id);

    tessel::SupportCapabilities m_capabilities;
    qint64 m_partSize = tessel::SupportCapabilities{}.partSize;
    qsizetype m_pageSize = 20;
    bool m_keepsContent = true;
    // Stamps each change of an attachment; goes on from run to run, as the kept files' revisions do.
    qint64 m_revision = 0;
    std::deque<QString> m_ticketOrder; // oldest first
    QHash<QString, Ticket> m_tickets;
    QHash<QString, Attachment> m_attachments;
    std::deque<QString> m_operationOrder;
    QHash<QString, DevResponse> m_operations; // by owner and operation id
    std::deque<QString> m_guestOrder;
    QHash<QString, bool> m_guests;            // token to "claimed"
    QHash<QString, Subscription> m_subscriptions;
    int m_nextID = 1;
    int m_clock = 0;
};

} // namespace devservices
