#pragma once

// A fleet store over a service that answers nothing, filled with smokes and cooks by the test.

#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Smoke.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/IdleFleetService.h"

#include "Platform/Tasks/TestClock.h"
#include "Platform/UserDefaults.h"

#include <chrono>
#include <memory>

namespace librarytest {

using namespace std::chrono_literals;
using cinderly::Date;

// 2025-06-15 12:00 UTC.
inline const Date fixtureNow{std::chrono::milliseconds(1'749'988'800'000)};

struct SmokeSpec
{
    QString id;
    QString title;
    cinderly::SmokeStatus status = cinderly::SmokeStatus::done;
    // Hours from now.
    int startHours = -48;
    QStringList foods;
    std::optional<std::int64_t> rating;
    // A stopped device recorded a cook "cook-<id>".
    bool recorded = false;
    bool recording = false;
};

cinderly::Smoke makeSmoke(const SmokeSpec &spec);

class StoreFixture
{
public:
    StoreFixture();
    ~StoreFixture();

    void setSmokes(const QList<SmokeSpec> &specs, bool loaded = true);
    void setCook(const cinderly::Cook &cook);

    platform::TestClock clock;
    cinderly::IdleFleetService service;
    std::unique_ptr<cinderly::FleetStore> store;
};

} // namespace librarytest
