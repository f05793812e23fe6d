#pragma once

#include "Cinderly/Fleet/StoreListModel.h"

namespace cinderly {

struct Cook;

// The food probes of one cook, by index (the probe grid): `ProbeListModel { store: AppModel.store;
// cookID: card.cookID; unit: AppModel.settings.unit }`. A live reading changes the value roles of
// the probes whose values it changed.
//
// Roles: the properties of the `probe` value type (index, label, value, connected, target,
// foodItemID, foodType, stalled, stallSince, stallTemperature), then `valueText` and `targetText`
// ("165°" in `unit`, "—" without a value) and `probe`, the whole value.
class ProbeListModel : public StoreListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString cookID READ cookID WRITE setCookID NOTIFY cookIDChanged)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY unitChanged)

public:
    explicit ProbeListModel(QObject *parent = nullptr);

    const QString &cookID() const { return m_cookID; }
    void setCookID(const QString &cookID);
    const QString &unit() const { return m_unit; }
    void setUnit(const QString &unit);

Q_SIGNALS:
    void cookIDChanged();
    void unitChanged();

protected:
    void follow(FleetStore &store, QObject *context) override;
    QStringList currentKeys() const override;
    QVariantList rowValues(const QString &key) const override;

private:
    const Cook *cook() const;
    int probeCount() const;

    QString m_cookID;
    QString m_unit = QStringLiteral("F");
    bool m_cookChanged = false;
};

} // namespace cinderly
