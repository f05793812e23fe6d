#pragma once

// What the widget says about a smoker, and which of its pictures it shows: every text and every
// choice the views only display. Times are shown in the zone given (the system's in the program).

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/MarkPreset.h"
#include "Cinderly/Domain/SharedSnapshot.h"
#include "CinderlyWidgets/SmokerTimeline.h"
#include "Platform/Json/RawValues.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimezone.h>

#include <cstdint>
#include <optional>

namespace cinderly::widgets {

// The four sizes of the widget, each a fixed number of pixels.
enum class WidgetFamily { small, medium, large, extraLarge };

constexpr auto jsonRawValues(WidgetFamily)
{
    using enum WidgetFamily;
    return platform::json::rawValues<WidgetFamily>(
        {{small, "small"}, {medium, "medium"}, {large, "large"}, {extraLarge, "extra-large"}});
}

struct WidgetSize
{
    int width = 0;
    int height = 0;
};

WidgetSize widgetSize(WidgetFamily family);

// What the widget shows instead of a smoker: not signed in, the chosen smoker gone, nothing recording.
struct WidgetMessage
{
    QString title;
    QString message;

    bool operator==(const WidgetMessage &) const = default;
};

// None when the entry's smoker is shown.
std::optional<WidgetMessage> widgetMessage(const SmokerEntry &entry);

// The smokers of the extra-large widget: the first three that record, in the snapshot's order.
QList<SmokerSnapshot> extraLargeSmokers(const SharedSnapshot &snapshot);

// The header's line: the cook's title, else the smoker's name; `device` the smoker's name after a
// title where the layout shows the device, else empty.
struct HeaderLine
{
    QString title;
    QString device;

    bool operator==(const HeaderLine &) const = default;
};

HeaderLine headerLine(const SmokerSnapshot &smoker, bool showsDevice);

// The age line with its symbol (empty for none).
struct AgeLine
{
    QString text;
    QString symbol;

    bool operator==(const AgeLine &) const = default;
};

AgeLine ageLine(const SmokerSnapshot &smoker, Date now, const QTimeZone &zone = QTimeZone::systemTimeZone());

// "Flat → 203°".
QString probeCaption(const ProbeSnapshot &probe, TemperatureUnit unit);
// "at target", "about 4:10 PM" or "stalled"; none for a dimmed smoker or a probe with nothing to say.
std::optional<QString> probeDetail(const ProbeSnapshot &probe, CookState state, Date now,
                                   const QTimeZone &zone = QTimeZone::systemTimeZone());
// "Patio, Flat, 178 degrees Fahrenheit, target 203, about 4:10 PM".
QString probeAccessibilityLabel(const ProbeSnapshot &probe, TemperatureUnit unit, const QString &smokerName,
                                CookState state, Date now, const QTimeZone &zone = QTimeZone::systemTimeZone());

// The big number: the featured probe, else the grill.
struct HeroText
{
    bool featuresProbe = false;
    QString caption;
    QString value;
    // Empty for none.
    QString detail;
    QString accessibilityLabel;

    bool operator==(const HeroText &) const = default;
};

HeroText heroText(const SmokerSnapshot &smoker, TemperatureUnit unit, Date now,
                  const QTimeZone &zone = QTimeZone::systemTimeZone());

// The probes the readings list: those with a value other than the featured one.
QList<ProbeSnapshot> otherProbes(const QList<ProbeSnapshot> &probes, const std::optional<ProbeSnapshot> &featured);

struct ReadingRow
{
    // The probe's index for its series colour; none for the grill.
    std::optional<std::int64_t> probeIndex;
    QString name;
    QString value;
    QString accessibilityLabel;

    bool operator==(const ReadingRow &) const = default;
};

// Up to `limit` other probes, then the grill; nothing for a smoker without probes, whose grill the
// hero shows.
QList<ReadingRow> readingRows(const SmokerSnapshot &smoker, TemperatureUnit unit, int limit);

// The quick notes the buttons offer: the user's list when given, even empty; else on-the-smoker and
// spritzed, or spritzed and wrapped once the smoke has its on-the-smoker note.
QList<MarkPreset> quickMarkList(const std::optional<QList<MarkPreset>> &quickMarks, bool hasOnSmokerMark);

// The setpoint between the buttons and what it reads as.
QString setpointText(const SmokerSnapshot &smoker, TemperatureUnit unit);
QString setpointAccessibilityLabel(const SmokerSnapshot &smoker, TemperatureUnit unit);

// "cinderly://smoker/<id>", the id one percent-encoded path segment; none for an id that is no
// segment at all (empty, "." or "..").
std::optional<QString> smokerLink(const SmokerSnapshot &smoker);

} // namespace cinderly::widgets
