#pragma once

#include "Cinderly/Domain/AccountState.h"
#include "Cinderly/Domain/ActiveAlert.h"
#include "Cinderly/Domain/CommandStatus.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/Domain/VendorAccount.h"

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>
#include <variant>

namespace cinderly {

struct PendingNotesReport;

// What the live service needs of the fleet store that every view reads: the service publishes into
// it and never keeps it alive (it holds the store through a QPointer). The fleet store implements
// it; tests put a recording double behind it.
class FleetStoreInterface : public QObject
{
public:
    // Whether the service can be reached, as the live service last reported it.
    struct ClientConnection
    {
        // A load failed at that time.
        struct Offline { Date since; bool operator==(const Offline &) const = default; };
        struct Unreachable { std::int64_t retryIn = 0; bool operator==(const Unreachable &) const = default; };
        struct Online { bool operator==(const Online &) const = default; };
        // Live updates are being re-established.
        struct Reconnecting { bool operator==(const Reconnecting &) const = default; };

        std::variant<Offline, Unreachable, Online, Reconnecting> value = Online{};

        static ClientConnection offline(Date since) { return {Offline{since}}; }
        static ClientConnection online() { return {Online{}}; }
        static ClientConnection reconnecting() { return {Reconnecting{}}; }
        bool isOffline() const { return std::holds_alternative<Offline>(value); }

        bool operator==(const ClientConnection &) const = default;
    };

    // A short message on screen, replacing the one shown.
    struct Toast
    {
        QString id;
        QString text;
        QString symbol;

        bool operator==(const Toast &) const = default;
    };

    using QObject::QObject;
    ~FleetStoreInterface() override = default;

    // The whole fleet in one step; marks the store loaded and clears its load problem. An absent
    // account clears the account side of the synced settings.
    virtual void applyLoaded(QList<Smoker> smokers, QList<Cook> cooks, QList<ActiveAlert> alerts,
                             QList<VendorAccount> vendorAccounts, std::optional<AccountState> account) = 0;
    virtual void apply(const Cook &cook) = 0;
    virtual void apply(const CommandStatus &command) = 0;

    virtual ClientConnection connection() const = 0;
    // Notifies only on a change.
    virtual void setConnection(ClientConnection connection) = 0;
    virtual void setNow(Date now) = 0;
    virtual void setLoadProblem(std::optional<QString> problem) = 0;
    virtual void setHasLoaded(bool loaded) = 0;

    // Adds the alert unless one with its id is shown.
    virtual void receive(const ActiveAlert &alert) = 0;
    // Time-sensitive first, then newest first.
    virtual QList<ActiveAlert> alerts(const QString &smokerID) const = 0;
    virtual void removeAlert(const QString &id) = 0;

    virtual void report(const PendingNotesReport &pendingNotes) = 0;
    virtual void show(const Toast &toast) = 0;
    virtual std::int64_t unsentMarkCount() const = 0;
    virtual void setUnsentMarkCount(std::int64_t count) = 0;

    virtual void upsertSmoker(const Smoker &smoker) = 0;
    virtual void removeSmoker(const QString &id) = 0;
    virtual void upsertVendorAccount(const VendorAccount &account) = 0;
    virtual void removeVendorAccount(const QString &id) = 0;
    // Notifies only when the list differs.
    virtual void setVendorAccounts(QList<VendorAccount> accounts) = 0;
    virtual std::int64_t newGrillsOnAccount() const = 0;
    virtual void setNewGrillsOnAccount(std::int64_t count) = 0;
    virtual std::optional<QString> newGrillsAccountID() const = 0;
    virtual void setNewGrillsAccountID(std::optional<QString> id) = 0;
};

} // namespace cinderly
