#include "Cinderly/Domain/Cook.h"

#include "CinderlyModels/Foundation/FirstMatch.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace cinderly {

const Reading *Cook::latestReading() const
{
    return readings.isEmpty() ? nullptr : &readings.back();
}

const Reading *Cook::reading(Date nearest) const
{
    if (readings.isEmpty())
        return nullptr;
    // The first reading not earlier than the date, or the last when all are earlier.
    qsizetype index = std::min(readingsFirstIndex(readings, nearest), readings.size() - 1);
    // The earlier neighbour only when strictly closer: on equal distance the later reading wins.
    if (index > 0 && nearest - readings[index - 1].time < readings[index].time - nearest)
        --index;
    return &readings[index];
}

const Stall *Cook::stall(std::int64_t onProbe) const
{
    return models::firstMatch(stalls, [&](const Stall &stall) { return stall.probeIndex == onProbe && !stall.endedAt; });
}

const FoodItem *Cook::foodItem(std::int64_t onProbe) const
{
    return models::firstMatch(foodItems, [&](const FoodItem &item) { return item.probeIndex == onProbe; });
}

QString Cook::probeLabel(std::int64_t index) const
{
    // Counted from 1 for people; unsigned so that the largest index cannot overflow.
    const QString number = index >= 0 ? QString::number(quint64(index) + 1) : QString::number(index + 1);
    const QString base = index >= 0 && index < probeLabels.size() ? probeLabels[index] : u"Probe "_s + number;
    if (const FoodItem *item = foodItem(index))
        return item->displayName(base);
    return base;
}

bool Cook::hasOnSmokerMark() const
{
    return std::any_of(marks.cbegin(), marks.cend(), [](const Mark &mark) { return mark.kind == u"on-smoker"; });
}

QList<QString> Cook::foodTypeIDs() const
{
    QList<QString> ids;
    for (const FoodItem &item : foodItems) {
        if (!item.foodType.isEmpty())
            ids.append(item.foodType);
    }
    return ids;
}

bool Cook::grillReportsPowerOff() const
{
    const Reading *latest = latestReading();
    return state == CookState::live && latest && latest->power == false;
}

Date Cook::lastActivityTime() const
{
    if (stoppedAt)
        return *stoppedAt;
    if (const Reading *latest = latestReading())
        return latest->time;
    return startedAt;
}

bool Cook::spansSilence(Date from, Date to, std::chrono::milliseconds limit, std::int64_t stride) const
{
    return cinderly::spansSilence(historyResolutionMs, historyEnd, from, to, limit, stride);
}

bool spansSilence(std::int64_t resolutionMs, std::optional<Date> end, Date from, Date to, std::chrono::milliseconds limit,
                  std::int64_t stride)
{
    if (!end || resolutionMs <= 0 || from >= *end)
        return to - from > limit;
    // Two and a half spacings of the points looked at, as a series cuts its line; far beyond any
    // recording the product is held to what a span can measure.
    const double spacing = 2.5 * double(resolutionMs) * double(std::max<std::int64_t>(stride, 1));
    constexpr double longest = double(std::numeric_limits<std::int64_t>::max() / 2);
    const std::chrono::milliseconds thinned =
        std::max(limit, std::chrono::milliseconds(std::int64_t(std::min(std::trunc(spacing), longest))));
    if (to <= *end)
        return to - from > thinned;
    return *end - from > thinned || to - *end > limit;
}

} // namespace cinderly
