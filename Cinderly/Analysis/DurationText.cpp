/*
 * Turns seconds into duration texts: one is spelled out in words here, the other two are reduced
 * to whole milliseconds and worded by the shared formatter.
 */
#include "Cinderly/Analysis/DurationText.h"

#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Presentation/CinderlyFormatter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cinderly {

QString spokenDuration(double seconds)
{
    // Whole minutes, cut toward zero; below one, and anything unreadable, counts as none.
    const double cut = std::trunc(seconds / 60);
    // NaN fails both comparisons and becomes 0, and the upper limit keeps the cast within range.
    const long long minutes = cut >= 1 && cut < double(std::numeric_limits<long long>::max()) ? static_cast<long long>(cut) : 0;

    QString text;
    if (minutes >= 60) {
        const long long hours = minutes / 60;
        // For example, 7380 s is 123 minutes, "2 hours 3 minutes", while 3600 s ends as "1 hour"
        // without a minutes part.
        text = minutes < 120 ? QStringLiteral("1 hour") : QString::number(hours) + QStringLiteral(" hours");
        if (minutes % 60 == 0)
            return text;
        text += QLatin1Char(' ');
    }
    const long long rest = minutes % 60;
    text += rest == 1 ? QStringLiteral("1 minute") : QString::number(rest) + QStringLiteral(" minutes");
    return text;
}

QString compactDurationText(double seconds)
{
    return models::CinderlyFormatter::minutesText(
        std::chrono::milliseconds(models::wholeMilliseconds(std::chrono::duration<double>(seconds))));
}

QString agoText(double seconds)
{
    // Whole seconds first, so that 59.9 s is still under a minute.
    const double whole = std::isfinite(seconds) ? std::trunc(seconds) : 0;
    // Negative spans become 0 here, as infinite and NaN ones did above.
    const std::int64_t milliseconds = models::wholeMilliseconds(std::chrono::duration<double>(std::max(whole, 0.0)));
    return models::CinderlyFormatter::agoText(std::chrono::milliseconds(milliseconds));
}

} // namespace cinderly
