#pragma once

#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Presentation/Temperature.h"
#include "CinderlyModels/Smokes/FoodItem.h"

#include <QtCore/qlocale.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimezone.h>

#include <chrono>
#include <cstdint>
#include <optional>

namespace cinderly::models {

// The short texts of status lines, lifecycle wording and smoke headlines: times of day and dates
// in one locale and time zone, and spans, weights and temperatures. Cheap to build; the
// application makes one from the current locale and zone wherever it needs one.
struct CinderlyFormatter
{
    QLocale locale;
    QTimeZone timeZone;

    // A span of time. Spans reach the formatter as whole milliseconds.
    using Duration = std::chrono::milliseconds;

    static constexpr QStringView placeholder = u"\u2014";

    CinderlyFormatter(QLocale locale, QTimeZone timeZone) : locale(std::move(locale)), timeZone(std::move(timeZone)) {}

    // The time of day alone, in the locale's short style (6:45 PM).
    QString timeText(Timestamp instant) const;
    // The date alone, month abbreviated (Mar 3, 2026).
    QString dateText(Timestamp instant) const;
    // "Today", "Yesterday" or the date text, by the calendar days of this formatter's zone.
    QString relativeDayText(Timestamp instant, Timestamp now) const;
    // "≈ " and the time text of the instant rounded to five minutes, halves going up.
    QString approximateClockTime(Timestamp instant) const;
    // "Stall · since 160° · 45 min".
    QString stallText(Temperature temperature, Timestamp since, Timestamp now, std::optional<TemperatureUnit> unit) const;
    // 0 to 2 fraction digits, never grouped: 12.5 lb, 3 kg.
    QString weightText(double value, Weight::Unit unit) const;
    QString temperatureText(std::optional<double> value, std::optional<TemperatureUnit> unit,
                            std::optional<TemperatureUnit> display, TemperatureStyle style) const;

    // 45 min, 2 h, 1 h 5 min. Callers pass a count of zero or more.
    static QString minutesText(std::int64_t minutes);
    // The whole minutes of a span; under one minute, and negative, count as 0.
    static QString minutesText(Duration span);
    // 0 s, 42 s, 12 min, 2 h 0 min.
    static QString durationText(Duration span);
    static QString agoText(Duration span);
    // Below an hour to five minutes (at least 5), from an hour on to ten.
    static std::int64_t roundedEstimateMinutes(Duration span);
    // "≈ " and the minutes text of the rounded estimate.
    static QString approximateText(Duration span);
    // "about 1 hour 20 minutes to target, estimate", for speech.
    static QString spokenEstimate(Duration span);
    static QString onOffText(std::optional<bool> on);
};

} // namespace cinderly::models
