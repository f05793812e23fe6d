// The derived values of the support records.

#include "TesselCore/SupportCapabilities.h"
#include "TesselCore/SupportCredential.h"
#include "TesselCore/SupportTicketRecords.h"
#include "TesselCore/SupportUpload.h"

#include <algorithm>
#include <ostream>

using namespace Qt::StringLiterals;

namespace tessel {

// The customer's wording. The operator's version below describes the same status from the other
// side: open is "Waiting for Support" here and "Needs Reply" there.
QString supportStatusTitle(SupportStatus status)
{
    switch (status) {
    case SupportStatus::open:
        return u"Waiting for Support"_s;
    case SupportStatus::waitingCustomer:
        return u"Waiting for You"_s;
    case SupportStatus::closed:
        return u"Closed"_s;
    // Listed instead of a default, so a compiler that checks switches over enums can point out a
    // new enumerator. A value outside the enum also ends at "Updated".
    case SupportStatus::unknown:
        break;
    }
    return u"Updated"_s;
}

QString supportStatusOperatorTitle(SupportStatus status)
{
    switch (status) {
    case SupportStatus::open:
        return u"Needs Reply"_s;
    case SupportStatus::waitingCustomer:
        return u"Waiting for Customer"_s;
    case SupportStatus::closed:
        return u"Closed"_s;
    case SupportStatus::unknown:
        break;
    }
    return u"Updated"_s;
}

bool SupportFile::isReady() const
{
    return state == u"ready"_s;
}

// An empty name counts as deleted whatever the state says, which means displayName never returns
// empty text.
bool SupportFile::isDeleted() const
{
    return state == u"deleted"_s || name.isEmpty();
}

QString SupportFile::displayName() const
{
    return isDeleted() ? u"File deleted"_s : name;
}

// An author other than these two, including an empty one, is shown as a status update.
QString SupportMessage::authorName() const
{
    if (author == u"support"_s)
        return u"Halvo Support"_s;
    if (author == u"customer"_s)
        return u"You"_s;
    return u"Status Update"_s;
}

QList<SupportMessage> SupportDetail::messagesNewestFirst() const
{
    QList<SupportMessage> sorted = messages;
    // Orders by sequence and not by time, on a copy, so the record keeps its own order. Sequences
    // 3, 7, 5 become 7, 5, 3, and messages with equal numbers stay in their received order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SupportMessage &a, const SupportMessage &b) { return a.sequence > b.sequence; });
    return sorted;
}

QList<SupportNote> SupportDetail::notesReversed() const
{
    // Missing notes and an empty list both come out as an empty list. The notes are only turned
    // round as stored, not sorted by createdAt.
    if (!notes)
        return {};
    QList<SupportNote> reversed(notes->crbegin(), notes->crend());
    return reversed;
}

bool SupportNote::isFromAgent() const
{
    // An absent kind equals neither value, so such a note is not the agent's.
    return kind == SupportNoteKind::agent || kind == SupportNoteKind::fix;
}

const SupportCapabilities &SupportCapabilities::defaultCapabilities()
{
    // Built once on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const SupportCapabilities capabilities;
    return capabilities;
}

double SupportTransfer::timeoutSeconds(qint64 bytes)
{
    // Allows one second for every 32,768 bytes, but at least 180. The floor holds up to 5,898,240
    // bytes; 10,485,760 bytes get 320 seconds, or 320,000 milliseconds from timeout below.
    return std::max(double(bytes) * (1.0 / 32768.0), 180.0);
}

std::chrono::milliseconds SupportTransfer::timeout(qint64 bytes)
{
    return std::chrono::milliseconds(qint64(timeoutSeconds(bytes) * 1000.0));
}

// This and headers() split the two kinds between them: a guest token is never returned here, and
// an account token never appears in the headers.
std::optional<QString> SupportCredential::accountToken() const
{
    if (m_kind == Kind::account)
        return m_token;
    return std::nullopt;
}

QMap<QString, QString> SupportCredential::headers() const
{
    if (m_kind == Kind::guest)
        return {{u"X-Tessel-Support-Guest"_s, m_token}};
    return {};
}

std::ostream &operator<<(std::ostream &stream, const SupportCredential &credential)
{
    return stream << (credential.isGuest() ? "guest credential" : "account credential");
}

} // namespace tessel

// These match the extern declarations in the record headers, which keep other files from compiling
// the same coders again.
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SupportFix);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SupportNote);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SupportGrant);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SupportProposal);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SupportReview::Finding);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SupportReview);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SupportAgent);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SupportTicket);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SupportFile);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SupportMessage);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SupportPage);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SupportMessagePage);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SupportDetail);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SupportCapabilities);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SupportUpload);
