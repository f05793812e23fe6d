/*
 * Runs the model's opening of the pending support ticket as a task while there is a model and the
 * opener is active. Both setters lead to follow, which drops every connection and task and, if
 * both conditions hold, connects anew and starts one task for each key. Later signals go through
 * restart for their own key only.
 */
#include "Cinderly/MainWindow/SupportTicketOpener.h"

#include "CinderlyModels/Presentation/SupportRequests.h"
#include "TesselAccount/SupportModel.h"

namespace cinderly {

SupportTicketOpener::SupportTicketOpener(QObject *parent)
    : QObject(parent)
{
}

SupportTicketOpener::~SupportTicketOpener()
{
    m_tasks.close();
}

void SupportTicketOpener::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    m_app = app;
    follow();
    Q_EMIT appChanged();
}

void SupportTicketOpener::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    follow();
    Q_EMIT activeChanged();
}

void SupportTicketOpener::follow()
{
    QObject::disconnect(m_pendingConnection);
    QObject::disconnect(m_ownerConnection);
    QObject::disconnect(m_supportConnection);
    stop();
    if (!m_app || !m_active)
        return;
    m_pendingConnection = QObject::connect(m_app->supportRequests(), &models::SupportRequests::pendingTicketIDChanged, this,
                                           [this] { restart(Key::pendingTicket); });
    tessel::SupportModel *support = m_app->madeSupport();
    if (support) {
        m_ownerConnection = QObject::connect(support, &tessel::SupportModel::currentOwnerChanged, this,
                                             [this] { restart(Key::owner); });
    }
    // A support model made later (or replaced) is another owner.
    m_supportConnection = QObject::connect(m_app, &AppModel::accountChanged, this, [this] {
        if (m_app && m_app->madeSupport() != m_followedSupport)
            follow();
    });
    m_followedSupport = support;
    // Both keys start at once, so each full pass through follow adds 2 to the starts.
    restart(Key::pendingTicket);
    restart(Key::owner);
}

void SupportTicketOpener::restart(Key key)
{
    platform::TaskHandle<void> &task = key == Key::pendingTicket ? m_pendingTask : m_ownerTask;
    // The old task is cancelled even when the model is gone and no new one can start.
    task.cancel();
    if (!m_app)
        return;
    task = platform::launch(this, m_app->openPendingSupportTicket());
    ++m_starts;
    Q_EMIT startsChanged();
}

void SupportTicketOpener::stop()
{
    m_pendingTask.cancel();
    m_ownerTask.cancel();
}

} // namespace cinderly

#include "moc_SupportTicketOpener.cpp"
