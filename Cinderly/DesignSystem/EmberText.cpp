/*
 * Turns seconds into short text or into the numbers and sizes of a duration layout, and cuts a
 * width into dashes. Both duration functions count through wholeMinutes, so they agree on rounding
 * and bad input.
 */
#include "Cinderly/DesignSystem/EmberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cinderly {

namespace {

// Whole minutes of a number of seconds, cut toward zero; negative and unreadable counts are none.
long long wholeMinutes(double seconds)
{
    const double minutes = std::trunc(std::max(seconds, 0.0) / 60);
    // Negated so that NaN, which std::max passes through, ends here too, as do infinity and counts
    // too large for the cast.
    if (!(minutes < double(std::numeric_limits<long long>::max())))
        return 0;
    return static_cast<long long>(minutes);
}

} // namespace

QString shortDurationText(double seconds)
{
    const long long minutes = wholeMinutes(seconds);
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min");
    const long long hours = minutes / 60;
    const long long rest = minutes % 60;
    if (rest == 0)
        return QString::number(hours) + QStringLiteral(" h");
    return QStringLiteral("%1 h %2").arg(hours).arg(rest, 2, 10, QLatin1Char('0'));
}

EmberDurationParts emberDurationParts(double seconds, double size)
{
    const long long minutes = wholeMinutes(seconds);
    EmberDurationParts parts;
    parts.hours = minutes / 60;
    parts.minutes = minutes % 60;
    parts.showsHours = parts.hours >= 1;
    // Minutes hide only on full hours: 3600 seconds show hours alone, while 30 seconds still show
    // 0 minutes.
    parts.showsMinutes = parts.minutes >= 1 || parts.hours == 0;
    const bool large = size > 50;
    parts.unitSize = size * (large ? 0.4 : 0.5);
    parts.spacing = size * (large ? 0.025 : 0.06);
    parts.hoursPadding = 0.04 * size;
    return parts;
}

std::vector<QRectF> swatchDashes(qreal width, qreal height)
{
    std::vector<QRectF> dashes;
    // A width of 10 gives dashes at 0 and 7, the second 3 wide.
    for (qreal x = 0; x < width; x += 7)
        dashes.emplace_back(x, 0, std::min<qreal>(width - x, 4), height);
    return dashes;
}

} // namespace cinderly
