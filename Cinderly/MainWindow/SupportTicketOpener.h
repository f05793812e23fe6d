#pragma once

#include "Cinderly/App/AppModel.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

// While the support screen shows the support conversations, opens the ticket a support notification
// left pending: once when shown, again whenever the pending ticket changes, and again whenever the
// signed-in owner of the support model changes. Each of the two keys has its own task; a change of
// its key cancels the one still running and starts it afresh.
class SupportTicketOpener : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // How many tasks were started, for tests.
    Q_PROPERTY(int starts READ starts NOTIFY startsChanged)

public:
    explicit SupportTicketOpener(QObject *parent = nullptr);
    ~SupportTicketOpener() override;

    AppModel *app() const { return m_app; }
    void setApp(AppModel *app);
    bool active() const { return m_active; }
    void setActive(bool active);
    int starts() const { return m_starts; }

Q_SIGNALS:
    void appChanged();
    void activeChanged();
    void startsChanged();

private:
    enum class Key { pendingTicket, owner };
    void follow();
    void restart(Key key);
    void stop();

    QPointer<AppModel> m_app;
    bool m_active = false;
    int m_starts = 0;
    QMetaObject::Connection m_pendingConnection;
    QMetaObject::Connection m_ownerConnection;
    QMetaObject::Connection m_supportConnection;
    QPointer<QObject> m_followedSupport;
    platform::TaskHandle<void> m_pendingTask;
    platform::TaskHandle<void> m_ownerTask;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
