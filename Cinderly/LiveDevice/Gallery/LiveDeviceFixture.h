#pragma once

// A fleet store of fixture records for the gallery and the benchmarks: one smoke whose devices are
// a smoker with four probes, one with a single probe, one gone offline and one in alarm, each
// recording two hours up to now. `RecordedDeviceFixture` adds a fifth that stopped recording.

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

protected:
    LiveDeviceFixture(bool withRecorded, QObject *parent);
};

// With a smoker whose recording stopped half an hour ago ("recorded"), for the device page's summary,
// and one that did not start ("failed"). The other galleries keep the four devices their pictures show.
class RecordedDeviceFixture : public cinderly::LiveDeviceFixture
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit RecordedDeviceFixture(QObject *parent = nullptr);
};

} // namespace cinderly
