#pragma once

#include "CinderlySetup/BluetoothRadio.h"

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace setuptest {

// A request as a controller reads it off the data characteristic.
struct GrillRequest
{
    qint64 id = 0;
    QString method;
    std::map<QString, QString> params;
};

class FakeGrill;

// How a controller answers one request: the replies it sends, one after the other (none keeps it
// silent), and the length it announces for the first, when that is not the true one.
struct GrillAnswer
{
    QList<QByteArray> replies;
    std::optional<quint32> announcedLength;
};

// A Pit Boss controller in reach: it advertises, accepts a connection, offers the RPC service and
// answers requests as a controller does. Every field is a knob for the ways a real one misbehaves.
class FakeGrill
{
public:
    QUuid id;
    QString name;
    bool connects = true;
    // False: the connection attempt is never answered.
    bool answersConnect = true;
    bool offersRPC = true;
    QList<QUuid> characteristics;
    bool acceptsNotifications = true;
    bool failsWrites = false;
    qsizetype maximumWriteLength = 180;
    // Bytes each read of data returns.
    qsizetype readSize = 512;
    // What "PB.GetTime" reports.
    double clock = 1005;
    // The grill's password; a nonce write must carry it, encoded for the grill's clock.
    std::optional<QString> password;
    // Overrides the standard answer; return std::nullopt for it.
    std::function<std::optional<GrillAnswer>(const GrillRequest &request)> answer;
    // What the grill reports through its own Wi-Fi once a nonce write is stored.
    std::function<void(const QString &key, const QString &value)> reportsVirtualData;

    // Requests received, in order, and the raw writes to tx_ctl and data.
    QList<GrillRequest> requests;
    QList<std::pair<QUuid, QByteArray>> writes;
    std::map<QString, QString> virtualData;

    QStringList methods() const;
    GrillAnswer standardAnswer(const GrillRequest &request);

private:
    friend class FakeGrillRadio;

    qint64 m_requestLength = -1;
    QByteArray m_request;
    QList<QByteArray> m_replies;
    QByteArray m_serving;
};

// A radio with fake grills in reach. Its reports reach the central from the event loop, as the
// real radio's do.
class FakeGrillRadio final : public cinderly::setup::BluetoothRadio
{
public:
    FakeGrillRadio() = default;

    void attach(cinderly::setup::BluetoothRadioDelegate &delegate) { m_delegate = &delegate; }

    // A grill with a recognised name, the whole RPC service and the standard answers.
    FakeGrill &addGrill(const QString &name);
    FakeGrill &grill(const QUuid &id) { return *m_grills.at(id); }

    // Reports the change to the central.
    void setState(cinderly::setup::BluetoothAvailability state);
    // Heard only while scanning.
    void advertise(const cinderly::setup::Advertisement &advertisement);
    void advertise(const FakeGrill &grill, int rssi, std::optional<bool> connectable = std::nullopt);
    // The grill drops the connection.
    void dropConnection(const QUuid &peripheral);
    // A reply the grill sends on its own time, for a request it kept silent on.
    void sendReply(FakeGrill &grill, const QByteArray &reply);

    bool isScanning() const { return m_scanning; }
    int scanStarts() const { return m_scanStarts; }
    const QList<QUuid> &cancelled() const { return m_cancelled; }
    // Reports queued and not yet delivered.
    int pendingReports() const { return m_pending; }

    cinderly::setup::BluetoothAvailability state() const override { return m_state; }
    void startScan() override;
    void stopScan() override { m_scanning = false; }
    void connectPeripheral(const QUuid &peripheral) override;
    void cancelConnection(const QUuid &peripheral) override;
    void discoverServices(const QUuid &peripheral, const QUuid &service) override;
    void discoverCharacteristics(const QUuid &peripheral, const QUuid &service, const QList<QUuid> &characteristics) override;
    void setNotify(const QUuid &peripheral, const QUuid &characteristic, bool enabled) override;
    void read(const QUuid &peripheral, const QUuid &characteristic) override;
    void write(const QUuid &peripheral, const QUuid &characteristic, const QByteArray &value) override;
    qsizetype maximumWriteLength(const QUuid &peripheral) const override;

private:
    void report(std::function<void(cinderly::setup::BluetoothRadioDelegate &delegate)> call);
    void received(FakeGrill &grill, const QByteArray &frame);
    void sendNextReply(FakeGrill &grill, std::optional<quint32> announced = std::nullopt);

    cinderly::setup::BluetoothRadioDelegate *m_delegate = nullptr;
    QObject m_context;
    cinderly::setup::BluetoothAvailability m_state = cinderly::setup::BluetoothAvailability::poweredOn;
    bool m_scanning = false;
    int m_scanStarts = 0;
    int m_pending = 0;
    std::map<QUuid, std::unique_ptr<FakeGrill>> m_grills;
    QUuid m_connected;
    QList<QUuid> m_cancelled;
};

} // namespace setuptest
