/*
 * Turns a command's state into one line of text. statusLine first words the value the command
 * asked for, then visits the phase, whose alternative picks the sentence around it. Temperatures
 * pass through degreesText with the user's unit, while switch-like commands get fixed words.
 */
#include "Cinderly/Domain/CommandStatus.h"

#include "Cinderly/Analysis/TemperatureText.h"
#include "CinderlyModels/Presentation/LocaleText.h"

#include <QtCore/qdatetime.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// An absent value never equals 1.0, so without one a light command reads "Off" and a unit command
// "°F". The remaining kinds leave the switch and are worded as degrees.
QString commandValueText(CommandKind kind, std::optional<double> value, TemperatureUnit unit)
{
    switch (kind) {
    case CommandKind::unit: return value == 1.0 ? u"\u00b0C"_s : u"\u00b0F"_s;
    case CommandKind::light: return value == 1.0 ? u"On"_s : u"Off"_s;
    case CommandKind::setpoint:
    case CommandKind::probeTarget:
    case CommandKind::powerOff: break;
    }
    return degreesText(value, unit);
}

} // namespace

QString CommandStatus::statusLine(TemperatureUnit unit, const QLocale &locale, const QTimeZone &zone) const
{
    const QString shown = commandValueText(kind, value, unit);
    // One overload for each alternative: std::visit does not compile if a phase is added without
    // its own. The references are good only during the visit below, which ends before the locals
    // do.
    struct Line
    {
        const CommandStatus &status;
        const QString &shown;
        TemperatureUnit unit;
        const QLocale &locale;
        const QTimeZone &zone;

        QString operator()(const CommandPhase::WillSend &) const { return u"Will send "_s + shown + u'\u2026'; }
        QString operator()(const CommandPhase::Pending &) const { return u"Sending "_s + shown + u'\u2026'; }
        QString operator()(const CommandPhase::Acknowledged &) const
        {
            return u"Sent \u00b7 waiting for the grill to show "_s + shown;
        }
        QString operator()(const CommandPhase::Confirmed &confirmed) const
        {
            // The zone turns the stored instant into a clock time; the date is dropped.
            const QDateTime at = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(confirmed.at), zone);
            return u"Confirmed "_s + shown + u" at "_s + models::localeText::shortTime(at.time(), locale);
        }
        QString operator()(const CommandPhase::NotConfirmed &notConfirmed) const
        {
            // What the grill reports is a temperature, which would mean nothing for a light or
            // unit command, so those say "no change".
            const bool noChange = status.kind == CommandKind::light || status.kind == CommandKind::unit;
            const QString reported = noChange ? u"no change"_s : degreesText(notConfirmed.reported, unit);
            return u"Not confirmed after 90 seconds. The grill reports "_s + reported + u'.';
        }
        QString operator()(const CommandPhase::NotSent &notSent) const { return u"Not sent: "_s + notSent.reason; }
        QString operator()(const CommandPhase::Replaced &) const { return u"Replaced"_s; }
    };
    return std::visit(Line{*this, shown, unit, locale, zone}, phase.value);
}

} // namespace cinderly
