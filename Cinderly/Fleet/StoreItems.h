#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

#include "TesselUI/Following.h"

#include <memory>

namespace cinderly {

class FleetStore;

// One record of the store followed by its id, for a view that shows a single cook, smoke or
// command and changes with it alone: the store's per-entry signals reach it, and no other entry's.
// Each follows `store` as the lists do; another store, or none, reads the record again.
class StoreItem : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)

public:
    ~StoreItem() override;

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);

Q_SIGNALS:
    void storeChanged();

protected:
    explicit StoreItem(QObject *parent);
    virtual void follow(FleetStore &store, QObject *context) = 0;
    // Reads the record again from the store as it is; none without a store.
    virtual void read() = 0;

private:
    QPointer<FleetStore> m_store;
    tessel::Following m_following;
};

// `CookItem { store: AppModel.store; cookID: ... }`: the cook as a `cookSummary` value, its latest
// reading as a `reading` value; undefined while the store has no such cook.
class CookItem : public StoreItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString cookID READ cookID WRITE setCookID NOTIFY cookIDChanged)
    Q_PROPERTY(QVariant cook READ cook NOTIFY cookChanged)
    Q_PROPERTY(QVariant latestReading READ latestReading NOTIFY cookChanged)

public:
    explicit CookItem(QObject *parent = nullptr);

    const QString &cookID() const { return m_cookID; }
    void setCookID(const QString &cookID);
    const QVariant &cook() const { return m_cook; }
    QVariant latestReading() const;

Q_SIGNALS:
    void cookIDChanged();
    void cookChanged();

protected:
    void follow(FleetStore &store, QObject *context) override;
    void read() override;

private:
    QString m_cookID;
    QVariant m_cook;
    bool m_changed = false;
};

// `SmokeItem { store: AppModel.store; smokeID: ... }`: the smoke as a `smoke` value, undefined
// while the store has no such smoke.
class SmokeItem : public StoreItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString smokeID READ smokeID WRITE setSmokeID NOTIFY smokeIDChanged)
    Q_PROPERTY(QVariant smoke READ smoke NOTIFY smokeChanged)

public:
    explicit SmokeItem(QObject *parent = nullptr);

    const QString &smokeID() const { return m_smokeID; }
    void setSmokeID(const QString &smokeID);
    const QVariant &smoke() const { return m_smoke; }

Q_SIGNALS:
    void smokeIDChanged();
    void smokeChanged();

protected:
    void follow(FleetStore &store, QObject *context) override;
    void read() override;

private:
    QString m_smokeID;
    QVariant m_smoke;
    bool m_changed = false;
};

// `CommandStatusItem { store: AppModel.store; smokerID: ...; kind: "setpoint" }`: the status of the
// grill command followed under that smoker, kind ("setpoint", "probeTarget", "light", "powerOff",
// "unit") and probe (`probeIndex`, -1 for none) as a `commandStatus` value; undefined while none
// is followed. `look` is the line's text, symbol and tone in `unit`.
class CommandStatusItem : public StoreItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString smokerID READ smokerID WRITE setSmokerID NOTIFY keyChanged)
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY keyChanged)
    Q_PROPERTY(int probeIndex READ probeIndex WRITE setProbeIndex NOTIFY keyChanged)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY unitChanged)
    Q_PROPERTY(QVariant status READ status NOTIFY statusChanged)
    Q_PROPERTY(QVariant look READ look NOTIFY statusChanged)

public:
    explicit CommandStatusItem(QObject *parent = nullptr);

    const QString &smokerID() const { return m_smokerID; }
    void setSmokerID(const QString &smokerID);
    const QString &kind() const { return m_kind; }
    void setKind(const QString &kind);
    int probeIndex() const { return m_probeIndex; }
    void setProbeIndex(int probeIndex);
    const QString &unit() const { return m_unit; }
    void setUnit(const QString &unit);
    const QVariant &status() const { return m_status; }
    QVariant look() const;

Q_SIGNALS:
    void keyChanged();
    void unitChanged();
    void statusChanged();

protected:
    void follow(FleetStore &store, QObject *context) override;
    void read() override;

private:
    QString key() const;

    QString m_smokerID;
    QString m_kind = QStringLiteral("setpoint");
    int m_probeIndex = -1;
    QString m_unit = QStringLiteral("F");
    QVariant m_status;
};

} // namespace cinderly
