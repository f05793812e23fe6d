/*
 * Turns instants, spans, weights and temperatures into display strings. Instants go to the
 * localeText helpers with the stored zone and locale, and temperatures go to TemperatureText with
 * the locale. The span methods are static and write fixed English units with plain digits, so
 * their output is the same in every locale. Longer texts are put together from the shorter ones:
 * the stall line uses the temperature and minutes texts, and both estimate texts start from one
 * rounding method, which keeps the written and spoken estimates in agreement.
 */
#include "CinderlyModels/Presentation/CinderlyFormatter.h"

#include "CinderlyModels/Presentation/LocaleText.h"
#include "CinderlyModels/Presentation/Rounding.h"

#include <QtCore/qdatetime.h>

#include <cmath>

namespace cinderly::models {

QString CinderlyFormatter::timeText(Timestamp instant) const
{
    return localeText::format(instant.milliseconds, timeZone, locale, localeText::shortTimePattern(locale));
}

QString CinderlyFormatter::dateText(Timestamp instant) const
{
    return localeText::format(instant.milliseconds, timeZone, locale, localeText::abbreviatedDatePattern(locale));
}

// Compares calendar days, not 24-hour spans: an instant at 11:50 PM seen at 12:10 AM already reads
// "Yesterday". Both instants must be converted in the same zone for this to hold. A day after
// today gets the date text.
QString CinderlyFormatter::relativeDayText(Timestamp instant, Timestamp now) const
{
    const QDate day = localeText::dateTime(instant.milliseconds, timeZone).date();
    const QDate today = localeText::dateTime(now.milliseconds, timeZone).date();
    if (day == today)
        return QStringLiteral("Today");
    if (today.isValid() && day == today.addDays(-1))
        return QStringLiteral("Yesterday");
    return dateText(instant);
}

QString CinderlyFormatter::approximateClockTime(Timestamp instant) const
{
    constexpr std::int64_t fiveMinutes = 300'000;
    // Adding half a step before the integer division makes it round to the nearest step instead of
    // cutting off. For example, 450'000 ms becomes 600'000 and stays there, while 449'999 becomes
    // 599'999 and falls to 300'000.
    const std::int64_t rounded = saturatingAdd(instant.milliseconds, fiveMinutes / 2) / fiveMinutes * fiveMinutes;
    return QStringLiteral("\u2248 ") + timeText(Timestamp{rounded});
}

QString CinderlyFormatter::stallText(Temperature temperature, Timestamp since, Timestamp now, std::optional<TemperatureUnit> unit) const
{
    return QStringLiteral("Stall \u00b7 since ") + temperatureText(temperature.value, temperature.unit, unit, TemperatureStyle::degreesOnly)
           + QStringLiteral(" \u00b7 ") + minutesText(now.duration(since));
}

// Rounding comes before formatting because the shortest form would otherwise write out every digit
// of the value: 12.3456 becomes 12.35. Adding 0.0 turns a negative zero, as from -0.001, into
// plain zero, so no "-0" is shown.
QString CinderlyFormatter::weightText(double value, Weight::Unit unit) const
{
    // The option is set on a copy, so the formatter's own locale keeps its grouping.
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    // Rounded to hundredths first, then written as briefly as it reads back: no trailing zeros.
    const double hundredths = std::round(value * 100) / 100 + 0.0;
    return plain.toString(hundredths, 'f', QLocale::FloatingPointShortest) + u' ' + platform::json::rawValue(unit);
}

QString CinderlyFormatter::temperatureText(std::optional<double> value, std::optional<TemperatureUnit> unit,
                                           std::optional<TemperatureUnit> display, TemperatureStyle style) const
{
    return TemperatureText::text(value, unit, display, style, locale);
}

// Leaves out a zero remainder: 120 gives "2 h" and 65 gives "1 h 5 min".
QString CinderlyFormatter::minutesText(std::int64_t minutes)
{
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min");
    if (minutes % 60 == 0)
        return QString::number(minutes / 60) + QStringLiteral(" h");
    return QString::number(minutes / 60) + QStringLiteral(" h ") + QString::number(minutes % 60) + QStringLiteral(" min");
}

QString CinderlyFormatter::minutesText(Duration span)
{
    return minutesText(clampedMinutes(span.count()));
}

// Cuts down to whole units and never rounds up: 59'999 ms is "59 s" and 3'599'999 ms is "59 min".
// Negative spans fall into the first case. Unlike minutesText, it keeps a zero remainder, so
// exactly one hour reads "1 h 0 min".
QString CinderlyFormatter::durationText(Duration span)
{
    const std::int64_t t = span.count();
    if (t <= 999)
        return QStringLiteral("0 s");
    if (t <= 59'999)
        return QString::number(t / 1000) + QStringLiteral(" s");
    const std::int64_t seconds = t / 1000;
    if (seconds <= 3599)
        return QString::number(t / 60'000) + QStringLiteral(" min");
    return QString::number(seconds / 3600) + QStringLiteral(" h ") + QString::number(seconds / 60 % 60) + QStringLiteral(" min");
}

QString CinderlyFormatter::agoText(Duration span)
{
    return durationText(span) + QStringLiteral(" ago");
}

// The unrounded minutes choose the step, so 58 minutes still uses the five-minute step and comes
// out as 60. 65 minutes uses the ten-minute step and comes out as 70. Negative spans count as zero
// and then rise to the minimum of 5.
std::int64_t CinderlyFormatter::roundedEstimateMinutes(Duration span)
{
    const double minutes = std::max(0.0, double(span.count()) / 60'000);
    if (minutes < 60)
        return std::max<std::int64_t>(5, std::int64_t(std::round(minutes / 5)) * 5);
    // At most 1.6e14 minutes: the int64 range of milliseconds keeps this in range.
    return std::int64_t(std::round(minutes / 10)) * 10;
}

QString CinderlyFormatter::approximateText(Duration span)
{
    return QStringLiteral("\u2248 ") + minutesText(roundedEstimateMinutes(span));
}

QString CinderlyFormatter::spokenEstimate(Duration span)
{
    const std::int64_t minutes = roundedEstimateMinutes(span);
    QStringList parts;
    if (minutes >= 60)
        parts << (minutes < 120 ? QStringLiteral("1 hour") : QString::number(minutes / 60) + QStringLiteral(" hours"));
    // A whole number of hours drops the minutes part: 120 is spoken as "2 hours" alone.
    if (minutes % 60 > 0 || minutes < 60)
        parts << (minutes % 60 == 1 ? QStringLiteral("1 minute") : QString::number(minutes % 60) + QStringLiteral(" minutes"));
    return QStringLiteral("about ") + parts.join(u' ') + QStringLiteral(" to target, estimate");
}

// An unknown state shows the placeholder, so it can't be mistaken for "Off".
QString CinderlyFormatter::onOffText(std::optional<bool> on)
{
    if (!on)
        return placeholder.toString();
    return *on ? QStringLiteral("On") : QStringLiteral("Off");
}

} // namespace cinderly::models
