/*
 * Stands in for the fleet store in the smoke service's tests. What the service hands over is kept
 * by ID, so later reads answer from it, and the calls that tests check are also logged in order in
 * public members. Parts of the interface that the tests don't need accept their input and drop it,
 * and their getters return empty values.
 */
#pragma once

#include "Cinderly/SmokeService/SmokeStoreInterface.h"

#include <QtCore/qhash.h>

#include <vector>

namespace smoketest {

// A fleet store that keeps the smokes the smoke service hands it, by id, and records every call.
class RecordingSmokeStore final : public cinderly::SmokeStoreInterface
{
public:
    // One mergeSmokes call as it was made, so a test can tell a full replacement from a partial
    // merge.
    struct Merge
    {
        QList<cinderly::Smoke> smokes;
        bool replacingAll = false;
    };

    // Smokes.
    void mergeSmokes(QList<cinderly::Smoke> list, bool replacingAll) override
    {
        // A full list drops smokes that aren't in it; a partial one only adds or overwrites.
        if (replacingAll)
            smokes.clear();
        for (const cinderly::Smoke &smoke : list)
            smokes.insert(smoke.id, smoke);
        // The list is moved away last, after the loop above has copied its smokes.
        merges.push_back(Merge{std::move(list), replacingAll});
    }
    void apply(const cinderly::Smoke &smoke) override
    {
        smokes.insert(smoke.id, smoke);
        applied.push_back(smoke);
    }
    // The ID is recorded even if no such smoke was held.
    void removeSmoke(const QString &id) override
    {
        smokes.remove(id);
        removed.append(id);
    }
    std::optional<cinderly::Smoke> smoke(const QString &id) const override
    {
        const auto found = smokes.constFind(id);
        return found != smokes.cend() ? std::optional<cinderly::Smoke>(*found) : std::nullopt;
    }
    std::optional<cinderly::Smoke> smokeForCook(const QString &cookID) const override
    {
        // Searches every device of every smoke. QHash has no fixed order, so if two smokes shared
        // a cook, either could be returned.
        for (const cinderly::Smoke &smoke : smokes) {
            for (const cinderly::SmokeDevice &device : smoke.devices) {
                if (device.cookID == cookID)
                    return smoke;
            }
        }
        return std::nullopt;
    }
    QList<cinderly::Smoker> smokers() const override { return smokerList; }
    std::int64_t pendingNoteCount() const override { return m_pendingNotes; }
    void setPendingNoteCount(std::int64_t count) override
    {
        // The getter sees the latest count, while pendingCounts keeps every value set, repeats
        // included.
        m_pendingNotes = count;
        pendingCounts.push_back(count);
    }

    // The rest of the fleet store, as far as the smoke service reaches it.
    void applyLoaded(QList<cinderly::Smoker>, QList<cinderly::Cook> cooks, QList<cinderly::ActiveAlert>,
                     QList<cinderly::VendorAccount>, std::optional<cinderly::AccountState>) override
    {
        // Only the cooks are kept, and they are added to those already held rather than replacing
        // them.
        for (const cinderly::Cook &cook : cooks)
            cookByID.insert(cook.id, cook);
    }
    void apply(const cinderly::Cook &cook) override { cookByID.insert(cook.id, cook); }
    void apply(const cinderly::CommandStatus &) override {}
    ClientConnection connection() const override { return m_connection; }
    void setConnection(ClientConnection connection) override { m_connection = connection; }
    void setNow(cinderly::Date) override {}
    void setLoadProblem(std::optional<QString>) override {}
    void setHasLoaded(bool) override {}
    void receive(const cinderly::ActiveAlert &) override {}
    QList<cinderly::ActiveAlert> alerts(const QString &) const override { return {}; }
    void removeAlert(const QString &) override {}
    void report(const cinderly::PendingNotesReport &pendingNotes) override { reports.push_back(pendingNotes); }
    void show(const Toast &toast) override { toasts.push_back(toast); }
    std::int64_t unsentMarkCount() const override { return m_unsentMarks; }
    void setUnsentMarkCount(std::int64_t count) override { m_unsentMarks = count; }
    void upsertSmoker(const cinderly::Smoker &smoker) override
    {
        // Removing before appending keeps one entry per ID, but moves an updated smoker to the end
        // of the list.
        smokerList.removeIf([&](const cinderly::Smoker &each) { return each.id == smoker.id; });
        smokerList.append(smoker);
    }
    void removeSmoker(const QString &id) override
    {
        smokerList.removeIf([&](const cinderly::Smoker &each) { return each.id == id; });
    }
    void upsertVendorAccount(const cinderly::VendorAccount &) override {}
    void removeVendorAccount(const QString &) override {}
    void setVendorAccounts(QList<cinderly::VendorAccount>) override {}
    // Stays 0 whatever is set, because the setter below discards its value.
    std::int64_t newGrillsOnAccount() const override { return 0; }
    void setNewGrillsOnAccount(std::int64_t) override {}
    std::optional<QString> newGrillsAccountID() const override { return std::nullopt; }
    void setNewGrillsAccountID(std::optional<QString>) override {}

    // Public, so tests can fill or inspect the state directly, as the linking tests do with
    // smokerList. Changes made that way are not recorded as calls.
    QHash<QString, cinderly::Smoke> smokes;
    std::vector<Merge> merges;
    std::vector<cinderly::Smoke> applied;
    QStringList removed;
    std::vector<std::int64_t> pendingCounts;
    QHash<QString, cinderly::Cook> cookByID;
    QList<cinderly::Smoker> smokerList;
    std::vector<Toast> toasts;
    std::vector<cinderly::PendingNotesReport> reports;

private:
    ClientConnection m_connection;
    std::int64_t m_pendingNotes = 0;
    std::int64_t m_unsentMarks = 0;
};

} // namespace smoketest
