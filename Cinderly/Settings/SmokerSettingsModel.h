#pragma once

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/Smoker.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariantlist.h>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <functional>
#include <optional>

namespace platform {
template<class T>
class Task;
}

namespace cinderly {

class FleetStore;

// One smoker's settings page over the fleet store: what the page shows of the smoker, the name
// check, and the rename, grill password, display unit and removal, each through the live service
// or the store. A result line (`message`) tells how the last rename, password check or removal
// went; the password typed is never kept here nor written to any log.
class SmokerSettingsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString smokerID READ smokerID WRITE setSmokerID NOTIFY storeChanged)
    // "F" or "C": the unit of the setpoint range.
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY smokerChanged)
    Q_PROPERTY(bool found READ found NOTIFY smokerChanged)
    Q_PROPERTY(QString name READ name NOTIFY smokerChanged)
    Q_PROPERTY(bool isSimulated READ isSimulated NOTIFY smokerChanged)
    Q_PROPERTY(bool isOwner READ isOwner NOTIFY smokerChanged)
    Q_PROPERTY(bool canChangeUnit READ canChangeUnit NOTIFY smokerChanged)
    // "Saved", "Not set", "Not accepted" or "Unknown".
    Q_PROPERTY(QString passwordState READ passwordState NOTIFY smokerChanged)
    // Each { label, value, monospaced }.
    Q_PROPERTY(QVariantList details READ details NOTIFY smokerChanged)
    // The smoke this smoker records for: { id, title }, or undefined.
    Q_PROPERTY(QVariant recordingSmoke READ recordingSmoke NOTIFY smokerChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    explicit SmokerSettingsModel(QObject *parent = nullptr);
    ~SmokerSettingsModel() override;

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    const QString &smokerID() const { return m_smokerID; }
    void setSmokerID(const QString &id);
    QString unit() const;
    void setUnit(const QString &unit);

    bool found() const { return m_smoker.has_value(); }
    QString name() const { return m_smoker ? m_smoker->name : QString(); }
    bool isSimulated() const;
    bool isOwner() const { return m_smoker && m_smoker->isOwner; }
    bool canChangeUnit() const { return m_smoker && m_smoker->profile.canChangeUnit; }
    QString passwordState() const;
    QVariantList details() const;
    QVariant recordingSmoke() const;
    const QString &message() const { return m_message; }

    // Why `name` cannot be saved, or empty: blank, longer than 50 characters, or another smoker's.
    Q_INVOKABLE QString nameProblem(const QString &name) const;
    static QString nameProblem(const QString &name, const QString &smokerID, const QList<Smoker> &smokers);
    // The sentence of a refused grill password check.
    static QString passwordFailure(const std::exception_ptr &failure, Date now);
    // How long until the next full hour of UTC, in the rate-limit sentence.
    static QString passwordRateLimitMessage(Date now);

    // Sends the trimmed name unless it has a problem. The store follows the renamed smoker.
    Q_INVOKABLE void saveName(const QString &name);
    // Sends the password as typed; `passwordAccepted` tells the page to empty and close its field.
    Q_INVOKABLE void verifyPassword(const QString &password);
    // "F" or "C" on the grill's own screen.
    Q_INVOKABLE void changeGrillUnit(const QString &unit);
    // `removed` on success; a refusal keeps the page with the service's sentence.
    Q_INVOKABLE void remove();

    // The clock of the rate-limit sentence; the system's unless a test sets it.
    std::function<Date()> now;

Q_SIGNALS:
    void storeChanged();
    void smokerChanged();
    void messageChanged();
    void passwordAccepted();
    void removed();

private:
    void reload();
    void setMessage(QString message);
    platform::Task<void> runSaveName(QString name);
    platform::Task<void> runVerify(QString password);
    platform::Task<void> runRemove();

    QPointer<FleetStore> m_store;
    QString m_smokerID;
    TemperatureUnit m_unit = TemperatureUnit::fahrenheit;
    std::optional<Smoker> m_smoker;
    QString m_message;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace cinderly
