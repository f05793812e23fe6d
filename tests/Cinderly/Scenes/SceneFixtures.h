#pragma once

// A fleet store over a service that answers nothing, filled by the test with smokers, cooks,
// alerts and smokes, for the rules of the tray and the menus.

#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/IdleFleetService.h"

#include "Platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace scenestest {

// Hours after 2025-03-01 00:00 UTC.
inline cinderly::Date at(double hours)
{
    return cinderly::Date(std::chrono::milliseconds(1'740'787'200'000 + std::int64_t(hours * 3'600'000)));
}

cinderly::Smoker smoker(const QString &id, const QString &name);
cinderly::Cook cook(const QString &id, const QString &smokerID, cinderly::CookState state, double startHour = 10);
// A reading at the hour with the grill and probe values (none for an absent value).
cinderly::Reading reading(double hour, std::optional<double> grill, QList<std::optional<double>> probes = {});
cinderly::ActiveAlert alert(const QString &id, const QString &smokerID, cinderly::AlertLevel level, double firedHour,
                            const QString &title);
// A running smoke (as the service lists it) that started at the hour, with one recording grill per
// cook: position i for the i-th cook.
cinderly::Smoke runningSmoke(const QString &id, double startHour, const QList<QString> &cookIDs,
                             cinderly::SmokeStatus status = cinderly::SmokeStatus::active);
cinderly::SmokeDevice grillDevice(const QString &id, std::int64_t position, const QString &cookID,
                                  const QString &smokerID);

class SceneStoreTest : public ::testing::Test
{
protected:
    SceneStoreTest();

    void load(QList<cinderly::Smoker> smokers, QList<cinderly::Cook> cooks, QList<cinderly::ActiveAlert> alerts = {});
    void setSmokes(QList<cinderly::Smoke> smokes);

    cinderly::Date wallNow = at(12);
    cinderly::IdleFleetService service;
    std::shared_ptr<platform::UserDefaults> defaults = std::make_shared<platform::UserDefaults>();
    cinderly::FleetStore store;
};

} // namespace scenestest
