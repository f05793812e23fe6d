#include "Cinderly/Analysis/DurationText.h"

#include <cmath>
#include <limits>

namespace cinderly {

QString spokenDuration(double seconds)
{
    // Whole minutes, cut toward zero; below one, and anything unreadable, counts as none.
    const double cut = std::trunc(seconds / 60);
    const long long minutes = cut >= 1 && cut < double(std::numeric_limits<long long>::max()) ? static_cast<long long>(cut) : 0;

    QString text;
    if (minutes >= 60) {
        const long long hours = minutes / 60;
        text = minutes < 120 ? QStringLiteral("1 hour") : QString::number(hours) + QStringLiteral(" hours");
        if (minutes % 60 == 0)
            return text;
        text += QLatin1Char(' ');
    }
    const long long rest = minutes % 60;
    text += rest == 1 ? QStringLiteral("1 minute") : QString::number(rest) + QStringLiteral(" minutes");
    return text;
}

} // namespace cinderly
