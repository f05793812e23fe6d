/*
 * Turns a smoke's timing into one line of text and writes it to the log. The wire detail is first
 * mapped to domain phases, so that phaseTimingSummary, which takes no wire types, gives the same
 * wording to callers holding domain values. The message function only builds text; logSmokeTiming
 * is the one step here that writes.
 */
#include "Cinderly/SmokeService/SmokeTimingLog.h"

#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/SmokeService/SmokeConversions.h"

#include "CinderlyModels/Smokes/Smoke.h"
#include "TesselCore/LogSafeText.h"
#include "TesselCore/TesselLogger.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Cuts toward zero rather than rounding: 2700.9 gives "2700", and -0.5 gives "0".
QString timingSeconds(double seconds)
{
    // Lengths come from whole milliseconds or the editors; anything else must still not break
    // the line.
    if (std::isnan(seconds))
        return u"0"_s;
    const double whole = std::trunc(seconds);
    // The largest qint64 has no exact double and rounds up to 2^63, so the test is >=: a value
    // equal to that bound would already overflow the cast below, which is undefined behaviour.
    // Infinities end in these two branches as well.
    if (whole >= double(std::numeric_limits<qint64>::max()))
        return QString::number(std::numeric_limits<qint64>::max());
    if (whole <= double(std::numeric_limits<qint64>::min()))
        return QString::number(std::numeric_limits<qint64>::min());
    return QString::number(qint64(whole));
}

QString timingDate(const std::optional<Date> &date)
{
    return date ? iso8601UTCText(*date) : u"none"_s;
}

} // namespace

const tessel::TesselLogger &smokesLog()
{
    // Built on the first call and then shared, so callers in other files don't depend on the order
    // of static initialization.
    static const tessel::TesselLogger logger(u"smokes"_s);
    return logger;
}

// An empty list still gives "phases=[]", so the line keeps its shape. The index counts from 0 in
// list order.
QString phaseTimingSummary(const QList<SmokePhase> &phases, const std::optional<Date> &finishedAt)
{
    QStringList parts;
    parts.reserve(phases.size());
    for (qsizetype index = 0; index < phases.size(); ++index) {
        const SmokePhase &phase = phases[index];
        parts.append(QString::number(index) + u":seconds="_s + timingSeconds(phase.plannedDuration) + u",start="_s
                     + timingDate(phase.startedAt));
    }
    return u"finished="_s + timingDate(finishedAt) + u" phases=["_s + parts.join(u';') + u']';
}

QString smokeTimingMessage(const models::SmokeDetail &detail, const QString &event)
{
    QList<SmokePhase> phases;
    phases.reserve(qsizetype(detail.phases.size()));
    for (const models::SmokePhase &wire : detail.phases) {
        SmokePhase phase;
        phase.plannedDuration = secondsFromMilliseconds(wire.plannedMs);
        if (wire.startedAt)
            phase.startedAt = wire.startedAt->date();
        phases.append(phase);
    }
    std::optional<Date> finishedAt;
    // An end time counts only once the status is done; for a smoke in another status the line says
    // "finished=none" even if the schedule carries an actual end.
    if (detail.smoke.status == models::SmokeStatus::done && detail.schedule.actualEndAt)
        finishedAt = detail.schedule.actualEndAt->date();
    return u"Smoke event="_s + event + u" id="_s + tessel::logSafeText(detail.smoke.id) + u" zone="_s
           + tessel::logSafeText(detail.smoke.timeZone) + u' ' + phaseTimingSummary(phases, finishedAt);
}

void logSmokeTiming(const models::SmokeDetail &detail, const QString &event)
{
    smokesLog().notice(smokeTimingMessage(detail, event));
}

} // namespace cinderly
