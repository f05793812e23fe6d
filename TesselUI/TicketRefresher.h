#pragma once

// Qt's and the standard headers first: moc reads the task headers' <concepts> and needs the
// library's configuration defined before it.
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <optional>

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

namespace tessel {

class SupportModel;

// Keeps the conversation's ticket fresh while its window is the active window of the active
// application: loaded at once, then every 15 seconds; in a window behind, it loads only a ticket not
// shown yet. While in front, the ticket is marked read, and again whenever a newer message arrives.
class TicketRefresher : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(tessel::SupportModel *support READ support WRITE setSupport NOTIFY supportChanged)
    Q_PROPERTY(QString ticketID READ ticketID WRITE setTicketID NOTIFY ticketIDChanged)
    Q_PROPERTY(bool windowActive READ windowActive WRITE setWindowActive NOTIFY windowActiveChanged)

public:
    static constexpr std::chrono::seconds interval{15};
    // The clock of the 15-second wait; none: the continuous clock. For tests.
    static void useClock(platform::Clock *clock);

    explicit TicketRefresher(QObject *parent = nullptr);
    ~TicketRefresher() override;

    SupportModel *support() const { return m_support.data(); }
    void setSupport(SupportModel *support);
    const QString &ticketID() const { return m_ticketID; }
    void setTicketID(const QString &id);
    bool windowActive() const { return m_windowActive; }
    void setWindowActive(bool active);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void supportChanged();
    void ticketIDChanged();
    void windowActiveChanged();

private:
    bool showsTicket() const;
    std::optional<qint64> readingKey() const;
    void restartLoading();
    void restartReading();
    platform::Task<void> load(SupportModel *support, QString id);
    platform::Task<void> keepLoaded(QString id);
    platform::Task<void> markRead(QString id);

    QPointer<SupportModel> m_support;
    QString m_ticketID;
    bool m_windowActive = false;
    bool m_complete = false;
    std::optional<std::optional<qint64>> m_readingKey;
    QMetaObject::Connection m_detailConnection;
    platform::TaskHandle<void> m_loading;
    platform::TaskHandle<void> m_reading;
    platform::TaskScope m_tasks{this};
};

} // namespace tessel
