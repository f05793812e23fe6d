/*
 * Turns an HTTP status and the service's optional reason into a message for the user, a short text
 * for logs and a conflict test. The constructor filters the reason once, and everything after that
 * reads the filtered value. Where a usable reason exists it is consulted before the status, which
 * serves as the fallback.
 */
#include "TesselCore/SupportServiceError.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

constexpr qsizetype longestReason = 64;

// The reason later becomes part of the log text, so it is kept only if it is at most 64 characters
// of a to z and underscore. It is dropped whole, not trimmed: "Ticket_closed" becomes none because
// of its capital.
std::optional<QString> cleanedReason(std::optional<QString> reason)
{
    if (!reason || reason->size() > longestReason)
        return std::nullopt;
    const bool wellFormed = std::all_of(reason->cbegin(), reason->cend(),
                                        [](QChar c) { return (c >= u'a' && c <= u'z') || c == u'_'; });
    return wellFormed ? reason : std::nullopt;
}

// Shared by the three conflict reasons and by a bare 409, so both show the same words.
const QString &changedText()
{
    static const QString text = u"This ticket changed. Review the latest messages and try again."_s;
    return text;
}

// None for a reason not listed, which lets the caller fall back to the status.
std::optional<QString> reasonText(const QString &reason)
{
    if (reason == u"version_conflict"_s || reason == u"ticket_closed"_s || reason == u"operation_conflict"_s)
        return changedText();
    if (reason == u"attachment_unavailable"_s || reason == u"attachment_changed"_s)
        return u"This file is no longer available. Remove it and add it again."_s;
    if (reason == u"part_conflict"_s || reason == u"upload_incomplete"_s || reason == u"upload_length"_s)
        return u"A file did not upload completely. Remove it and add it again."_s;
    if (reason == u"file_too_large"_s)
        return u"This file is larger than Support accepts. Remove it and try again."_s;
    if (reason == u"reply_too_large"_s)
        return u"These files are larger than Support accepts in one reply. Remove some files and try again."_s;
    if (reason == u"ticket_storage_full"_s)
        return u"This ticket has no room for more files. Remove some files, or start a new ticket."_s;
    if (reason == u"invalid_text"_s)
        return u"Remove control characters from the subject and message."_s;
    if (reason == u"empty_message"_s)
        return u"Write a message or add a file."_s;
    if (reason == u"fresh_signin_required"_s)
        return u"Sign in with Apple again to see your tickets."_s;
    if (reason == u"support_unavailable"_s)
        return u"Support is not accepting new tickets or files right now. Try again later."_s;
    return std::nullopt;
}

} // namespace

SupportServiceError::SupportServiceError(int status, std::optional<QString> reason, bool guest)
    : m_status(status)
    , m_reason(cleanedReason(std::move(reason)))
    , m_guest(guest)
{
    // Must come after the three members are set, because safeDescription reads them.
    m_what = safeDescription().toStdString();
}

QString SupportServiceError::localizedDescription() const
{
    // The reason wins over the status: a 409 with "file_too_large" speaks of the file's size, not
    // of a changed ticket.
    if (m_reason) {
        if (std::optional<QString> text = reasonText(*m_reason))
            return *text;
    }
    switch (m_status) {
    case 401:
        return m_guest ? u"Support no longer recognizes this installation. Sign in with Apple to see tickets moved to your account."_s
                       : u"Your sign-in expired. Sign in with Apple again."_s;
    case 404:
        return u"This ticket or file is no longer available."_s;
    case 409:
        // A reason that was filtered out counts as absent here. One that was kept but has no text
        // of its own leaves the switch for the general message.
        if (!m_reason)
            return changedText();
        break;
    case 410:
        return u"This file is no longer available. Remove it and add it again."_s;
    case 413:
        return u"These files are larger than Support accepts."_s;
    case 429:
        return u"Too many requests. Wait a little and try again."_s;
    default:
        // Covers 500 and above; other unlisted statuses, such as 400, get the general message.
        if (m_status >= 500)
            return u"Support is not available right now. Try again later."_s;
        break;
    }
    return u"Support could not accept this request. Try again, or update the app."_s;
}

// A guest's 409 with a reason reads "SupportServiceError(409 version_conflict guest)"; an
// account's plain 500 reads "SupportServiceError(500)".
QString SupportServiceError::safeDescription() const
{
    QString text = u"SupportServiceError("_s + QString::number(m_status);
    if (m_reason)
        text += u' ' + *m_reason;
    if (m_guest)
        text += u" guest"_s;
    return text + u')';
}

// With a reason present the status is not looked at: "ticket_closed" is a conflict under any
// status, and a 409 with "file_too_large" is not. The three reasons here must stay in step with
// those that give changedText in reasonText.
bool SupportServiceError::isConflict() const
{
    if (!m_reason)
        return m_status == 409;
    return *m_reason == u"version_conflict"_s || *m_reason == u"ticket_closed"_s || *m_reason == u"operation_conflict"_s;
}

bool SupportServiceError::operator==(const SupportServiceError &other) const
{
    // m_what is left out because it is derived from these three members.
    return m_status == other.m_status && m_reason == other.m_reason && m_guest == other.m_guest;
}

} // namespace tessel
