// What the live feeds carry into the cook cache.

#include "Cinderly/LiveService/LiveService.h"

#include "Cinderly/LiveService/CookConversions.h"
#include "Cinderly/LiveService/RecordConversions.h"

#include "CinderlyModels/Live/Reading.h"

namespace cinderly {

bool LiveService::applyLiveReading(const QString &cookID, const models::Reading &reading, const QString &smokerID)
{
    const auto held = m_cooks.find(cookID);
    if (held == m_cooks.end())
        return false;
    const Reading *last = held->latestReading();
    if (last && reading.receivedAt.date() <= last->time)
        return false;
    // In place: the cook's readings are shared with the copies the store holds, and an append
    // costs the same however long the cook has run.
    held->readings.append(makeReading(reading, findSmoker(m_smokers, smokerID)));
    if (held->state == CookState::waiting)
        held->state = CookState::live;
    if (m_store)
        m_store->apply(*held);
    return true;
}

} // namespace cinderly
