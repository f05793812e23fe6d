#pragma once

// A fleet store over an idle service, with its clock stopped at `now` and its defaults in memory:
// the base of the gallery's fixture stores, which fill it with records of their own.

#include "Cinderly/Domain/Date.h"

#include <QtCore/qobject.h>

#include <memory>

namespace cinderly {

class FleetStore;
class IdleFleetService;
class LiveService;

class IdleFleetFixture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cinderly::FleetStore *store READ store CONSTANT)

public:
    ~IdleFleetFixture() override;

    FleetStore *store() const { return m_store.get(); }
    // What the store's service answers as its live service; it must outlive the fixture.
    void setLiveService(LiveService *service);

protected:
    IdleFleetFixture(Date now, QObject *parent);

private:
    std::unique_ptr<IdleFleetService> m_service;
    std::unique_ptr<FleetStore> m_store;
};

} // namespace cinderly
