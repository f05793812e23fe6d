/*
 * Gives the editor tests fixed times, simple smokers and a FleetStore running over EditorService.
 * The store's clock reads the fixture's now field on each call, so a test moves time by assigning
 * that field.
 */
#pragma once

#include "EditorService.h"

#include "Cinderly/FleetStore/FleetStore.h"

#include "Platform/UserDefaults.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qtimezone.h>

#include <memory>

namespace editortest {

// A time on 14 March 2026, UTC.
inline cinderly::Date at(int hour, int minute, int second = 0)
{
    // The parts are added to midnight as durations, so at(25, 0) is one o'clock the next day.
    return cinderly::Date(std::chrono::milliseconds(
               QDateTime(QDate(2026, 3, 14), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch()))
        + std::chrono::hours(hour) + std::chrono::minutes(minute) + std::chrono::seconds(second);
}

inline cinderly::Smoker smoker(const QString &id, const QString &name)
{
    cinderly::Smoker made;
    made.id = id;
    made.name = name;
    return made;
}

// A fleet store over the recording service, its clock stopped at `now`.
struct StoreFixture
{
    explicit StoreFixture(cinderly::Date now = at(14, 37, 20)) : now(now)
    {
        store = std::make_unique<cinderly::FleetStore>(
            service, cinderly::FleetStore::Environment{nullptr, [this] { return this->now; },
                                                       std::make_shared<platform::UserDefaults>()});
    }
    // Drops the store while the service and the clock field it was built on still exist.
    ~StoreFixture() { store.reset(); }

    void setSmokers(QList<cinderly::Smoker> smokers) { store->applyLoaded(std::move(smokers), {}, {}, {}, std::nullopt); }

    cinderly::Date now;
    EditorService service;
    std::unique_ptr<cinderly::FleetStore> store;
};

} // namespace editortest
