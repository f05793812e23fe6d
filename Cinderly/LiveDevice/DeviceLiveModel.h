#pragma once

// What the page of one device on a smoke shows, looked up by id in the fleet store at each change
// of what it reads: the header, the live status row, the content of the device's state, the
// controls, the menu and the titles of its confirmations. The page keeps no copy of a record, so a
// device that leaves the smoke turns the page empty at once.
//
//     DeviceLiveModel { store: AppModel.store; unit: AppModel.settings.unit; smokeID: ...; deviceID: ... }

#include "TesselUI/Following.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtCore/qvariantlist.h>
#include <QtCore/qvariantmap.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

class FleetStore;
struct Cook;
struct Smoke;
struct SmokeDevice;
struct Smoker;

class DeviceLiveModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString smokeID READ smokeID WRITE setSmokeID NOTIFY keyChanged)
    Q_PROPERTY(QString deviceID READ deviceID WRITE setDeviceID NOTIFY keyChanged)
    // "F" or "C".
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY keyChanged)
    // The instant of the status row's redraw, milliseconds since 1970; the page's timer moves it.
    Q_PROPERTY(double tick READ tick WRITE setTick NOTIFY tickChanged)
    // Everything but the status row (see DeviceLiveModel.cpp for its keys); `found` is false when
    // the smoke or the device is gone.
    Q_PROPERTY(QVariant page READ pageValue NOTIFY pageChanged)
    // { shown, badgeLabel, badgeSymbol, badgeTone, recordingText }, at the tick.
    Q_PROPERTY(QVariant statusRow READ statusRowValue NOTIFY statusRowChanged)

public:
    explicit DeviceLiveModel(QObject *parent = nullptr);
    ~DeviceLiveModel() override;

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    const QString &smokeID() const { return m_smokeID; }
    void setSmokeID(const QString &id);
    const QString &deviceID() const { return m_deviceID; }
    void setDeviceID(const QString &id);
    const QString &unit() const { return m_unit; }
    void setUnit(const QString &unit);
    double tick() const { return m_tick; }
    void setTick(double tick);
    const QVariantMap &page() const { return m_page; }
    const QVariantMap &statusRow() const { return m_statusRow; }
    QVariant pageValue() const { return m_page; }
    QVariant statusRowValue() const { return m_statusRow; }

Q_SIGNALS:
    void storeChanged();
    void keyChanged();
    void tickChanged();
    void pageChanged();
    void statusRowChanged();

private:
    struct Records;
    Records lookUp() const;
    void refresh();
    void refreshStatusRow();
    QVariantMap livePage(const Records &records) const;
    QVariantList menu(const Records &records) const;

    QPointer<FleetStore> m_store;
    tessel::Following m_following;
    QString m_smokeID;
    QString m_deviceID;
    QString m_unit = QStringLiteral("F");
    double m_tick = 0;
    QVariantMap m_page;
    QVariantMap m_statusRow;
};

} // namespace cinderly
