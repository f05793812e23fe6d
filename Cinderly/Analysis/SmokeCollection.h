#pragma once

// The smoke library's list as pure logic: its status scopes and its month headings.

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/Smoke.h"
#include "Platform/Json/RawValues.h"

#include <QtCore/qlist.h>
#include <QtCore/qlocale.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimezone.h>

namespace cinderly {

// Which smokes the library lists. Identified by its raw value.
enum class SmokeGroup { all, upcoming, now, past };

constexpr auto jsonRawValues(SmokeGroup)
{
    using enum SmokeGroup;
    return platform::json::rawValues<SmokeGroup>({{all, "all"}, {upcoming, "upcoming"}, {now, "now"}, {past, "past"}});
}

struct MonthGroup
{
    // The month's full name, followed by the year when it is not the current one.
    QString title;
    QList<Smoke> smokes;

    bool operator==(const MonthGroup &) const = default;
};

// The smokes under month headings, by the start in their summary first (else their start date).
// Groups come in the order of their first smoke and keep the input order inside; nothing is sorted.
QList<MonthGroup> groupedByMonth(const QList<Smoke> &smokes, Date now = currentDate(), const QLocale &locale = QLocale(),
                                 const QTimeZone &zone = QTimeZone::systemTimeZone());

} // namespace cinderly
