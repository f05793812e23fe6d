/*
 * Turns recorded cooks into chart points and pins that share one time axis. For each cook, lines()
 * picks a probe, thins the readings, cuts them into segments at silences and converts values to
 * the requested unit; pins() places the marks. Both take time zero from alignmentStart(), so they
 * line up only when called with the same cooks in the same order and the same align mode, since
 * points and pins name a cook by its position.
 */
#include "Cinderly/Analysis/CompareChart.h"

#include "Cinderly/Analysis/TemperatureText.h"

#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/MarkPreset.h"

#include <charconv>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace cinderly::CompareChart {

namespace {

// Readings used per cook before thinning starts.
constexpr qsizetype compareReadingBudget = 400;

double hoursBetween(Date zero, Date time)
{
    return double((time - zero).count()) / 3'600'000.0;
}

// The probe the comparison plots for a cook.
std::int64_t plottedProbe(const Cook &cook, const std::optional<QString> &sharedFoodType)
{
    if (sharedFoodType) {
        for (const FoodItem &food : cook.foodItems) {
            if (food.foodType == *sharedFoodType) {
                if (food.probeIndex)
                    return *food.probeIndex;
                // The first food of the shared type decides: if it has no probe, the search ends
                // here without trying a later food of that type, and the fallbacks below apply.
                break;
            }
        }
    }
    if (!cook.foodItems.isEmpty() && cook.foodItems.front().probeIndex)
        return *cook.foodItems.front().probeIndex;
    return 0;
}

QString shortestHours(double hours)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, hours);
    QString text = error == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QString::number(hours);
    // 2 becomes 2.0 and 2.5 stays; a text with an exponent gets no suffix.
    if (std::isfinite(hours) && !text.contains(u'.') && !text.contains(u'e'))
        text += u".0"_s;
    return text;
}

} // namespace

QString Line::id() const
{
    // The shortest form still reads back to the same double, so points of one series and segment
    // at different hours get different ids.
    return QString::number(cookIndex) + u'-' + series + u'-' + QString::number(segment) + u'-' + shortestHours(hours);
}

Date alignmentStart(const Cook &cook, AlignMode mode)
{
    if (mode == AlignMode::onSmoker) {
        for (const Mark &mark : cook.marks) {
            if (mark.kind == u"on-smoker")
                return mark.time;
        }
    }
    return cook.startedAt;
}

QList<Line> lines(const QList<Cook> &cooks, AlignMode align, bool showGrill, TemperatureUnit unit)
{
    QList<Line> points;
    // front() below needs at least one cook.
    if (cooks.isEmpty())
        return points;
    const QList<QString> firstTypes = cooks.front().foodTypeIDs();
    const std::optional<QString> sharedFoodType = firstTypes.isEmpty() ? std::nullopt : std::optional<QString>(firstTypes.front());

    for (qsizetype index = 0; index < cooks.size(); ++index) {
        const Cook &cook = cooks[index];
        const Date zero = alignmentStart(cook, align);
        const std::int64_t probe = plottedProbe(cook, sharedFoodType);
        const qsizetype count = cook.readings.size();
        // The division rounds down: 799 readings give stride 1 and 799 points, 800 give stride 2
        // and 400 points.
        const qsizetype stride = count < compareReadingBudget ? 1 : count / compareReadingBudget;
        // A longer stride spaces the used readings further apart, so the limit grows with it, as it
        // does with the points of a thinned history.
        const std::chrono::milliseconds gapLimit = std::max(std::chrono::milliseconds(20'000 * stride), std::chrono::milliseconds(30'000));
        std::int64_t segment = 0;
        std::optional<Date> previous;
        for (qsizetype at = 0; at < count; at += stride) {
            const Reading &reading = cook.readings[at];
            // Silences are judged before the checks below, so readings before time zero still
            // advance the segment, and the first plotted one may not be 0. A reading without a
            // probe or grill value does not break the line by itself.
            if (previous && cook.spansSilence(*previous, reading.time, gapLimit, stride))
                ++segment;
            previous = reading.time;
            const double hours = hoursBetween(zero, reading.time);
            if (!(hours >= 0))
                continue;
            // Only what a read-out shows is plotted.
            const auto plot = [&](const QString &series, std::optional<double> fahrenheit) {
                if (const std::optional<double> counted = countedTemperature(fahrenheit))
                    points.append(Line{index, series, segment, hours, displayValue(unit, *counted)});
            };
            // The probe index comes from the cook's food, so it is checked against each reading's
            // own list.
            if (probe >= 0 && probe < reading.probes.size())
                plot(u"probe"_s, reading.probes[probe]);
            if (showGrill)
                plot(u"grill"_s, reading.grill);
        }
    }
    return points;
}

QList<Pin> pins(const QList<Cook> &cooks, AlignMode align, bool showAutomatic)
{
    QList<Pin> found;
    for (qsizetype index = 0; index < cooks.size(); ++index) {
        const Cook &cook = cooks[index];
        const Date zero = alignmentStart(cook, align);
        for (const Mark &mark : cook.marks) {
            if (mark.isAutomatic && !showAutomatic)
                continue;
            const double hours = hoursBetween(zero, mark.time);
            // A mark exactly at time zero is kept. The position in front of the mark's id keeps
            // pins of different cooks apart even if their mark ids match.
            if (hours >= 0)
                found.append(Pin{QString::number(index) + u'-' + mark.id, index, hours, markKindSymbol(mark.kind), mark.isAutomatic});
        }
    }
    return found;
}

} // namespace cinderly::CompareChart
