#pragma once

#include "Cinderly/Domain/Smoke.h"
#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/LiveService/FleetStoreInterface.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

// What the smoke service needs of the fleet store beyond what the live service publishes: the
// store's smokes, their lookups and the count of notes waiting on this device. The fleet store
// implements it; the smoke service holds it through a QPointer and never keeps it alive.
class SmokeStoreInterface : public FleetStoreInterface
{
public:
    using FleetStoreInterface::FleetStoreInterface;
    using FleetStoreInterface::apply;
    ~SmokeStoreInterface() override;

    // Listed smokes in the service's order. A stored smoke that is loaded keeps its detail and
    // takes the list fields; replacingAll drops every smoke the list leaves out.
    virtual void mergeSmokes(QList<Smoke> smokes, bool replacingAll) = 0;
    // Stores the smoke under its id, replacing whatever was there.
    virtual void apply(const Smoke &smoke) = 0;
    virtual void removeSmoke(const QString &id) = 0;

    // The smoke stored under the id.
    virtual std::optional<Smoke> smoke(const QString &id) const = 0;
    // The first smoke with a device that recorded the cook.
    virtual std::optional<Smoke> smokeForCook(const QString &cookID) const = 0;

    // The user's smokers in the order the live service listed them.
    virtual QList<Smoker> smokers() const = 0;

    // Notes waiting in the journal outbox; the setter notifies only on a change.
    virtual std::int64_t pendingNoteCount() const = 0;
    virtual void setPendingNoteCount(std::int64_t count) = 0;
};

} // namespace cinderly
