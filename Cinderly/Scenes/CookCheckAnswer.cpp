/*
 * Composes one spoken answer from a smoker's snapshot: a sentence on the grill, then one on a
 * single probe when it has a value. Temperatures pass through displayDegrees(), and one without a
 * value either drops its part of the sentence or is spoken as "unknown". The state decides the
 * frame: waiting ends early, stale and offline speak of the last reading, and the rest speak in
 * the present.
 */
#include "Cinderly/Scenes/CookCheckAnswer.h"

#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "CinderlyModels/Presentation/LocaleText.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

const ProbeSnapshot *answeredProbe(const SmokerSnapshot &smoker, std::optional<std::int64_t> probeIndex)
{
    // An index that no probe has is not an error: the search falls through to the focus probe. The
    // result can be null, which the caller checks.
    if (probeIndex) {
        for (const ProbeSnapshot &probe : smoker.probes) {
            if (probe.index == *probeIndex)
                return &probe;
        }
    }
    return smoker.focusProbe();
}

// The estimate as spoken: 5 minutes under 10, else to the nearest 5 minutes under an hour and the
// nearest 10 beyond, halves away from zero.
double spokenEstimateSeconds(double minutes)
{
    if (minutes < 10)
        return 300;
    // 57 minutes become 55 (11.4 steps round to 11), 58 become 60, and 65 become 70 because 6.5
    // steps round up. The result is in seconds.
    const double step = minutes < 60 ? 5 : 10;
    return std::round(minutes / step) * step * 60;
}

QString probePart(const ProbeSnapshot &probe, TemperatureUnit unit, Date now)
{
    // Without a reading the whole part is empty, so the answer ends after the grill's sentence.
    // Otherwise the part starts with a space, since it is appended straight after a full stop.
    const std::optional<std::int64_t> value = displayDegrees(probe.value, unit);
    if (!value)
        return QString();
    QString part = u' ' + probe.name + u" is "_s + QString::number(*value);
    const std::optional<std::int64_t> target = displayDegrees(probe.target, unit);
    if (!target)
        return part + u'.';
    const QString targetText = QString::number(*target);
    // An estimate that is already due is not spoken; the probe is then described by its stall or
    // its plain target.
    if (probe.etaAt && *probe.etaAt > now) {
        const double minutes = std::chrono::duration<double, std::ratio<60>>(*probe.etaAt - now).count();
        return part + u", about "_s + spokenDuration(spokenEstimateSeconds(minutes)) + u" from "_s + targetText
            + u". That's an estimate."_s;
    }
    if (probe.stalled)
        return part + u", in a stall, heading for "_s + targetText + u'.';
    return part + u", target "_s + targetText + u'.';
}

} // namespace

QString cookCheckAnswer(const SmokerSnapshot &smoker, std::optional<std::int64_t> probeIndex, TemperatureUnit unit,
                        Date now)
{
    // This comes first because the sentences below all speak of a grill temperature.
    if (smoker.state == CookState::waiting)
        return smoker.name + u" is waiting for the grill's first reading."_s;

    const ProbeSnapshot *probe = answeredProbe(smoker, probeIndex);
    const QString probeText = probe ? probePart(*probe, unit, now) : QString();
    const std::optional<std::int64_t> grill = displayDegrees(smoker.grill, unit);
    const QString grillWord = grill ? QString::number(*grill) : u"unknown"_s;
    const std::optional<std::int64_t> setpoint = displayDegrees(smoker.setpoint, unit);
    const QString setpointPart = setpoint ? u", set to "_s + QString::number(*setpoint) : QString();

    if (smoker.state == CookState::stale || smoker.state == CookState::offline) {
        qint64 minutes = 0;
        QString time = u"the last reading"_s;
        if (smoker.lastReadingAt) {
            // The cast drops the part minute: 119 seconds count as 1 minute.
            minutes = std::chrono::duration_cast<std::chrono::minutes>(now - *smoker.lastReadingAt).count();
            const QDateTime at = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(*smoker.lastReadingAt));
            time = models::localeText::shortTime(at.time(), QLocale());
        }
        return smoker.name + u" hasn't reported for "_s + QString::number(minutes) + u" minutes. At "_s + time
            + u" it was "_s + grillWord + u" degrees"_s + setpointPart + u'.' + probeText;
    }
    return smoker.name + u" is at "_s + grillWord + u" degrees"_s + setpointPart + u'.' + probeText;
}

} // namespace cinderly
