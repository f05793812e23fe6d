#pragma once

// What the setpoint, probe-target and auto-stop sheets show and check, read from the fleet store
// whenever it changes. The sheets send through FleetActions; these only choose and word.

#include "TesselUI/Following.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtCore/qvariantlist.h>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cinderly {

class FleetStore;
struct Cook;
struct ProbeChannel;
struct Smoker;

// A sheet's reading of the store: `changed` whenever a smoker, a cook or a command changed.
class LiveSheetModel : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY changed)
    // "F" or "C".
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY changed)

public:
    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    const QString &unit() const { return m_unit; }
    void setUnit(const QString &unit);

Q_SIGNALS:
    void changed();

protected:
    explicit LiveSheetModel(QObject *parent) : QObject(parent) {}
    std::optional<Smoker> smokerWithID(const QString &id) const;
    const Cook *cookWithID(const QString &id) const;

private:
    QPointer<FleetStore> m_store;
    tessel::Following m_following;
    QString m_unit = QStringLiteral("F");
};

// The setpoint sheet of one smoker.
class SetpointSheetModel : public cinderly::LiveSheetModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString smokerID READ smokerID WRITE setSmokerID NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    // "Backyard · set to".
    Q_PROPERTY(QString capText READ capText NOTIFY changed)
    // "Grill is at 220°F".
    Q_PROPERTY(QString grillLine READ grillLine NOTIFY changed)
    // The allowed setpoints, °F, ascending, each { value, text }.
    Q_PROPERTY(QVariantList choices READ choices NOTIFY changed)
    // Where the sheet opens: the allowed setpoint nearest the one the store shows, else 225.
    Q_PROPERTY(double openingValue READ openingValue NOTIFY changed)

public:
    explicit SetpointSheetModel(QObject *parent = nullptr) : LiveSheetModel(parent) {}

    const QString &smokerID() const { return m_smokerID; }
    void setSmokerID(const QString &id);
    bool found() const;
    QString capText() const;
    QString grillLine() const;
    QVariantList choices() const;
    double openingValue() const;

    // The setpoint's name for the model, else its degrees.
    Q_INVOKABLE QString text(double value) const;
    Q_INVOKABLE double stepped(double value, int steps) const;
    // A change of more than 100 °F from the latest reading's setpoint asks first.
    Q_INVOKABLE bool needsConfirmation(double value) const;
    // "Set Backyard to 450°F?"
    Q_INVOKABLE QString confirmationTitle(double value) const;

private:
    std::optional<Smoker> smoker() const;

    QString m_smokerID;
};

// The target sheet of one probe of a recording.
class ProbeTargetSheetModel : public cinderly::LiveSheetModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString smokerID READ smokerID WRITE setSmokerID NOTIFY changed)
    Q_PROPERTY(QString cookID READ cookID WRITE setCookID NOTIFY changed)
    Q_PROPERTY(int probe READ probe WRITE setProbe NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    // "Brisket · probe 1".
    Q_PROPERTY(QString capText READ capText NOTIFY changed)
    // "Now 165°F", or empty.
    Q_PROPERTY(QString nowLine READ nowLine NOTIFY changed)
    // "°F" or "°C".
    Q_PROPERTY(QString unitText READ unitText NOTIFY changed)
    // "USDA minimum 145°F", or empty.
    Q_PROPERTY(QString safetyLine READ safetyLine NOTIFY changed)
    Q_PROPERTY(QString holdLine READ holdLine NOTIFY changed)
    // The food on the probe has a target to clear.
    Q_PROPERTY(bool canClear READ canClear NOTIFY changed)
    // What the sheet opens on, in the display unit.
    Q_PROPERTY(int openingValue READ openingValue NOTIFY changed)
    // The line of a target command for this probe being followed, or undefined.
    Q_PROPERTY(QVariant commandLook READ commandLook NOTIFY changed)

public:
    explicit ProbeTargetSheetModel(QObject *parent = nullptr) : LiveSheetModel(parent) {}

    const QString &smokerID() const { return m_smokerID; }
    void setSmokerID(const QString &id);
    const QString &cookID() const { return m_cookID; }
    void setCookID(const QString &id);
    int probe() const { return m_probe; }
    void setProbe(int probe);
    bool found() const;
    QString capText() const;
    QString nowLine() const;
    QString unitText() const;
    QString safetyLine() const;
    QString holdLine() const;
    bool canClear() const;
    int openingValue() const;
    QVariant commandLook() const;

    Q_INVOKABLE bool isValid(int value) const;
    // "Enter a whole number from 0 to 300.", or empty while the value is valid.
    Q_INVOKABLE QString warning(int value) const;
    // The typed number in °F, as it is sent.
    Q_INVOKABLE double fahrenheit(int value) const;

private:
    std::optional<ProbeChannel> channel() const;

    QString m_smokerID;
    QString m_cookID;
    int m_probe = 0;
};

// The auto-stop sheet of one recording. `now` is when the sheet is drawn.
class AutoStopSheetModel : public cinderly::LiveSheetModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString cookID READ cookID WRITE setCookID NOTIFY changed)
    // Milliseconds since 1970.
    Q_PROPERTY(double now READ now WRITE setNow NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(int autoStopHours READ autoStopHours NOTIFY changed)
    // One per hour count of 4, 8, 12, 24, 48 and 72: { hours, text, time, open }.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit AutoStopSheetModel(QObject *parent = nullptr) : LiveSheetModel(parent) {}

    const QString &cookID() const { return m_cookID; }
    void setCookID(const QString &id);
    double now() const { return m_now; }
    void setNow(double now);
    bool found() const { return cookWithID(m_cookID) != nullptr; }
    int autoStopHours() const;
    QVariantList rows() const;

    // "Recording stops on its own at 02:00. The grill keeps running."
    Q_INVOKABLE QString footer(int hours) const;

private:
    QString m_cookID;
    double m_now = 0;
};

} // namespace cinderly
