#pragma once

// The records of smokers, cooks and grill commands as views read them: read-only value types with
// flat properties. Temperatures are °F as stored; the methods that take a unit ("F" or "C") make
// the texts. Instants are milliseconds since 1970; an absent value reads as undefined.

#include "Cinderly/DesignSystem/CommandStatusLook.h"
#include "Cinderly/DesignSystem/StatusBadgeLook.h"
#include "Cinderly/Domain/CommandStatus.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Reading.h"
#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/Domain/VendorAccount.h"

#include <QtCore/qobjectdefs.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>
#include <QtCore/qvariantlist.h>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

namespace cinderly {

// "F" or "C" as views pass it; anything else reads as Fahrenheit.
TemperatureUnit temperatureUnit(const QString &rawValue);

// A grill of the account.
class SmokerValue
{
    Q_GADGET
    QML_VALUE_TYPE(smoker)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString brand READ brand CONSTANT)
    Q_PROPERTY(QString modelCode READ modelCode CONSTANT)
    Q_PROPERTY(QString modelName READ modelName CONSTANT)
    Q_PROPERTY(QVariant board READ board CONSTANT)
    Q_PROPERTY(double setpointMin READ setpointMin CONSTANT)
    Q_PROPERTY(double setpointMax READ setpointMax CONSTANT)
    Q_PROPERTY(double setpointStep READ setpointStep CONSTANT)
    Q_PROPERTY(int probeCount READ probeCount CONSTANT)
    // The food probe channels' labels, in index order.
    Q_PROPERTY(QStringList probeLabels READ probeLabels CONSTANT)
    Q_PROPERTY(bool hasLight READ hasLight CONSTANT)
    Q_PROPERTY(bool canPowerOff READ canPowerOff CONSTANT)
    Q_PROPERTY(bool canChangeUnit READ canChangeUnit CONSTANT)
    // "saved", "notSet", "notAccepted" or "unknown".
    Q_PROPERTY(QString grillPassword READ grillPassword CONSTANT)
    Q_PROPERTY(QString verifiedBy READ verifiedBy CONSTANT)
    Q_PROPERTY(QVariant lastCookTitle READ lastCookTitle CONSTANT)
    Q_PROPERTY(QVariant lastCookDate READ lastCookDate CONSTANT)
    Q_PROPERTY(bool isOwner READ isOwner CONSTANT)
    Q_PROPERTY(QVariant firmware READ firmware CONSTANT)
    Q_PROPERTY(QVariant controllerHint READ controllerHint CONSTANT)

public:
    SmokerValue() = default;
    explicit SmokerValue(Smoker smoker) : m_smoker(std::move(smoker)) {}

    const Smoker &record() const { return m_smoker; }
    const QString &id() const { return m_smoker.id; }
    const QString &name() const { return m_smoker.name; }
    const QString &brand() const { return m_smoker.profile.brand; }
    const QString &modelCode() const { return m_smoker.profile.modelCode; }
    const QString &modelName() const { return m_smoker.profile.modelName; }
    QVariant board() const;
    double setpointMin() const { return m_smoker.profile.setpointMin; }
    double setpointMax() const { return m_smoker.profile.setpointMax; }
    double setpointStep() const { return m_smoker.profile.setpointStep; }
    int probeCount() const { return int(m_smoker.profile.probes.size()); }
    QStringList probeLabels() const;
    bool hasLight() const { return m_smoker.profile.hasLight; }
    bool canPowerOff() const { return m_smoker.profile.canPowerOff; }
    bool canChangeUnit() const { return m_smoker.profile.canChangeUnit; }
    QString grillPassword() const;
    const QString &verifiedBy() const { return m_smoker.verifiedBy; }
    QVariant lastCookTitle() const;
    QVariant lastCookDate() const;
    bool isOwner() const { return m_smoker.isOwner; }
    QVariant firmware() const;
    QVariant controllerHint() const;

    // "Pit Boss PB1150 · 1 food probe · 180–500°F · Light".
    Q_INVOKABLE QString summaryLine(const QString &unit) const;
    // The setpoints the grill accepts, ascending, °F.
    Q_INVOKABLE QVariantList allowedSetpoints() const;
    // The allowed setpoint that many steps from the temperature, held at the ends.
    Q_INVOKABLE double steppedSetpoint(double from, int steps) const;
    // The model's own name of a setpoint ("Smoke"), or undefined.
    Q_INVOKABLE QVariant setpointName(double setpoint) const;

    bool operator==(const SmokerValue &) const = default;

private:
    Smoker m_smoker;
};

// What one smoker reported at one moment.
class ReadingValue
{
    Q_GADGET
    QML_VALUE_TYPE(reading)
    Q_PROPERTY(double time READ time CONSTANT)
    Q_PROPERTY(QVariant grill READ grill CONSTANT)
    Q_PROPERTY(QVariant setpoint READ setpoint CONSTANT)
    // By probe index: a number, or undefined for a probe without a temperature.
    Q_PROPERTY(QVariantList probes READ probes CONSTANT)
    Q_PROPERTY(QVariant power READ power CONSTANT)
    Q_PROPERTY(QVariant fan READ fan CONSTANT)
    Q_PROPERTY(QVariant auger READ auger CONSTANT)
    Q_PROPERTY(QVariant igniter READ igniter CONSTANT)
    Q_PROPERTY(QVariant light READ light CONSTANT)
    // The grill's error codes; undefined where it does not say.
    Q_PROPERTY(QVariant errors READ errors CONSTANT)
    Q_PROPERTY(bool partial READ partial CONSTANT)

public:
    ReadingValue() = default;
    explicit ReadingValue(Reading reading) : m_reading(std::move(reading)) {}

    double time() const;
    QVariant grill() const;
    QVariant setpoint() const;
    QVariantList probes() const;
    QVariant power() const;
    QVariant fan() const;
    QVariant auger() const;
    QVariant igniter() const;
    QVariant light() const;
    QVariant errors() const;
    bool partial() const { return m_reading.partial; }

    Q_INVOKABLE QVariant probe(int index) const;
    Q_INVOKABLE bool isProbeConnected(int index) const { return m_reading.isProbeConnected(index); }

    bool operator==(const ReadingValue &) const = default;

private:
    Reading m_reading;
};

// One recording, without its readings: what cards and lists show of it.
class CookValue
{
    Q_GADGET
    QML_VALUE_TYPE(cookSummary)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString smokerID READ smokerID CONSTANT)
    Q_PROPERTY(QString smokerName READ smokerName CONSTANT)
    Q_PROPERTY(QString modelName READ modelName CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString notes READ notes CONSTANT)
    Q_PROPERTY(QVariant rating READ rating CONSTANT)
    // "waiting", "live", "stale", "offline", "stopped" or "notMonitoring".
    Q_PROPERTY(QString state READ state CONSTANT)
    Q_PROPERTY(bool isMonitoring READ isMonitoring CONSTANT)
    Q_PROPERTY(bool showsDimmed READ showsDimmed CONSTANT)
    Q_PROPERTY(cinderly::StatusBadgeLook badge READ badge CONSTANT)
    Q_PROPERTY(bool streamContested READ streamContested CONSTANT)
    Q_PROPERTY(double startedAt READ startedAt CONSTANT)
    Q_PROPERTY(int autoStopHours READ autoStopHours CONSTANT)
    Q_PROPERTY(QVariant stoppedAt READ stoppedAt CONSTANT)
    Q_PROPERTY(QVariant stopReason READ stopReason CONSTANT)
    Q_PROPERTY(int readingCount READ readingCount CONSTANT)
    // The latest reading, or undefined before the first.
    Q_PROPERTY(QVariant latestReading READ latestReading CONSTANT)
    Q_PROPERTY(QVariant grill READ grill CONSTANT)
    Q_PROPERTY(QVariant setpoint READ setpoint CONSTANT)
    Q_PROPERTY(QVariant lastReadingAt READ lastReadingAt CONSTANT)
    Q_PROPERTY(bool grillReportsPowerOff READ grillReportsPowerOff CONSTANT)
    Q_PROPERTY(bool hasOnSmokerMark READ hasOnSmokerMark CONSTANT)
    Q_PROPERTY(int markCount READ markCount CONSTANT)
    Q_PROPERTY(int foodItemCount READ foodItemCount CONSTANT)
    Q_PROPERTY(int probeCount READ probeCount CONSTANT)
    Q_PROPERTY(double lastActivityTime READ lastActivityTime CONSTANT)

public:
    CookValue() = default;
    explicit CookValue(Cook cook) : m_cook(std::move(cook)) {}

    const Cook &record() const { return m_cook; }
    const QString &id() const { return m_cook.id; }
    const QString &smokerID() const { return m_cook.smokerID; }
    const QString &smokerName() const { return m_cook.smokerName; }
    const QString &modelName() const { return m_cook.modelName; }
    const QString &title() const { return m_cook.title; }
    const QString &notes() const { return m_cook.notes; }
    QVariant rating() const;
    QString state() const;
    bool isMonitoring() const { return cinderly::isMonitoring(m_cook.state); }
    bool showsDimmed() const { return cinderly::showsDimmed(m_cook.state); }
    StatusBadgeLook badge() const { return StatusBadgeLook::of(m_cook.state); }
    bool streamContested() const { return m_cook.streamContested; }
    double startedAt() const;
    int autoStopHours() const { return int(m_cook.autoStopHours); }
    QVariant stoppedAt() const;
    QVariant stopReason() const;
    int readingCount() const { return int(m_cook.readings.size()); }
    QVariant latestReading() const;
    QVariant grill() const;
    QVariant setpoint() const;
    QVariant lastReadingAt() const;
    bool grillReportsPowerOff() const { return m_cook.grillReportsPowerOff(); }
    bool hasOnSmokerMark() const { return m_cook.hasOnSmokerMark(); }
    int markCount() const { return int(m_cook.marks.size()); }
    int foodItemCount() const { return int(m_cook.foodItems.size()); }
    int probeCount() const { return int(m_cook.probeLabels.size()); }
    double lastActivityTime() const;

    // The food's name on that probe, else the channel's label, else "Probe 1", ...
    Q_INVOKABLE QString probeLabel(int index) const { return m_cook.probeLabel(index); }

    bool operator==(const CookValue &) const = default;

private:
    Cook m_cook;
};

// One food probe of a cook: its channel, the food in it and its last temperature.
class ProbeValue
{
    Q_GADGET
    QML_VALUE_TYPE(probe)
    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QVariant value READ value CONSTANT)
    Q_PROPERTY(bool connected READ connected CONSTANT)
    Q_PROPERTY(QVariant target READ target CONSTANT)
    Q_PROPERTY(QVariant foodItemID READ foodItemID CONSTANT)
    Q_PROPERTY(QVariant foodType READ foodType CONSTANT)
    Q_PROPERTY(bool stalled READ stalled CONSTANT)
    Q_PROPERTY(QVariant stallSince READ stallSince CONSTANT)
    Q_PROPERTY(QVariant stallTemperature READ stallTemperature CONSTANT)

public:
    ProbeValue() = default;
    // The probe of that index of the cook, as its latest reading shows it.
    ProbeValue(const Cook &cook, std::int64_t index);

    int index() const { return m_index; }
    const QString &label() const { return m_label; }
    const QVariant &value() const { return m_value; }
    bool connected() const { return m_connected; }
    const QVariant &target() const { return m_target; }
    const QVariant &foodItemID() const { return m_foodItemID; }
    const QVariant &foodType() const { return m_foodType; }
    bool stalled() const { return m_stallSince.isValid(); }
    const QVariant &stallSince() const { return m_stallSince; }
    const QVariant &stallTemperature() const { return m_stallTemperature; }

    bool operator==(const ProbeValue &) const = default;

private:
    int m_index = 0;
    QString m_label;
    QVariant m_value;
    bool m_connected = false;
    QVariant m_target;
    QVariant m_foodItemID;
    QVariant m_foodType;
    QVariant m_stallSince;
    QVariant m_stallTemperature;
};

// A grill command being followed.
class CommandStatusValue
{
    Q_GADGET
    QML_VALUE_TYPE(commandStatus)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString smokerID READ smokerID CONSTANT)
    // "setpoint", "probeTarget", "light", "powerOff" or "unit".
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QVariant probeIndex READ probeIndex CONSTANT)
    Q_PROPERTY(QVariant value READ value CONSTANT)
    // "willSend", "pending", "acknowledged", "confirmed", "notConfirmed", "notSent" or "replaced".
    Q_PROPERTY(QString phase READ phase CONSTANT)
    Q_PROPERTY(bool isInFlight READ isInFlight CONSTANT)
    // Why it was not sent.
    Q_PROPERTY(QVariant reason READ reason CONSTANT)
    // What the grill shows instead, when not confirmed.
    Q_PROPERTY(QVariant reported READ reported CONSTANT)
    Q_PROPERTY(QVariant confirmedAt READ confirmedAt CONSTANT)
    Q_PROPERTY(double createdAt READ createdAt CONSTANT)

public:
    CommandStatusValue() = default;
    explicit CommandStatusValue(CommandStatus status) : m_status(std::move(status)) {}

    const CommandStatus &record() const { return m_status; }
    const QString &id() const { return m_status.id; }
    const QString &smokerID() const { return m_status.smokerID; }
    QString kind() const { return platform::json::rawValue(m_status.kind); }
    QVariant probeIndex() const;
    QVariant value() const;
    QString phase() const;
    bool isInFlight() const { return m_status.phase.isInFlight(); }
    QVariant reason() const;
    QVariant reported() const;
    QVariant confirmedAt() const;
    double createdAt() const;

    // The one-line progress text, "Sending 225°…".
    Q_INVOKABLE QString statusLine(const QString &unit) const;
    // The text, symbol and tone of the line under the smoker.
    Q_INVOKABLE cinderly::CommandStatusLook look(const QString &unit) const;

    bool operator==(const CommandStatusValue &) const = default;

private:
    CommandStatus m_status;
};

// A linked Pit Boss account with its state in words.
class VendorAccountValue
{
    Q_GADGET
    QML_VALUE_TYPE(vendorAccount)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString emailHint READ emailHint CONSTANT)
    // "working", "linking", "needsNewPassword", "failing" or "unknown".
    Q_PROPERTY(QString health READ health CONSTANT)
    Q_PROPERTY(bool needsNewPassword READ needsNewPassword CONSTANT)
    Q_PROPERTY(QString statusWord READ statusWord CONSTANT)
    Q_PROPERTY(QString statusSymbol READ statusSymbol CONSTANT)
    Q_PROPERTY(QVariant statusDetail READ statusDetail CONSTANT)
    Q_PROPERTY(QString passwordStatusWord READ passwordStatusWord CONSTANT)
    Q_PROPERTY(QVariant lastSyncAt READ lastSyncAt CONSTANT)
    Q_PROPERTY(int grillCount READ grillCount CONSTANT)

public:
    VendorAccountValue() = default;
    explicit VendorAccountValue(VendorAccount account) : m_account(std::move(account)) {}

    const VendorAccount &record() const { return m_account; }
    const QString &id() const { return m_account.id; }
    const QString &emailHint() const { return m_account.emailHint; }
    QString health() const { return platform::json::rawValue(m_account.health); }
    bool needsNewPassword() const { return m_account.health == VendorAccount::Health::needsNewPassword; }
    const QString &statusWord() const { return m_account.statusWord; }
    const QString &statusSymbol() const { return m_account.statusSymbol; }
    QVariant statusDetail() const;
    const QString &passwordStatusWord() const { return m_account.passwordStatusWord; }
    QVariant lastSyncAt() const;
    int grillCount() const { return int(m_account.grillCount); }

    bool operator==(const VendorAccountValue &) const = default;

private:
    VendorAccount m_account;
};

} // namespace cinderly
