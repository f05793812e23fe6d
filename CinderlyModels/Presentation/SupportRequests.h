#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>

#include <functional>
#include <optional>

// Declared only: moc cannot read the runtime's header. Users of openPendingTicket include
// "Platform/Tasks/Task.h".
namespace platform {
template<class T>
class Task;
} // namespace platform

namespace cinderly::models {

// The support notification's payload: under "tessel", the support version (1), the project and
// the ticket. Nothing on this system delivers remote notifications, so the support model hands
// over what its own refresh finds in this dictionary form.
namespace SupportPush {

// The ticket id exactly as received, when the payload is version 1 of this project and names a
// ticket in UUID text form.
std::optional<QString> ticketID(const QVariantMap &userInfo, const QString &project);

// The standard 8-4-4-4-12 hexadecimal form, either case, nothing around it.
bool readsAsUUID(QStringView text);

} // namespace SupportPush

// Which ticket a support notification asked to open, held until the support window has opened
// it, and whether the support window was asked for. Lives on the main thread.
class SupportRequests : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isRequested READ isRequested WRITE setIsRequested NOTIFY isRequestedChanged)
    // For views: the pending ticket, empty when there is none.
    Q_PROPERTY(QString pendingTicketID READ pendingTicketIDText NOTIFY pendingTicketIDChanged)

public:
    // Opens a ticket by its id and answers whether it did.
    using TicketOpener = std::function<platform::Task<bool>(QString ticketID)>;

    explicit SupportRequests(QObject *parent = nullptr);

    std::optional<QString> pendingTicketID() const { return m_pendingTicketID; }
    QString pendingTicketIDText() const { return m_pendingTicketID.value_or(QString()); }
    void setPendingTicketID(std::optional<QString> ticketID);
    bool isRequested() const { return m_isRequested; }
    void setIsRequested(bool requested);

    // A ticket id that does not read as a UUID changes nothing; without one only the request is
    // raised.
    void request(const std::optional<QString> &ticketID = std::nullopt);
    // Whether support was asked for; asking clears it.
    bool takeRequest();
    // Opens the pending ticket and clears it once opened, unless a newer ticket arrived while the
    // opener ran. The caller keeps this object alive while it runs.
    platform::Task<void> openPendingTicket(TicketOpener opener);

Q_SIGNALS:
    void pendingTicketIDChanged();
    void isRequestedChanged();

private:
    std::optional<QString> m_pendingTicketID;
    bool m_isRequested = false;
};

} // namespace cinderly::models
