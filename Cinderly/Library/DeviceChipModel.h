#pragma once

#include "Cinderly/Library/DeviceStatusText.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmlregistration.h>

#include "TesselUI/Following.h"

namespace cinderly {

class FleetStore;

// What the chip of one device of a smoke shows: `DeviceChipModel { store: AppModel.store;
// smokeID: ...; deviceID: ...; compact: ... }`. It follows the store's smoke and the device's
// cook, and names the other smoke a busy smoker records for.
class DeviceChipModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString smokeID READ smokeID WRITE setSmokeID NOTIFY inputsChanged)
    Q_PROPERTY(QString deviceID READ deviceID WRITE setDeviceID NOTIFY inputsChanged)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY inputsChanged)

    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    // "flame" for a smoker, else "sensor".
    Q_PROPERTY(QString kindSymbol READ kindSymbol NOTIFY changed)
    Q_PROPERTY(QString statusSymbol READ statusSymbol NOTIFY changed)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    // "live", "stale", "info", "neutral", "quiet" or "alarm".
    Q_PROPERTY(QString tone READ tone NOTIFY changed)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY changed)

public:
    explicit DeviceChipModel(QObject *parent = nullptr);
    ~DeviceChipModel() override;

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    const QString &smokeID() const { return m_smokeID; }
    void setSmokeID(const QString &smokeID);
    const QString &deviceID() const { return m_deviceID; }
    void setDeviceID(const QString &deviceID);
    bool compact() const { return m_compact; }
    void setCompact(bool compact);

    bool found() const { return m_found; }
    const QString &name() const { return m_name; }
    const QString &kindSymbol() const { return m_kindSymbol; }
    const QString &statusSymbol() const { return m_chip.status.symbol; }
    const QString &detail() const { return m_chip.detail; }
    QString tone() const;
    const QString &accessibleLabel() const { return m_chip.accessibleLabel; }

Q_SIGNALS:
    void storeChanged();
    void inputsChanged();
    void changed();

private:
    void update();

    QPointer<FleetStore> m_store;
    tessel::Following m_following;
    QString m_smokeID;
    QString m_deviceID;
    bool m_compact = false;
    QString m_cookID;

    bool m_found = false;
    QString m_name;
    QString m_kindSymbol;
    DeviceChipText m_chip;
};

} // namespace cinderly
