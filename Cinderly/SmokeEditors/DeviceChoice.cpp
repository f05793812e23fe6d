/*
 * Manages the draft list of devices for a smoke, each with a smoker or none. The free functions
 * hold the rules, such as which options exist and which smoker comes next, and work only on the
 * lists they are given. The model keeps the drafts, takes the smokers from the store and hands
 * both to these rules for its rows. Nothing derived is stored: a change only emits changed(), and
 * the next read computes afresh.
 */
#include "Cinderly/SmokeEditors/DeviceChoice.h"

#include "Cinderly/FleetStore/FleetStore.h"

#include <QtCore/quuid.h>

#include <algorithm>

namespace cinderly {

namespace DeviceChoice {

// "None" comes first with an empty value, which choose() turns back into no smoker.
QVariantList smokerOptions(const QList<Smoker> &smokers)
{
    QVariantList options{QVariantMap{{QStringLiteral("value"), QString()}, {QStringLiteral("title"), QStringLiteral("None")}}};
    for (const Smoker &smoker : smokers)
        options.append(QVariantMap{{QStringLiteral("value"), smoker.id}, {QStringLiteral("title"), smoker.name}});
    return options;
}

// An id that matches none of the smokers also reads "None".
QString valueText(const QList<Smoker> &smokers, const std::optional<QString> &smokerID)
{
    if (smokerID) {
        for (const Smoker &smoker : smokers) {
            if (smoker.id == *smokerID)
                return smoker.name;
        }
    }
    return QStringLiteral("None");
}

// A draft that still holds a smoker id keeps its choice even when the list of smokers is empty, so
// it can be set back to "None".
bool offersChoice(const QList<Smoker> &smokers, const std::optional<QString> &smokerID)
{
    // The options are "None" and the smokers: one option means "None" alone.
    return !smokers.isEmpty() || smokerID.has_value();
}

// Caps the list at four: three drafts still allow another, four do not. Below the cap, the first
// smoker in list order that no draft uses is taken.
std::optional<Smoker> nextFreeSmoker(const QList<DeviceDraft> &devices, const QList<Smoker> &smokers)
{
    if (devices.size() > 3)
        return std::nullopt;
    for (const Smoker &smoker : smokers) {
        const bool used = std::any_of(devices.begin(), devices.end(),
                                      [&](const DeviceDraft &device) { return device.smokerID == smoker.id; });
        if (!used)
            return smoker;
    }
    return std::nullopt;
}

QString footerText(const QList<DeviceDraft> &devices)
{
    const bool records = std::any_of(devices.begin(), devices.end(), [](const DeviceDraft &device) { return device.smokerID.has_value(); });
    return records ? QStringLiteral("Recording starts with the smoke and continues until you finish it or its recording limit is reached.")
                   : QStringLiteral("Plan, take notes, and add photos without a smoker.");
}

} // namespace DeviceChoice

DeviceDraftListModel::DeviceDraftListModel(QObject *parent) : QObject(parent) {}

// Setting an equal list emits nothing, so handing the model's own drafts back to it does not start
// another round of updates.
void DeviceDraftListModel::setDevices(QList<DeviceDraft> devices)
{
    if (devices == m_devices)
        return;
    m_devices = std::move(devices);
    Q_EMIT changed();
}

void DeviceDraftListModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    // Drops every connection from the old store to this model; otherwise its smokers would keep
    // triggering changed().
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    // Names and options are read from the store's smokers, so a change there counts as a change of
    // the rows.
    if (m_store)
        connect(m_store, &FleetStore::smokersChanged, this, &DeviceDraftListModel::changed);
    Q_EMIT changed();
}

QList<Smoker> DeviceDraftListModel::smokers() const
{
    return m_store ? m_store->smokers() : QList<Smoker>();
}

QVariantList DeviceDraftListModel::rows() const
{
    const QList<Smoker> all = smokers();
    QVariantList rows;
    for (const DeviceDraft &device : m_devices)
        rows.append(QVariantMap{{QStringLiteral("id"), device.id.toString(QUuid::WithoutBraces)},
                                {QStringLiteral("smokerID"), device.smokerID.value_or(QString())},
                                {QStringLiteral("value"), DeviceChoice::valueText(all, device.smokerID)},
                                {QStringLiteral("interactive"), DeviceChoice::offersChoice(all, device.smokerID)}});
    return rows;
}

QVariantList DeviceDraftListModel::options() const
{
    return DeviceChoice::smokerOptions(smokers());
}

// Asks the same rule that add() uses, so the two agree on whether a smoker is left.
bool DeviceDraftListModel::canAdd() const
{
    return DeviceChoice::nextFreeSmoker(m_devices, smokers()).has_value();
}

void DeviceDraftListModel::choose(int row, const QString &smokerID)
{
    if (row < 0 || row >= m_devices.size())
        return;
    m_devices[row].smokerID = smokerID.isEmpty() ? std::nullopt : std::optional<QString>(smokerID);
    Q_EMIT changed();
}

// Each new draft gets a fresh id, separate from the smoker's. With no free smoker or four drafts,
// nothing is added or signalled.
void DeviceDraftListModel::add()
{
    if (const std::optional<Smoker> smoker = DeviceChoice::nextFreeSmoker(m_devices, smokers())) {
        m_devices.append(DeviceDraft{QUuid::createUuid(), smoker->id});
        Q_EMIT changed();
    }
}

// A row outside the list is ignored without a signal.
void DeviceDraftListModel::remove(int row)
{
    if (row < 0 || row >= m_devices.size())
        return;
    m_devices.removeAt(row);
    Q_EMIT changed();
}

} // namespace cinderly

#include "moc_DeviceChoice.cpp"
