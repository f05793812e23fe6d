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

#include <memory>

class QQmlPropertyMap;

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
    // the smoke or the device is gone. Each key is a property of its own that notifies only when
    // its value changes, so a binding re-evaluates only for what it shows and no change makes a
    // script object of the whole page.
    Q_PROPERTY(QObject *page READ pageValues CONSTANT)
    // What a reading changes: the grill, the setpoint and the controls (see DeviceLiveModel.cpp),
    // apart from `page`, in the same form.
    Q_PROPERTY(QObject *reading READ readingValues CONSTANT)
    // { shown, badgeLabel, badgeSymbol, badgeTone, recordingText }, at the tick.
    Q_PROPERTY(QVariant statusRow READ statusRowValue NOTIFY statusRowChanged)
    // The lists views make delegates of, each changed only when it changes, so that a reading
    // makes no delegate again: the menu's items, the grill's state labels, up to two alerts and
    // the note pins of the chart (see DeviceLiveModel.cpp).
    Q_PROPERTY(QVariantList menu READ menu NOTIFY menuChanged)
    Q_PROPERTY(QVariantList stateLabels READ stateLabels NOTIFY stateLabelsChanged)
    Q_PROPERTY(QVariantList alerts READ alerts NOTIFY alertsChanged)
    Q_PROPERTY(QVariantList pins READ pins NOTIFY pinsChanged)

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
    QObject *pageValues() const;
    const QVariantMap &reading() const { return m_reading; }
    QObject *readingValues() const;
    const QVariantList &menu() const { return m_lists[menuList]; }
    const QVariantList &stateLabels() const { return m_lists[stateLabelList]; }
    const QVariantList &alerts() const { return m_lists[alertList]; }
    const QVariantList &pins() const { return m_lists[pinList]; }
    QVariant statusRowValue() const { return m_statusRow; }

Q_SIGNALS:
    void storeChanged();
    void keyChanged();
    void tickChanged();
    // After the page's or the reading's properties took their new values.
    void pageChanged();
    void readingChanged();
    void statusRowChanged();
    void menuChanged();
    void stateLabelsChanged();
    void alertsChanged();
    void pinsChanged();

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
    enum List { menuList, stateLabelList, alertList, pinList, listCount };
    // Moves the page's list under that key to its own property.
    void takeList(QVariantMap &page, const QString &key, List list);

    QVariantMap m_page;
    QVariantMap m_reading;
    std::unique_ptr<QQmlPropertyMap> m_pageValues;
    std::unique_ptr<QQmlPropertyMap> m_readingValues;
    QVariantMap m_statusRow;
    QVariantList m_lists[listCount];
};

} // namespace cinderly
