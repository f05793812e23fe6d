#pragma once

// A fleet store of fixture records for the gallery and the benchmarks: one smoke whose devices are
// a smoker with four probes, one with a single probe, one gone offline and one in alarm, each
// recording two hours up to now.

#include "Cinderly/FleetStore/IdleFleetFixture.h"

#include <QtQml/qqmlregistration.h>

namespace cinderly {

class LiveDeviceFixture : public cinderly::IdleFleetFixture
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString smokeID READ smokeID CONSTANT)

public:
    explicit LiveDeviceFixture(QObject *parent = nullptr);
    ~LiveDeviceFixture() override;

    static QString smokeID();
};

} // namespace cinderly
