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

    bool found() const { return m_shown.found; }
    const QString &name() const { return m_shown.name; }
    const QString &kindSymbol() const { return m_shown.kindSymbol; }
    const QString &statusSymbol() const { return m_shown.chip.status.symbol; }
    const QString &detail() const { return m_shown.chip.detail; }
    QString tone() const;
    const QString &accessibleLabel() const { return m_shown.chip.accessibleLabel; }

Q_SIGNALS:
    void storeChanged();
    void inputsChanged();
    void changed();

private:
    // What the chip shows. It is worked out again at every change of any smoke, and most leave it
    // as it was: only a difference is told.
    struct Shown
    {
        bool found = false;
        QString name;
        QString kindSymbol;
        DeviceChipText chip;

        bool operator==(const Shown &) const = default;
    };

    void update();
    Shown read(const FleetStore &store, const Smoke &smoke, const SmokeDevice &device) const;

    QPointer<FleetStore> m_store;
    tessel::Following m_following;
    QString m_smokeID;
    QString m_deviceID;
    bool m_compact = false;
    QString m_cookID;
    Shown m_shown;
};

} // namespace cinderly
