/*
 * Computes the ticket properties that need more than a field read: the status as raw text and as a
 * title, and the service's time texts as numbers.
 */
#include "TesselUI/SupportValues.h"

#include "TesselCore/ServiceDate.h"
#include "TesselCore/SupportStatus.h"

#include "Platform/Json/RawValues.h"

namespace tessel {

namespace {

QVariant serviceTime(const QString &text)
{
    const auto parsed = ServiceDate::parse(text);
    if (!parsed)
        return {};
    // A double is QML's number type and holds present-day milliseconds exactly; one second past
    // the epoch gives 1000.
    return double(std::chrono::duration_cast<std::chrono::milliseconds>(parsed->time_since_epoch()).count());
}

} // namespace

QString SupportTicketValue::status() const
{
    return platform::json::rawValue(m_ticket.status);
}

QString SupportTicketValue::statusTitle() const
{
    return supportStatusTitle(m_ticket.status);
}

QVariant SupportTicketValue::createdAt() const
{
    return serviceTime(m_ticket.createdAt);
}

QVariant SupportTicketValue::updatedAt() const
{
    return serviceTime(m_ticket.updatedAt);
}

} // namespace tessel

#include "moc_SupportValues.cpp"
