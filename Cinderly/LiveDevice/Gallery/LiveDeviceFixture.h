#pragma once

// A fleet store of fixture records for the gallery and the benchmarks: one smoke whose devices are
// a smoker with four probes, one with a single probe, one gone offline and one in alarm, each
// recording two hours up to now.

#include <QtCore/qobject.h>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace cinderly {

class FleetStore;
class IdleFleetService;

class LiveDeviceFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store CONSTANT)
    Q_PROPERTY(QString smokeID READ smokeID CONSTANT)

public:
    explicit LiveDeviceFixture(QObject *parent = nullptr);
    ~LiveDeviceFixture() override;

    FleetStore *store() const { return m_store.get(); }
    static QString smokeID();

private:
    std::unique_ptr<IdleFleetService> m_service;
    std::unique_ptr<FleetStore> m_store;
};

} // namespace cinderly
