#pragma once

// Choosing the smokers a smoke records on: the "Smoker" row of one device with its chooser, and
// the devices section of a new smoke, which adds rows (up to four, each on a smoker no other row
// uses), removes them and says whether the smoke will record.

#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/Domain/SmokeDraft.h"

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cinderly {

class FleetStore;

namespace DeviceChoice {

// "None", then each smoker by name, as {value, title}; the value of "None" is empty.
QVariantList smokerOptions(const QList<Smoker> &smokers);
// The chosen smoker's name, else "None".
QString valueText(const QList<Smoker> &smokers, const std::optional<QString> &smokerID);
// A row offers its chooser unless its one option is already chosen.
bool offersChoice(const QList<Smoker> &smokers, const std::optional<QString> &smokerID);
// The first smoker in store order that no row uses; none from the fourth row on.
std::optional<Smoker> nextFreeSmoker(const QList<DeviceDraft> &devices, const QList<Smoker> &smokers);
QString footerText(const QList<DeviceDraft> &devices);

} // namespace DeviceChoice

class DeviceDraftListModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The new-smoke editor makes its device list.")
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(bool offersAddSmoker READ offersAddSmoker NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)

public:
    explicit DeviceDraftListModel(QObject *parent = nullptr);

    const QList<DeviceDraft> &devices() const { return m_devices; }
    void setDevices(QList<DeviceDraft> devices);
    void setStore(FleetStore *store);

    QVariantList rows() const;
    QVariantList options() const;
    bool canAdd() const;
    bool offersAddSmoker() const { return smokers().isEmpty(); }
    QString footer() const { return DeviceChoice::footerText(m_devices); }

    // An empty id chooses "None".
    Q_INVOKABLE void choose(int row, const QString &smokerID);
    Q_INVOKABLE void add();
    Q_INVOKABLE void remove(int row);

Q_SIGNALS:
    void changed();

private:
    QList<Smoker> smokers() const;

    QList<DeviceDraft> m_devices;
    QPointer<FleetStore> m_store;
};

} // namespace cinderly
