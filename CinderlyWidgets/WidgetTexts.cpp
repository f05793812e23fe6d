/*
 * Turns a smoker snapshot into the strings, symbols and choices that a widget view displays, as
 * free functions that keep no state between calls. The moment `now` and the zone come in as
 * arguments, so "Today" or "about 4:10 PM" depends on the caller and not on a clock read here; the
 * time and date patterns follow the default locale. heroText and readingRows ask featuredProbe for
 * the same probe, which keeps the big number out of the rows. What is missing becomes a dash, an
 * empty string or nullopt.
 */
#include "CinderlyWidgets/WidgetTexts.h"

#include "Cinderly/Analysis/TemperatureText.h"
#include "CinderlyModels/Presentation/LocaleText.h"
#include "CinderlyWidgets/GlanceGeometry.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qurl.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly::widgets {

namespace {

QString shortTime(Date instant, const QTimeZone &zone)
{
    const QLocale locale;
    return models::localeText::format(millisecondsSince1970(instant), zone, locale,
                                      models::localeText::shortTimePattern(locale));
}

// A smoker without a reading gives a dash, so ageLine can append the result to "as of " without a
// check of its own.
QString readingTime(const SmokerSnapshot &smoker, const QTimeZone &zone)
{
    return smoker.lastReadingAt ? shortTime(*smoker.lastReadingAt, zone) : u"—"_s;
}

// "Today", "Yesterday", else the date with its month abbreviated, in the zone.
QString dayText(Date day, Date now, const QTimeZone &zone)
{
    // Both instants become calendar dates in the same zone before they are compared, because the
    // words depend on the date and not on elapsed hours. A smoke at 23:50 is "Yesterday" at 00:10,
    // twenty minutes later. Stepping back with addDays also holds across month ends and days of 23
    // or 25 hours.
    const QDate date = models::localeText::dateTime(millisecondsSince1970(day), zone).date();
    const QDate today = models::localeText::dateTime(millisecondsSince1970(now), zone).date();
    if (date == today)
        return u"Today"_s;
    if (date == today.addDays(-1))
        return u"Yesterday"_s;
    const QLocale locale;
    return models::localeText::format(millisecondsSince1970(day), zone, locale,
                                      models::localeText::abbreviatedDatePattern(locale));
}

} // namespace

WidgetSize widgetSize(WidgetFamily family)
{
    switch (family) {
    case WidgetFamily::small:
        return {170, 170};
    case WidgetFamily::medium:
        return {364, 170};
    case WidgetFamily::large:
        return {364, 382};
    case WidgetFamily::extraLarge:
        return {764, 382};
    }
    // Reached only by a value outside the enumerators, which gets the medium size. The switch has
    // no default label, so a compiler can warn when a new family lacks its case.
    return {364, 170};
}

// The order of the checks picks the message. A smoker in the entry wins even when the snapshot is
// signed out, and the sign-in hint comes before the hint about a chosen smoker, so a signed-out
// user who chose one is asked to sign in first.
std::optional<WidgetMessage> widgetMessage(const SmokerEntry &entry)
{
    if (entry.smoker)
        return std::nullopt;
    if (!entry.snapshot.signedIn)
        return WidgetMessage{u"Cinderly"_s, u"Sign in to Cinderly"_s};
    if (entry.choseSmoker)
        return WidgetMessage{u"Cinderly"_s, u"Choose a smoker in the widget's settings."_s};
    return WidgetMessage{u"No smoke in progress"_s, u"Start a smoke with a smoker to see it here."_s};
}

QList<SmokerSnapshot> extraLargeSmokers(const SharedSnapshot &snapshot)
{
    QList<SmokerSnapshot> smokers = snapshot.activeSmokers();
    // The size check matters because resize also grows a list: without it, one active smoker would
    // be followed by two default-constructed ones.
    if (smokers.size() > 3)
        smokers.resize(3);
    return smokers;
}

HeaderLine headerLine(const SmokerSnapshot &smoker, bool showsDevice)
{
    // Without a cook title the name moves up into the title, and `device` stays empty even if
    // showsDevice is true, so the name is not shown twice.
    if (!smoker.cookTitle)
        return HeaderLine{smoker.name, QString()};
    return HeaderLine{*smoker.cookTitle, showsDevice ? smoker.name : QString()};
}

AgeLine ageLine(const SmokerSnapshot &smoker, Date now, const QTimeZone &zone)
{
    switch (smoker.state) {
    case CookState::waiting:
        return {u"Waiting for the first reading"_s, QString()};
    case CookState::live:
    case CookState::stopped:
        return {u"as of "_s + readingTime(smoker, zone), QString()};
    case CookState::stale:
        return {u"Stale · as of "_s + readingTime(smoker, zone), u"clock.badge.exclamationmark"_s};
    case CookState::offline:
        return {u"Offline · last "_s + readingTime(smoker, zone), u"wifi.slash"_s};
    case CookState::notMonitoring:
        // Leaves the switch because this text is built in two steps below: "Not recording" alone,
        // or with the day of the last smoke when that date is known.
        break;
    }
    QString text = u"Not recording"_s;
    if (smoker.lastCookDate)
        text += u" · last smoke "_s + dayText(*smoker.lastCookDate, now, zone);
    return {text, QString()};
}

QString probeCaption(const ProbeSnapshot &probe, TemperatureUnit unit)
{
    if (!probe.target)
        return probe.name;
    return probe.name + u" → "_s + degreesText(probe.target, unit);
}

// The first rule that applies wins: dimmed state, target reached, arrival time, stall. A probe at
// 203 with target 203 reads "at target" even if it still carries a later etaAt or is marked
// stalled.
std::optional<QString> probeDetail(const ProbeSnapshot &probe, CookState state, Date now, const QTimeZone &zone)
{
    if (showsDimmed(state))
        return std::nullopt;
    // Compares the stored numbers and not the displayed ones, so rounding or the chosen unit
    // cannot change the outcome. Equality counts as reached.
    if (probe.value && probe.target && *probe.value >= *probe.target)
        return u"at target"_s;
    // An estimate that is not later than `now` is dropped rather than shown as a time gone by, and
    // the probe can then still read "stalled".
    if (probe.etaAt && *probe.etaAt > now)
        return u"about "_s + shortTime(*probe.etaAt, zone);
    if (probe.stalled)
        return u"stalled"_s;
    return std::nullopt;
}

QString probeAccessibilityLabel(const ProbeSnapshot &probe, TemperatureUnit unit, const QString &smokerName,
                                CookState state, Date now, const QTimeZone &zone)
{
    // Optional parts are appended and joined only at the end, so an absent target or detail leaves
    // no stray comma. The detail comes from probeDetail, which heroText also uses, so the spoken
    // and the shown wording agree.
    QStringList parts{smokerName, probe.name, spokenTemperature(probe.value, unit)};
    if (probe.target)
        parts.append(u"target "_s + QString::number(displayDegrees(probe.target, unit).value_or(0)));
    if (const std::optional<QString> detail = probeDetail(probe, state, now, zone))
        parts.append(*detail);
    return parts.join(u", "_s);
}

HeroText heroText(const SmokerSnapshot &smoker, TemperatureUnit unit, Date now, const QTimeZone &zone)
{
    HeroText hero;
    if (const std::optional<ProbeSnapshot> featured = featuredProbe(smoker.probes)) {
        hero.featuresProbe = true;
        hero.caption = probeCaption(*featured, unit);
        hero.value = degreesText(featured->value, unit);
        hero.detail = probeDetail(*featured, smoker.state, now, zone).value_or(QString());
        hero.accessibilityLabel = probeAccessibilityLabel(*featured, unit, smoker.name, smoker.state, now, zone);
        return hero;
    }
    // Without a featured probe the grill takes the big number; featuresProbe stays false and the
    // detail stays empty.
    hero.caption = u"Grill"_s;
    hero.value = degreesText(smoker.grill, unit);
    hero.accessibilityLabel = smoker.name + u", grill, "_s + spokenTemperature(smoker.grill, unit);
    return hero;
}

QList<ProbeSnapshot> otherProbes(const QList<ProbeSnapshot> &probes, const std::optional<ProbeSnapshot> &featured)
{
    QList<ProbeSnapshot> others;
    std::copy_if(probes.cbegin(), probes.cend(), std::back_inserter(others), [&](const ProbeSnapshot &probe) {
        // Probes are told apart by index, so two with the same name are not confused. With no
        // featured probe, each one that has a value passes.
        return probe.value && (!featured || probe.index != featured->index);
    });
    return others;
}

QList<ReadingRow> readingRows(const SmokerSnapshot &smoker, TemperatureUnit unit, int limit)
{
    const std::optional<ProbeSnapshot> featured = featuredProbe(smoker.probes);
    if (!featured)
        return {};
    QList<ReadingRow> rows;
    const QList<ProbeSnapshot> others = otherProbes(smoker.probes, featured);
    // The limit counts probes only, and the grill row comes on top: limit 2 with three other
    // probes gives two probe rows and the grill. A limit of zero or less leaves just the grill.
    // The explicit qsizetype lets std::min take an int and a qsizetype together.
    for (qsizetype i = 0; i < std::min<qsizetype>(limit, others.size()); ++i) {
        const ProbeSnapshot &probe = others[i];
        rows.append({probe.index, probe.name, degreesText(probe.value, unit),
                     probe.name + u", "_s + spokenTemperature(probe.value, unit)});
    }
    rows.append({std::nullopt, u"Grill"_s, degreesText(smoker.grill, unit), u"Grill, "_s + spokenTemperature(smoker.grill, unit)});
    return rows;
}

QList<MarkPreset> quickMarkList(const std::optional<QList<MarkPreset>> &quickMarks, bool hasOnSmokerMark)
{
    if (quickMarks)
        return *quickMarks;
    if (hasOnSmokerMark)
        return {MarkPreset::spritzed, MarkPreset::wrapped};
    return {MarkPreset::onSmoker, MarkPreset::spritzed};
}

QString setpointText(const SmokerSnapshot &smoker, TemperatureUnit unit)
{
    return degreesText(smoker.setpoint, unit);
}

QString setpointAccessibilityLabel(const SmokerSnapshot &smoker, TemperatureUnit unit)
{
    return u"Setpoint, "_s + spokenTemperature(smoker.setpoint, unit);
}

std::optional<QString> smokerLink(const SmokerSnapshot &smoker)
{
    // Percent-encoding leaves dots as they are, and URL handling reads "." and ".." as path steps,
    // so these ids cannot be encoded into a segment. Other ids can: "a/b" becomes "a%2Fb".
    if (smoker.id.isEmpty() || smoker.id == u"." || smoker.id == u"..")
        return std::nullopt;
    // Whatever the id holds ("/", "?", "#"), it stays one segment of the smoker path.
    return u"cinderly://smoker/"_s + QString::fromLatin1(QUrl::toPercentEncoding(smoker.id));
}

} // namespace cinderly::widgets
