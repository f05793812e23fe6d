// The attachment routes of the support desk: announced, uploaded in parts, completed, cancelled and
// downloaded.

#include "DevServices/Tessel/SupportArea.h"

#include "TesselTransport/SupportBodies.h"

#include <QtCore/qdatetime.h>

#include <numeric>

using namespace Qt::StringLiterals;

namespace devservices {

namespace wire = tessel::supportwire;

namespace {

} // namespace

// Takes an attachment from its announcement to its download: announcing fixes the number and size
// of the parts, uploads fill them in any order, completing joins them into one content, and only
// then can it be downloaded. The routes that name an attachment look it up here first, and an
// unknown id and another caller's both give null, so the two get the same 404. Announcing, storing
// a part and completing each take a fresh stamp from the shared m_revision, by which the kept file
// is known to be out of date.
SupportArea::Attachment *SupportArea::ownAttachment(const Caller &who, const QString &id)
{
    const auto found = m_attachments.find(id);
    if (found == m_attachments.end() || found->owner != who.owner)
        return nullptr;
    return &*found;
}

// Bytes sit in the parts until completion and in the content after it, so adding both counts
// nothing twice.
qint64 SupportArea::heldBytes() const
{
    qint64 total = 0;
    for (const Attachment &attachment : m_attachments) {
        total += attachment.content.size();
        for (const QByteArray &part : attachment.parts)
            total += part.size();
    }
    return total;
}

tessel::SupportUpload SupportArea::plan(const Attachment &attachment) const
{
    // The received list starts empty but present, which the append below relies on. The map gives
    // ascending numbers: parts 3 and 1 are reported as 1, 3.
    tessel::SupportUpload upload{attachment.file, attachment.partSize, attachment.partCount, QList<qint64>{}};
    for (auto it = attachment.parts.cbegin(); it != attachment.parts.cend(); ++it)
        upload.received->append(it.key());
    return upload;
}

std::optional<QByteArray> SupportArea::attachmentContent(const QString &id) const
{
    const auto found = m_attachments.constFind(id);
    if (found == m_attachments.cend() || !found->completed)
        return std::nullopt;
    return found->content;
}

DevResponse SupportArea::announce(const Caller &who, const DevRequest &request, const QString &ticketID)
{
    const std::optional<wire::AttachmentBody> body = request.bodyAs<wire::AttachmentBody>();
    if (!body || !isSupportID(body->operationID) || body->name.isEmpty() || body->name.size() > 255
        || body->contentType.size() > 255 || body->bytes < 0)
        return DevResponse::refusal(400, u"invalid_request"_s);
    // Asked before the ticket and the limits, so a repetition gets its first answer even if the
    // ticket has filled up since. Refusals here are not recorded, so the same operation id can be
    // tried again.
    if (std::optional<DevResponse> earlier = repeated(who, body->operationID))
        return *earlier;
    if (!ownTicket(who, ticketID))
        return DevResponse::refusal(404, u"ticket_not_found"_s);
    if (body->bytes > m_capabilities.maximumFileBytes)
        return DevResponse::refusal(413, u"file_too_large"_s);
    // Unfinished uploads count as well; cancelling one frees its place.
    const auto onTicket = std::count_if(m_attachments.cbegin(), m_attachments.cend(),
                                        [&](const Attachment &each) { return each.ticketID == ticketID; });
    if (onTicket >= filesPerTicket || (m_keepsContent && heldBytes() + body->bytes > heldFileBytes))
        return DevResponse::refusal(409, u"ticket_storage_full"_s);

    Attachment attachment;
    attachment.ticketID = ticketID;
    attachment.owner = who.owner;
    attachment.partSize = m_partSize;
    // Rounds up: 10 bytes in parts of 4 make (10 + 3) / 4 = 3 parts. An empty file still has one
    // part, of no bytes, which must be uploaded before completing.
    attachment.partCount = body->bytes == 0 ? 1 : (body->bytes + m_partSize - 1) / m_partSize;
    attachment.file = tessel::SupportFile{nextID("att"),
                                          body->name,
                                          body->bytes,
                                          body->contentType.isEmpty() ? u"application/octet-stream"_s : body->contentType,
                                          u"uploading"_s,
                                          QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs),
                                          std::nullopt};
    // Built before the attachment is given away by the move below.
    const tessel::SupportUpload answer = plan(attachment);
    attachment.revision = ++m_revision;
    m_attachments.insert(attachment.file.id, std::move(attachment));
    return record(who, body->operationID, DevResponse::record(answer));
}

DevResponse SupportArea::uploadState(const Caller &who, const QString &id)
{
    const Attachment *attachment = ownAttachment(who, id);
    if (!attachment)
        return DevResponse::refusal(404, u"attachment_unavailable"_s);
    return DevResponse::record(plan(*attachment));
}

DevResponse SupportArea::putPart(const Caller &who, const DevRequest &request, const QString &id, const QString &part)
{
    Attachment *attachment = ownAttachment(who, id);
    if (!attachment)
        return DevResponse::refusal(404, u"attachment_unavailable"_s);
    if (attachment->completed)
        return DevResponse::refusal(409, u"attachment_changed"_s);
    bool ok = false;
    const qint64 number = part.toLongLong(&ok);
    if (!ok || number < 1 || number > attachment->partCount)
        return DevResponse::refusal(409, u"part_conflict"_s);
    // Only the last part may be shorter: with 10 bytes in parts of 4, part 3 starts at 8 and must
    // bring min(4, 2) = 2 bytes. For an empty file part 1 must bring 0.
    const qint64 offset = (number - 1) * attachment->partSize;
    const qint64 expected = std::min(attachment->partSize, std::max<qint64>(attachment->file.bytes - offset, 0));
    if (request.body.size() != expected || request.body.size() > largestPart)
        return DevResponse::refusal(409, u"upload_length"_s);
    // Sending a number again replaces its bytes. Without kept content an empty array still marks
    // the part as received, since completing counts the entries.
    attachment->parts.insert(number, m_keepsContent ? request.body : QByteArray());
    attachment->revision = ++m_revision;
    return DevResponse::emptyObject();
}

DevResponse SupportArea::complete(const Caller &who, const QString &id)
{
    Attachment *attachment = ownAttachment(who, id);
    if (!attachment)
        return DevResponse::refusal(404, u"attachment_unavailable"_s);
    // Completing again changes nothing and answers with the same file.
    if (!attachment->completed) {
        // Part numbers are unique and between 1 and partCount, so equal counts mean that none is
        // missing.
        if (attachment->parts.size() != attachment->partCount)
            return DevResponse::refusal(409, u"upload_incomplete"_s);
        if (m_keepsContent) {
            // The map runs in ascending part number, so the bytes join in file order whatever
            // order they arrived in.
            for (const QByteArray &bytes : std::as_const(attachment->parts))
                attachment->content.append(bytes);
        }
        // Frees the parts, which heldBytes() would otherwise count on top of the content.
        attachment->parts.clear();
        attachment->completed = true;
        attachment->file.state = u"ready"_s;
        attachment->revision = ++m_revision;
    }
    return DevResponse::record(attachment->file);
}

DevResponse SupportArea::cancel(const Caller &who, const QString &id)
{
    const Attachment *attachment = ownAttachment(who, id);
    if (!attachment)
        return DevResponse::refusal(404, u"attachment_unavailable"_s);
    if (attachment->completed)
        return DevResponse::refusal(409, u"attachment_changed"_s);
    // Needs no new revision: the attachment is simply no longer among the files listed for
    // keeping.
    m_attachments.remove(id);
    return DevResponse::emptyObject();
}

DevResponse SupportArea::download(const Caller &who, const QString &id)
{
    const Attachment *attachment = ownAttachment(who, id);
    if (!attachment || !attachment->completed)
        return DevResponse::refusal(404, u"attachment_unavailable"_s);
    // Without kept content, zeros of the announced size keep the length of the download right.
    const QByteArray content = m_keepsContent ? attachment->content : QByteArray(attachment->file.bytes, '\0');
    return {200, content, {{"Content-Type", attachment->file.contentType.toUtf8()}}};
}

} // namespace devservices
