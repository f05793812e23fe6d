#pragma once

// What the live device views say, chosen from the records: the setpoint, the grill's state line,
// a probe card's status and spoken label, the notice of a recording, the live badge, and the rules
// of the setpoint and probe-target sheets. Pure functions; the views only show what they give.

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/DesignSystem/StatusTone.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/ProbeChannel.h"
#include "Cinderly/Domain/SmokeDevice.h"
#include "Cinderly/Domain/Smoker.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

// An instant as QML passes it, milliseconds since 1970.
inline Date dateFromScript(double milliseconds)
{
    return Date(std::chrono::milliseconds(qint64(milliseconds)));
}

// The clock time of an instant in the viewer's zone and locale, short style, without the date.
QString shortClockTime(Date instant);

// The setpoint as the capsule and the setpoint sheet show it: the model's name for exactly that
// value, else its degrees; an em dash without a value.
QString setpointText(std::optional<double> value, const SmokerProfile &profile, TemperatureUnit unit);

// One label of the grill's state line.
struct GrillStateLabel
{
    QString text;
    QString symbol;
    // Shown in the primary style: the grill says it is on.
    bool on = false;

    bool operator==(const GrillStateLabel &) const = default;
};

// Power, fan, auger and igniter, and the light when the reading reports it.
QList<GrillStateLabel> grillStateLabels(const Reading *latest);
// The expanded line: the grill's errors, or that it does not report any.
QString grillErrorLine(const Reading *latest);

// The last line of a probe card.
struct ProbeStatus
{
    QString text;
    bool atTarget = false;

    bool operator==(const ProbeStatus &) const = default;
};

// The card's status at `now` (which a stall's duration counts to).
ProbeStatus probeStatus(const Cook &cook, std::int64_t index, Date now);
// What assistive technologies read for the card.
QString probeAccessibleLabel(const Cook &cook, std::int64_t index, const QString &deviceName, TemperatureUnit unit);
// "Set Target", "Target 203°", or empty when the card shows no chip.
QString probeTargetChipText(const Cook &cook, std::int64_t index, TemperatureUnit unit);

// A situation of a recording the user should hear about before the numbers make sense.
struct CookNotice
{
    QString text;
    QString symbol;
    StatusTone tone = StatusTone::Neutral;

    bool operator==(const CookNotice &) const = default;
};

std::optional<CookNotice> cookNotice(const Cook &cook, const Smoker &smoker, Date now);

// The live status row's badge word at the tick: "Live · 12 s", "Stale · as of 14:02", ...
QString liveBadgeLabel(const Cook &cook, Date tick);

// The state word of a device that failed to start, with the title of the smoke its smoker records
// for instead, when there is one.
QString failedDeviceState(const SmokeDevice &device, const std::optional<QString> &busyWithSmoke);

// A change from the latest reading's setpoint by more than 100 °F asks first; without a reading's
// setpoint nothing asks.
bool setpointChangeNeedsConfirmation(double value, const Reading *latest);

// The whole numbers a probe target may take in the display unit: the smallest is the channel's
// minimum rounded up, the largest its maximum rounded down, so that every number named is one
// that validation accepts. None when the channel's bounds are not finite.
struct WholeRange
{
    std::int64_t from = 0;
    std::int64_t to = 0;

    bool operator==(const WholeRange &) const = default;
};
std::optional<WholeRange> probeTargetRange(const ProbeChannel &channel, TemperatureUnit unit);

// The typed whole number in °F.
double probeTargetFahrenheit(std::int64_t typed, TemperatureUnit unit);
// Within the channel's range, both ends included; anything without a channel.
bool probeTargetIsValid(std::int64_t typed, TemperatureUnit unit, const ProbeChannel *channel);
// "Enter a whole number from 0 to 300."
QString probeTargetRangeMessage(const ProbeChannel &channel, TemperatureUnit unit);

// The number the probe target sheet opens on: the food's target, else that of the same food in the
// newest earlier cook, else 203 °F (95 °C).
std::int64_t initialProbeTarget(std::optional<double> knownTarget, TemperatureUnit unit);

} // namespace cinderly
