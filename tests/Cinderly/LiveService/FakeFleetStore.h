/*
 * Stands in for the fleet store and records what the live service publishes, so tests can read it
 * back. Fleet loads, single updates and connection changes go into public containers that tests
 * read directly, while a few values sit behind the interface's getters. Loads replace the shown
 * alerts but only add to the cooks, and the smokers and vendor account lists change through their
 * own calls alone.
 */
#pragma once

#include "Cinderly/LiveService/FleetStoreInterface.h"
#include "Cinderly/LiveService/ServiceError.h"

#include <QtCore/qhash.h>

#include <vector>

namespace livetest {

// A fleet store that keeps what the service publishes and counts the calls.
class FakeFleetStore final : public cinderly::FleetStoreInterface
{
public:
    // The arguments of one applyLoaded call, kept so a test can look at a single load after later
    // updates changed the other members.
    struct Loaded
    {
        QList<cinderly::Smoker> smokers;
        QList<cinderly::Cook> cooks;
        QList<cinderly::ActiveAlert> alerts;
        QList<cinderly::VendorAccount> vendorAccounts;
        std::optional<cinderly::AccountState> account;
    };

    // Cooks are merged by id: one absent from this load stays in cookByID. Alerts are replaced
    // whole, and an earlier load problem is cleared. Smokers, vendor accounts and the account are
    // found only in the loads entry.
    void applyLoaded(QList<cinderly::Smoker> smokers, QList<cinderly::Cook> cooks, QList<cinderly::ActiveAlert> alerts,
                     QList<cinderly::VendorAccount> vendorAccounts, std::optional<cinderly::AccountState> account) override
    {
        loads.push_back(Loaded{smokers, cooks, alerts, vendorAccounts, account});
        for (const cinderly::Cook &cook : cooks)
            cookByID.insert(cook.id, cook);
        shownAlerts = alerts;
        hasLoaded = true;
        loadProblem.reset();
    }
    // Counted apart from loads, so cookApplies tells single updates from cooks that came with the
    // fleet.
    void apply(const cinderly::Cook &cook) override
    {
        cookByID.insert(cook.id, cook);
        ++cookApplies;
    }
    void apply(const cinderly::CommandStatus &command) override { commands.push_back(command); }

    ClientConnection connection() const override { return m_connection; }
    // Only a change is recorded: online set twice in a row adds one entry. The first entry is a
    // difference from the default value.
    void setConnection(ClientConnection connection) override
    {
        if (connection != m_connection)
            connections.push_back(connection);
        m_connection = connection;
    }
    void setNow(cinderly::Date value) override { now = value; }
    void setLoadProblem(std::optional<QString> problem) override { loadProblem = std::move(problem); }
    void setHasLoaded(bool loaded) override { hasLoaded = loaded; }

    // Appends without looking at the id, so an alert received twice shows up twice and a test can
    // notice the repeat.
    void receive(const cinderly::ActiveAlert &alert) override { shownAlerts.append(alert); }
    // Matches by smoker and keeps the order of arrival; an unknown smoker gives an empty list.
    QList<cinderly::ActiveAlert> alerts(const QString &smokerID) const override
    {
        QList<cinderly::ActiveAlert> found;
        for (const cinderly::ActiveAlert &alert : shownAlerts) {
            if (alert.smokerID == smokerID)
                found.append(alert);
        }
        return found;
    }
    // Removes all entries with the id, repeats included; an unknown id changes nothing.
    void removeAlert(const QString &id) override
    {
        shownAlerts.removeIf([&](const cinderly::ActiveAlert &alert) { return alert.id == id; });
    }

    void report(const cinderly::PendingNotesReport &pendingNotes) override { reports.push_back(pendingNotes); }
    void show(const Toast &toast) override { toasts.push_back(toast); }
    std::int64_t unsentMarkCount() const override { return m_unsentMarks; }
    void setUnsentMarkCount(std::int64_t count) override { m_unsentMarks = count; }

    // Removes the old entry and appends the new one, so there is one per id but an update moves it
    // to the end: a, b becomes b, a after updating a.
    void upsertSmoker(const cinderly::Smoker &smoker) override
    {
        smokers.removeIf([&](const cinderly::Smoker &each) { return each.id == smoker.id; });
        smokers.append(smoker);
    }
    // The id is noted even when no smoker had it, so removedSmokers records calls, not successful
    // removals.
    void removeSmoker(const QString &id) override
    {
        smokers.removeIf([&](const cinderly::Smoker &each) { return each.id == id; });
        removedSmokers.append(id);
    }
    void upsertVendorAccount(const cinderly::VendorAccount &account) override
    {
        vendorAccounts.removeIf([&](const cinderly::VendorAccount &each) { return each.id == account.id; });
        vendorAccounts.append(account);
    }
    void removeVendorAccount(const QString &id) override
    {
        vendorAccounts.removeIf([&](const cinderly::VendorAccount &each) { return each.id == id; });
    }
    void setVendorAccounts(QList<cinderly::VendorAccount> accounts) override { vendorAccounts = std::move(accounts); }
    std::int64_t newGrillsOnAccount() const override { return m_newGrills; }
    void setNewGrillsOnAccount(std::int64_t count) override { m_newGrills = count; }
    std::optional<QString> newGrillsAccountID() const override { return m_newGrillsAccount; }
    void setNewGrillsAccountID(std::optional<QString> id) override { m_newGrillsAccount = std::move(id); }

    // Oldest first, so back() is the latest load.
    std::vector<Loaded> loads;
    // The newest version of a cook by id, whether it came from a load or a single update.
    QHash<QString, cinderly::Cook> cookByID;
    int cookApplies = 0;
    std::vector<cinderly::CommandStatus> commands;
    std::vector<ClientConnection> connections;
    // Empty until the service sets the time, which tells never set from any real date.
    std::optional<cinderly::Date> now;
    std::optional<QString> loadProblem;
    bool hasLoaded = false;
    QList<cinderly::ActiveAlert> shownAlerts;
    std::vector<cinderly::PendingNotesReport> reports;
    std::vector<Toast> toasts;
    QList<cinderly::Smoker> smokers;
    QStringList removedSmokers;
    QList<cinderly::VendorAccount> vendorAccounts;

private:
    ClientConnection m_connection;
    std::int64_t m_unsentMarks = 0;
    std::int64_t m_newGrills = 0;
    std::optional<QString> m_newGrillsAccount;
};

} // namespace livetest
