/*
 * Keeps one ticket loaded and marked read while its window is active. Changes of model, ticket or
 * window activity, and the component's completion, restart two tasks: a loading loop and a read
 * mark. Loading also feeds reading, because the model's detailChanged leads back to
 * restartReading().
 */
#include "TesselUI/TicketRefresher.h"

#include "TesselAccount/SupportModel.h"

#include "Platform/Tasks/TaskErrors.h"

namespace tessel {

namespace {

platform::Clock *&clockOverride()
{
    static platform::Clock *clock = nullptr;
    return clock;
}

platform::Clock &refreshClock()
{
    platform::Clock *clock = clockOverride();
    // Looked up before each wait, so a replaced clock counts from the next sleep on. The override
    // is a plain pointer and is not owned here.
    return clock ? *clock : platform::ContinuousClock::shared();
}

} // namespace

void TicketRefresher::useClock(platform::Clock *clock)
{
    clockOverride() = clock;
}

TicketRefresher::TicketRefresher(QObject *parent) : QObject(parent) {}

TicketRefresher::~TicketRefresher()
{
    // Both tasks use members after they resume, so the scope is closed while those still exist.
    m_tasks.close();
}

void TicketRefresher::setSupport(SupportModel *support)
{
    if (support == m_support)
        return;
    QObject::disconnect(m_detailConnection);
    m_support = support;
    if (support)
        m_detailConnection = connect(support, &SupportModel::detailChanged, this, &TicketRefresher::restartReading);
    Q_EMIT supportChanged();
    restartLoading();
    restartReading();
}

void TicketRefresher::setTicketID(const QString &id)
{
    if (id == m_ticketID)
        return;
    m_ticketID = id;
    Q_EMIT ticketIDChanged();
    restartLoading();
    restartReading();
}

void TicketRefresher::setWindowActive(bool active)
{
    if (active == m_windowActive)
        return;
    m_windowActive = active;
    Q_EMIT windowActiveChanged();
    restartLoading();
    restartReading();
}

void TicketRefresher::componentComplete()
{
    m_complete = true;
    restartLoading();
    restartReading();
}

bool TicketRefresher::showsTicket() const
{
    // The model's detail may belong to another ticket, hence the id comparison.
    return m_support && m_support->detail() && m_support->detail()->ticket.id == m_ticketID;
}

std::optional<qint64> TicketRefresher::readingKey() const
{
    if (!m_windowActive || !showsTicket())
        return std::nullopt;
    return m_support->detail()->ticket.lastSequence;
}

void TicketRefresher::restartLoading()
{
    // Cancelled before the checks, so that clearing the ticket or the model also stops the running
    // loop.
    m_loading.cancel();
    if (!m_complete || !m_support || m_ticketID.isEmpty())
        return;
    m_loading = platform::launch(this, keepLoaded(m_ticketID));
}

void TicketRefresher::restartReading()
{
    if (!m_complete || !m_support || m_ticketID.isEmpty())
        return;
    const std::optional<qint64> key = readingKey();
    // Each reload may signal a change; while the last sequence stays 7 nothing is sent again, and
    // 8 starts a new mark.
    if (m_readingKey && *m_readingKey == key)
        return;
    m_readingKey = key;
    m_reading.cancel();
    if (m_windowActive)
        m_reading = platform::launch(this, markRead(m_ticketID));
}

platform::Task<void> TicketRefresher::load(SupportModel *support, QString id)
{
    // The model reports its failures in its ticket line.
    co_await support->open(std::move(id));
}

platform::Task<void> TicketRefresher::keepLoaded(QString id)
{
    try {
        // An active window loads at once; an inactive one loads only a ticket not yet shown, then
        // skips the loop.
        if (m_windowActive || !showsTicket())
            co_await load(m_support.data(), id);
        while (m_windowActive && m_support) {
            co_await refreshClock().sleep(interval);
            // The model may have gone during the sleep, so it is checked again before use.
            if (!m_support)
                break;
            co_await load(m_support.data(), id);
        }
    } catch (const platform::CancellationError &) {
    }
}

platform::Task<void> TicketRefresher::markRead(QString id)
{
    try {
        if (m_support)
            co_await m_support->markRead(std::move(id));
    } catch (...) {
        // Shown in the ticket line, or cancelled.
    }
}

} // namespace tessel

#include "moc_TicketRefresher.cpp"
