#pragma once

#include "Cinderly/Fleet/StoreListModel.h"

namespace cinderly {

// The alerts that fire: all of them in their order of arrival, or with `smokerID` set the alerts
// of that smoker, time-sensitive first and then the latest fired.
//
// Roles: the properties of the `alert` value type (id, kind, smokerID, cookID, title, body, level,
// isTimeSensitive, firedAt, symbol), then `alert`, the whole value.
class AlertListModel : public StoreListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString smokerID READ smokerID WRITE setSmokerID NOTIFY smokerIDChanged)

public:
    explicit AlertListModel(QObject *parent = nullptr);

    const QString &smokerID() const { return m_smokerID; }
    void setSmokerID(const QString &smokerID);

Q_SIGNALS:
    void smokerIDChanged();

protected:
    void follow(FleetStore &store, QObject *context) override;
    QStringList currentKeys() const override;
    QVariantList rowValues(const QString &key) const override;

private:
    QString m_smokerID;
};

// The linked Pit Boss accounts in the store's order.
//
// Roles: the properties of the `vendorAccount` value type (id, emailHint, health,
// needsNewPassword, statusWord, statusSymbol, statusDetail, passwordStatusWord, lastSyncAt,
// grillCount), then `account`, the whole value.
class VendorAccountListModel : public StoreListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit VendorAccountListModel(QObject *parent = nullptr);

protected:
    void follow(FleetStore &store, QObject *context) override;
    QStringList currentKeys() const override;
    QVariantList rowValues(const QString &key) const override;
};

} // namespace cinderly
