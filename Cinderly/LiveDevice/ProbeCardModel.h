#pragma once

#include "Cinderly/Fleet/StoreListModel.h"

namespace cinderly {

struct Cook;
struct Smoker;

// The cards of the probe grid: one per food probe channel of the smoker's model, in the model's
// order, showing the cook's probe of that index. A live reading changes only the roles it
// touches.
//
//     ProbeCardModel { store: AppModel.store; smokerID: ...; cookID: ...; unit: "F"; deviceName: ... }
//
// Roles:
//   index            the probe index
//   label            the food's name on the probe, else the channel's label
//   connected        the latest reading has a temperature for it
//   valueText        "165°" in `unit`
//   value            the temperature's key for the numeric transition, 0 without one
//   chipText         "Set Target", "Target 203°", or empty for no chip
//   monitoring       the cook is followed: the card and its chip take clicks
//   dimmed           stale, offline or stopped
//   statusText       the last line: "About 14:35", "Stalled 25 min", "At target", ...
//   atTarget         the line is green
//   accessibleName   what assistive technologies read
//   accessibleHint   "Sets this probe's target." while followed
class ProbeCardModel : public cinderly::StoreListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString smokerID READ smokerID WRITE setSmokerID NOTIFY keysChanged)
    Q_PROPERTY(QString cookID READ cookID WRITE setCookID NOTIFY keysChanged)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY textsChanged)
    Q_PROPERTY(QString deviceName READ deviceName WRITE setDeviceName NOTIFY textsChanged)

public:
    explicit ProbeCardModel(QObject *parent = nullptr);

    const QString &smokerID() const { return m_smokerID; }
    void setSmokerID(const QString &id);
    const QString &cookID() const { return m_cookID; }
    void setCookID(const QString &id);
    const QString &unit() const { return m_unit; }
    void setUnit(const QString &unit);
    const QString &deviceName() const { return m_deviceName; }
    void setDeviceName(const QString &name);

Q_SIGNALS:
    void keysChanged();
    void textsChanged();

protected:
    void follow(FleetStore &store, QObject *context) override;
    QStringList currentKeys() const override;
    QVariantList rowValues(const QString &key) const override;

private:
    const Cook *cook() const;

    QString m_smokerID;
    QString m_cookID;
    QString m_unit = QStringLiteral("F");
    QString m_deviceName;
    bool m_cookChanged = false;
};

} // namespace cinderly
