#pragma once

// Qt's and the standard headers first: moc reads the task headers' <concepts> and needs the
// library's configuration defined before it.
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

namespace tessel {

class SupportModel;

// The support screen's rules over the support model: the ticket list loads when the screen is shown,
// again when the owner or the Active/Closed choice changes (a newer load replaces the one running),
// and the reply-notification state is read when shown and when the owner changes; which state item
// the list shows, the sign-in notice, the guests' footnote and whether saved logs can be deleted.
class SupportScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(tessel::SupportModel *support READ support WRITE setSupport NOTIFY supportChanged)
    // "loading", "empty" or "" (rows, or an error shown below the panel).
    Q_PROPERTY(QString listState READ listState NOTIFY changed)
    Q_PROPERTY(bool showsSignInNotice READ showsSignInNotice NOTIFY changed)
    Q_PROPERTY(bool showsGuestFootnote READ showsGuestFootnote NOTIFY changed)
    Q_PROPERTY(bool canDeleteSavedLogs READ canDeleteSavedLogs NOTIFY changed)

public:
    explicit SupportScreenState(QObject *parent = nullptr);
    ~SupportScreenState() override;

    SupportModel *support() const { return m_support.data(); }
    void setSupport(SupportModel *support);
    QString listState() const;
    bool showsSignInNotice() const;
    bool showsGuestFootnote() const;
    bool canDeleteSavedLogs() const;

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void supportChanged();
    void changed();

private:
    // Starts the loads whose identity changed.
    void follow();

    QPointer<SupportModel> m_support;
    bool m_complete = false;
    std::optional<QString> m_listKey;
    std::optional<QString> m_notificationKey;
    QList<QMetaObject::Connection> m_connections;
    platform::TaskHandle<void> m_list;
    platform::TaskHandle<void> m_notifications;
    platform::TaskScope m_tasks{this};
};

} // namespace tessel
