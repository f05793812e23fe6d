#pragma once

#include "Cinderly/LiveService/FleetStoreInterface.h"

#include <cstdint>
#include <optional>

namespace benchlive {

// A fleet store that takes everything and keeps nothing, for benchmarks that measure the services
// rather than the store; a benchmark overrides what it wants to keep. `Store` is the store
// interface the service under measurement publishes into.
template<class Store = cinderly::FleetStoreInterface>
class IdleFleetStore : public Store
{
public:
    using ClientConnection = cinderly::FleetStoreInterface::ClientConnection;
    using Toast = cinderly::FleetStoreInterface::Toast;

    void applyLoaded(QList<cinderly::Smoker>, QList<cinderly::Cook>, QList<cinderly::ActiveAlert>,
                     QList<cinderly::VendorAccount>, std::optional<cinderly::AccountState>) override {}
    void apply(const cinderly::Cook &) override {}
    void apply(const cinderly::CommandStatus &) override {}
    ClientConnection connection() const override { return ClientConnection::online(); }
    void setConnection(ClientConnection) override {}
    void setNow(cinderly::Date) override {}
    void setLoadProblem(std::optional<QString>) override {}
    void setHasLoaded(bool) override {}
    void receive(const cinderly::ActiveAlert &) override {}
    QList<cinderly::ActiveAlert> alerts(const QString &) const override { return {}; }
    void removeAlert(const QString &) override {}
    void report(const cinderly::PendingNotesReport &) override {}
    void show(const Toast &) override {}
    std::int64_t unsentMarkCount() const override { return 0; }
    void setUnsentMarkCount(std::int64_t) override {}
    void upsertSmoker(const cinderly::Smoker &) override {}
    void removeSmoker(const QString &) override {}
    void upsertVendorAccount(const cinderly::VendorAccount &) override {}
    void removeVendorAccount(const QString &) override {}
    void setVendorAccounts(QList<cinderly::VendorAccount>) override {}
    std::int64_t newGrillsOnAccount() const override { return 0; }
    void setNewGrillsOnAccount(std::int64_t) override {}
    std::optional<QString> newGrillsAccountID() const override { return std::nullopt; }
    void setNewGrillsAccountID(std::optional<QString>) override {}
};

} // namespace benchlive
