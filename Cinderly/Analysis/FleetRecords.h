#pragma once

// What the analysis reads of the application's state: the fleet store's cooks and smokes by id and
// its current time. Views build one from the store (`{&store.cooks(), &store.smokes(), store.now()}`)
// for the length of one call; tests build one from their own tables.

#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/Smoke.h"

#include <QtCore/qhash.h>
#include <QtCore/qstring.h>

namespace cinderly {

struct FleetRecords
{
    const QHash<QString, Cook> *cooks = nullptr;
    const QHash<QString, Smoke> *smokes = nullptr;
    Date now;

    // The cook the device records; null when it has none or the store does not hold it. Valid
    // while the tables are unchanged.
    const Cook *cook(const SmokeDevice &device) const;
    const Smoke *smoke(const QString &id) const;
};

} // namespace cinderly
