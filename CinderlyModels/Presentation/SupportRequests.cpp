/*
 * Digs a ticket id out of a nested notification dictionary, and separately holds one pending
 * ticket and a request flag for the support window. Parsing touches no shared state; its result
 * reaches the holder only when a caller passes it to request. Both setters store the new value
 * before emitting, and stay silent when nothing changed.
 */
#include "CinderlyModels/Presentation/SupportRequests.h"

#include "Platform/Tasks/Task.h"

#include <QtCore/qhash.h>
#include <QtCore/qmetatype.h>

namespace cinderly::models {

namespace SupportPush {

namespace {

std::optional<QVariantMap> supportDictionary(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        return value.toMap();
    case QMetaType::QVariantHash: {
        QVariantMap map;
        const QVariantHash hash = value.toHash();
        for (auto member = hash.begin(); member != hash.end(); ++member)
            map.insert(member.key(), member.value());
        return map;
    }
    default:
        return std::nullopt;
    }
}

// An integer of any width, or a floating-point number without fraction, as dictionaries made
// from JSON hold it; never a boolean or a text.
bool isVersionOne(const QVariant &value)
{
    // The stored type is tested before converting, because QVariant would also turn true or the
    // text "1" into the number 1.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong() == 1 && value.toULongLong() == 1;
    case QMetaType::Double:
        return value.toDouble() == 1.0;
    default:
        return false;
    }
}

bool isUuidDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

bool readsAsUUID(QStringView text)
{
    if (text.size() != 36)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Groups of 8, 4, 4, 4 and 12 digits put the hyphens at 8, 13, 18 and 23, and 36 units in
        // all.
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? text[i] != u'-' : !isUuidDigit(text[i]))
            return false;
    }
    return true;
}

std::optional<QString> ticketID(const QVariantMap &userInfo, const QString &project)
{
    const auto tessel = userInfo.constFind(QStringLiteral("tessel"));
    if (tessel == userInfo.constEnd())
        return std::nullopt;
    const std::optional<QVariantMap> support = supportDictionary(*tessel);
    // A missing key yields an invalid variant, whose type matches no case, so an absent version is
    // refused like a wrong one.
    if (!support || !isVersionOne(support->value(QStringLiteral("supportVersion"))))
        return std::nullopt;
    const QVariant projectValue = support->value(QStringLiteral("project"));
    if (projectValue.typeId() != QMetaType::QString || projectValue.toString() != project)
        return std::nullopt;
    const QVariant ticket = support->value(QStringLiteral("ticketID"));
    if (ticket.typeId() != QMetaType::QString || !readsAsUUID(ticket.toString()))
        return std::nullopt;
    return ticket.toString();
}

} // namespace SupportPush

SupportRequests::SupportRequests(QObject *parent) : QObject(parent) {}

void SupportRequests::setPendingTicketID(std::optional<QString> ticketID)
{
    if (m_pendingTicketID == ticketID)
        return;
    m_pendingTicketID = std::move(ticketID);
    Q_EMIT pendingTicketIDChanged();
}

void SupportRequests::setIsRequested(bool requested)
{
    if (m_isRequested == requested)
        return;
    m_isRequested = requested;
    Q_EMIT isRequestedChanged();
}

void SupportRequests::request(const std::optional<QString> &ticketID)
{
    if (ticketID) {
        if (!SupportPush::readsAsUUID(*ticketID))
            return;
        // Stored before the flag is raised, so a slot on isRequestedChanged already finds the new
        // ticket.
        setPendingTicketID(*ticketID);
    }
    setIsRequested(true);
}

bool SupportRequests::takeRequest()
{
    // Copied first, since clearing the flag below also runs the connected slots.
    const bool requested = m_isRequested;
    setIsRequested(false);
    return requested;
}

platform::Task<void> SupportRequests::openPendingTicket(TicketOpener opener)
{
    // A copy, because the member may change while the opener is suspended. A failed opening leaves
    // the ticket pending for another call; the same id arriving again meanwhile compares equal and
    // is cleared.
    const std::optional<QString> ticket = m_pendingTicketID;
    if (!ticket)
        co_return;
    const bool opened = co_await opener(*ticket);
    // A push that arrived while the opener ran names the ticket to open next: keep it.
    if (opened && m_pendingTicketID == ticket)
        setPendingTicketID(std::nullopt);
}

} // namespace cinderly::models

#include "moc_SupportRequests.cpp"
