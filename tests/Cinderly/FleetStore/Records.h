/*
 * Builds domain records for the store tests from the few values a test cares about, leaving other
 * fields at their defaults. A record has no effect until the test hands it to a store.
 */
#pragma once

#include "Cinderly/Domain/ActiveAlert.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Smoke.h"
#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/Domain/VendorAccount.h"

#include <chrono>

namespace fleettest {

// Hours after 2025-03-01 00:00 UTC, so that a test reads its times as hours of one day.
inline cinderly::Date at(double hours)
{
    // The product is computed as a double before the cast, so fractions of an hour count:
    // `at(11.5)` is 41,400,000 ms after midnight, which is 11:30.
    return cinderly::Date(std::chrono::milliseconds(1'740'787'200'000 + std::int64_t(hours * 3'600'000)));
}

inline cinderly::Smoker smoker(const QString &id, const QString &name = {})
{
    cinderly::Smoker made;
    made.id = id;
    made.name = name.isEmpty() ? id : name;
    return made;
}

// `stoppedAt` stays unset even for a stopped cook; a test that needs the end of the cook sets it
// afterwards.
inline cinderly::Cook cook(const QString &id, const QString &smokerID, cinderly::CookState state, cinderly::Date startedAt)
{
    cinderly::Cook made;
    made.id = id;
    made.smokerID = smokerID;
    made.state = state;
    made.startedAt = startedAt;
    return made;
}

inline cinderly::ActiveAlert alert(const QString &id, const std::optional<QString> &smokerID,
                                   cinderly::AlertLevel level = cinderly::AlertLevel::active,
                                   cinderly::Date firedAt = at(12))
{
    cinderly::ActiveAlert made;
    made.id = id;
    made.smokerID = smokerID;
    made.title = QStringLiteral("Title ") + id;
    made.body = QStringLiteral("Body ") + id;
    made.level = level;
    made.firedAt = firedAt;
    return made;
}

inline cinderly::VendorAccount vendorAccount(const QString &id,
                                             cinderly::VendorAccount::Health health = cinderly::VendorAccount::Health::working)
{
    cinderly::VendorAccount made;
    made.id = id;
    made.health = health;
    return made;
}

} // namespace fleettest
