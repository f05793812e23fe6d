// The support desk's tickets, files, guests and subscriptions as a file of the kept state.

#include "DevServices/Http/KeptState.h"
#include "DevServices/Tessel/SupportArea.h"

#include <boost/describe/class.hpp>

#include <map>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace devservices {

// Carries the support desk's memory to kept files and back through plain structs whose described
// members are what the JSON holds. One main file takes tickets, operations, guests, subscriptions
// and counters, while each attachment goes to a file of its own, stamped with its revision. Saving
// walks the order queues, so lists come out oldest first and refill the queues in that order.
// Restoring decodes and checks the attachment files first and returns a step that changes the
// desk's members only when it is run.
BOOST_DESCRIBE_STRUCT(SupportArea::Subscription, (), (owner, token, environment))

namespace {

// Copied field by field from and to the private Ticket, so a member added there is lost over a
// restart unless it is added here, in the describe line and in both lambdas of statePart().
struct KeptTicket
{
    tessel::SupportTicket ticket;
    std::vector<tessel::SupportMessage> messages;
    QString owner;
};
BOOST_DESCRIBE_STRUCT(KeptTicket, (), (ticket, messages, owner))

struct KeptAttachment
{
    QString id;
    tessel::SupportFile file;
    QString ticketID;
    QString owner;
    qint64 partSize = 0;
    qint64 partCount = 0;
    // Part numbers as text, the keys a JSON object takes.
    std::map<QString, QByteArray> parts;
    QByteArray content;
    bool completed = false;
};
BOOST_DESCRIBE_STRUCT(KeptAttachment, (), (id, file, ticketID, owner, partSize, partCount, parts, content, completed))

struct KeptHeader
{
    QByteArray name;
    QByteArray value;
};
BOOST_DESCRIBE_STRUCT(KeptHeader, (), (name, value))

// A write's first answer, which a repetition after a restart still gets.
struct KeptOperation
{
    // The whole key of m_operations, kept as it is so that restoring need not rebuild it from
    // owner and operation id.
    QString key;
    int status = 200;
    QByteArray body;
    std::vector<KeptHeader> headers;
};
BOOST_DESCRIBE_STRUCT(KeptOperation, (), (key, status, body, headers))

struct KeptGuest
{
    QString token;
    bool claimed = false;
};
BOOST_DESCRIBE_STRUCT(KeptGuest, (), (token, claimed))

// An attachment in a file of its own, written again only when it changed.
struct KeptAttachmentFile
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    KeptAttachment attachment;
    qint64 revision = 0;
};
BOOST_DESCRIBE_STRUCT(KeptAttachmentFile, (), (version, attachment, revision))

struct KeptSupport
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    // Oldest first, as each list is kept.
    std::vector<KeptTicket> tickets;
    // Only in a file kept before: the attachments are files of their own now.
    std::vector<KeptAttachment> attachments;
    std::vector<KeptOperation> operations;
    std::vector<KeptGuest> guests;
    std::map<QString, SupportArea::Subscription> subscriptions;
    int nextID = 1;
    int clock = 0;
    // May be missing in a kept file; restoring then counts it as 0.
    std::optional<qint64> revision;
};
BOOST_DESCRIBE_STRUCT(KeptSupport, (), (version, tickets, attachments, operations, guests, subscriptions, nextID, clock, revision))

const QString attachmentPrefix = u"tessel-attachment-"_s;

// Saving names the file with this and restoring compares against it, so both must go through here.
// The prefix is what the restore scans for.
QString attachmentName(const QString &id)
{
    return devhttp::keptItemName(attachmentPrefix, id);
}

} // namespace

std::optional<devhttp::StatePart> SupportArea::statePart()
{
    const auto keptAttachment = [](const QString &id, const Attachment &each) {
        KeptAttachment kept{id, each.file, each.ticketID, each.owner, each.partSize, each.partCount, {}, each.content, each.completed};
        // As text, part "10" sorts before "2" in the kept map. That does no harm, because
        // attachmentOf() turns the keys back into numbers.
        for (auto part = each.parts.cbegin(); part != each.parts.cend(); ++part)
            kept.parts.emplace(QString::number(part.key()), part.value());
        return kept;
    };
    // Moves out only the file and the content. The id stays readable, so a caller may pass it in
    // the same call whatever the order its arguments are evaluated in.
    const auto attachmentOf = [](KeptAttachment &each, qint64 revision) {
        Attachment attachment{std::move(each.file), each.ticketID, each.owner, each.partSize, each.partCount,
                              {},                   std::move(each.content), each.completed, revision};
        // Numeric keys bring part 2 before part 10 again, the order in which complete() joins the
        // bytes.
        for (const auto &[number, bytes] : each.parts)
            attachment.parts.insert(number.toLongLong(), bytes);
        return attachment;
    };
    devhttp::StatePart part = devhttp::keptState<KeptSupport>(
        u"tessel-support.json"_s, platform::json::Form::Tessel,
        [this] {
            KeptSupport kept;
            // The hash has no order of its own, so the queue leads; an id in it without a ticket
            // is passed over.
            for (const QString &id : m_ticketOrder) {
                if (const auto found = m_tickets.constFind(id); found != m_tickets.cend())
                    kept.tickets.push_back({found->ticket, {found->messages.cbegin(), found->messages.cend()}, found->owner});
            }
            for (const QString &key : m_operationOrder) {
                if (const auto found = m_operations.constFind(key); found != m_operations.cend()) {
                    KeptOperation operation{key, found->status, found->body, {}};
                    for (const auto &[name, value] : found->headers)
                        operation.headers.push_back({name, value});
                    kept.operations.push_back(std::move(operation));
                }
            }
            for (const QString &token : m_guestOrder)
                kept.guests.push_back({token, m_guests.value(token)});
            for (auto each = m_subscriptions.cbegin(); each != m_subscriptions.cend(); ++each)
                kept.subscriptions.emplace(each.key(), each.value());
            kept.nextID = m_nextID;
            kept.clock = m_clock;
            kept.revision = m_revision;
            return kept;
        },
        [this, attachmentOf](KeptSupport kept) {
            m_ticketOrder.clear();
            m_tickets.clear();
            for (KeptTicket &each : kept.tickets) {
                // Copied first, because the ticket that holds it is moved away two lines on.
                const QString id = each.ticket.id;
                m_ticketOrder.push_back(id);
                m_tickets.insert(id, Ticket{std::move(each.ticket), {each.messages.cbegin(), each.messages.cend()}, each.owner});
            }
            // Drops the attachments held so far, so those from files of their own can only be
            // inserted after this step has run.
            m_attachments.clear();
            // Attachments listed in the main file get revision 0, below the stamps of later
            // changes, which start at 1. One that also has its own file is replaced by it
            // afterwards.
            for (KeptAttachment &each : kept.attachments)
                m_attachments.insert(each.id, attachmentOf(each, 0));
            // The stamp never goes back: with 7 in memory and 5 in the file it stays 7.
            m_revision = std::max(m_revision, kept.revision.value_or(0));
            m_operationOrder.clear();
            m_operations.clear();
            for (KeptOperation &each : kept.operations) {
                DevResponse response{each.status, std::move(each.body), {}, {}};
                for (KeptHeader &header : each.headers)
                    response.headers.append({std::move(header.name), std::move(header.value)});
                m_operationOrder.push_back(each.key);
                m_operations.insert(each.key, std::move(response));
            }
            m_guestOrder.clear();
            m_guests.clear();
            for (const KeptGuest &guest : kept.guests) {
                m_guestOrder.push_back(guest.token);
                m_guests.insert(guest.token, guest.claimed);
            }
            m_subscriptions.clear();
            for (auto &[id, subscription] : kept.subscriptions)
                m_subscriptions.insert(id, std::move(subscription));
            // Unlike the revision, both counters are taken as kept, even when the current ones are
            // higher.
            m_nextID = kept.nextID;
            m_clock = kept.clock;
        });
    // Each attachment beside it, in a file of its own.
    part.files = [this, files = std::move(part.files), keptAttachment] {
        // Calls the function keptState() had set, which was moved into this closure before the new
        // one took its place.
        std::vector<devhttp::StateFile> all = files();
        for (auto each = m_attachments.cbegin(); each != m_attachments.cend(); ++each) {
            // Works in two stages. The outer function looks the attachment up by id, which must
            // still be held then, and copies it; the inner one encodes that copy without touching
            // the desk, so later changes do not reach it.
            all.push_back({attachmentName(each.key()), each->revision, [this, id = each.key(), keptAttachment] {
                               const Attachment &attachment = *m_attachments.constFind(id);
                               return std::function<QByteArray()>(
                                   [file = KeptAttachmentFile{KeptAttachmentFile::currentVersion, keptAttachment(id, attachment),
                                                              attachment.revision}] {
                                       return platform::json::encode(file, platform::json::Form::Tessel);
                                   });
                           }});
        }
        return all;
    };
    part.restore = [this, restore = std::move(part.restore), attachmentOf](const devhttp::StateFileSet &files) -> std::function<void()> {
        // Only fetched here and run in the returned step, so that an attachment file that fails
        // below throws before that step can run.
        std::function<void()> step = restore(files);
        QHash<QString, Attachment> attachments;
        // Names are sorted, so those with the prefix lie side by side: start at the first and stop
        // at the first name without it.
        for (auto each = files.lower_bound(attachmentPrefix); each != files.end() && each->first.startsWith(attachmentPrefix); ++each) {
            KeptAttachmentFile kept = devhttp::decodeKept<KeptAttachmentFile>(each->first, each->second);
            // A file renamed or copied by hand would otherwise bring in an attachment under an id
            // its name does not stand for.
            if (attachmentName(kept.attachment.id) != each->first)
                throw std::runtime_error(each->first.toStdString() + ": the attachment of another name");
            const QString id = kept.attachment.id;
            attachments.insert(id, attachmentOf(kept.attachment, kept.revision));
        }
        // An empty function tells the caller that there is nothing to restore.
        if (!step && attachments.isEmpty())
            return {};
        // Good for one run, since it moves the attachments out of its own capture; that is also
        // why it is mutable.
        return [this, step = std::move(step), attachments = std::move(attachments)]() mutable {
            // Has to come first, as it clears m_attachments.
            if (step)
                step();
            for (auto each = attachments.begin(); each != attachments.end(); ++each) {
                // An attachment file may be newer than the main file: with 5 there and 8 here the
                // stamp becomes 8, and the next change gets 9.
                m_revision = std::max(m_revision, each->revision);
                m_attachments.insert(each.key(), std::move(*each));
            }
        };
    };
    return part;
}

} // namespace devservices
