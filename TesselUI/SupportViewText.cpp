/*
 * Builds display texts and small maps for the support and diagnostics views from plain values,
 * keeping no state of its own. Times from QML pass through timeOf() first, so a missing one ends
 * as empty text. The relative date takes "now" as an argument in its second overload, which makes
 * its result depend on its inputs alone.
 */
#include "TesselUI/SupportViewText.h"

#include "TesselCore/ByteCountText.h"
#include "TesselDiagnostics/DiagnosticDescription.h"
#include "TesselDiagnostics/LogTimeframe.h"

#include "Platform/LocaleText.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

std::optional<std::chrono::system_clock::time_point> timeOf(const QVariant &milliseconds)
{
    bool ok = false;
    const double value = milliseconds.toDouble(&ok);
    // A null variant can still convert to 0 successfully, which would show as a date in 1970.
    if (!milliseconds.isValid() || milliseconds.isNull() || !ok)
        return std::nullopt;
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(qint64(value)));
}

QString counted(qint64 count, const QString &unit)
{
    // Only 1 is singular: "1 hour", "2 hours". The plural is a bare "s", which fits each name in
    // the units table.
    return QString::number(count) + u' ' + unit + (count == 1 ? QString() : u"s"_s);
}

} // namespace

SupportViewText::SupportViewText(QObject *parent) : QObject(parent) {}

QString SupportViewText::byteCount(double bytes)
{
    return fileByteCountText(qint64(bytes));
}

QString SupportViewText::relativeDate(const QVariant &milliseconds)
{
    const auto time = timeOf(milliseconds);
    return time ? relativeDate(*time, std::chrono::system_clock::now()) : QString();
}

QString SupportViewText::relativeDate(std::chrono::system_clock::time_point time,
                                      std::chrono::system_clock::time_point now)
{
    using namespace std::chrono;
    const qint64 seconds = duration_cast<std::chrono::seconds>(time - now).count();
    // Negative means past, and zero counts as past; under a minute either way reads "now".
    const bool past = seconds <= 0;
    const qint64 span = past ? -seconds : seconds;
    if (span < 60)
        return u"now"_s;
    struct Unit
    {
        qint64 seconds;
        const char16_t *name;
        const char16_t *last;
        const char16_t *next;
    };
    // Largest first, since the first unit that fits at least once is used. Months are 30 days and
    // years 365, so 360 days reads "12 months ago". Hours and minutes have no special word and
    // fall through to "1 hour ago".
    static constexpr Unit units[] = {
        {31'536'000, u"year", u"last year", u"next year"}, {2'592'000, u"month", u"last month", u"next month"},
        {604'800, u"week", u"last week", u"next week"},    {86'400, u"day", u"yesterday", u"tomorrow"},
        {3'600, u"hour", nullptr, nullptr},                {60, u"minute", nullptr, nullptr},
    };
    for (const Unit &unit : units) {
        // Whole units, rounded down: 12,000 seconds ago gives 0 days, then 3 hours, so "3 hours
        // ago". Days are elapsed time, not calendar days: 30 hours ago is "yesterday".
        const qint64 count = span / unit.seconds;
        if (count < 1)
            continue;
        if (count == 1 && unit.last)
            return QString::fromUtf16(past ? unit.last : unit.next);
        const QString amount = counted(count, QString::fromUtf16(unit.name));
        return past ? amount + u" ago"_s : u"in "_s + amount;
    }
    // Not reached, as a span of 60 or more fits the minute row.
    return u"now"_s;
}

QString SupportViewText::dateTime(const QVariant &milliseconds)
{
    const auto time = timeOf(milliseconds);
    if (!time)
        return {};
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(time->time_since_epoch()).count());
    const QLocale locale;
    return locale.toString(local, platform::localeText::shortDateTimePattern(locale));
}

QString SupportViewText::movedTickets(int count)
{
    return u"Moved %1 %2 from this installation to your account."_s.arg(count).arg(count == 1 ? u"ticket"_s
                                                                                                : u"tickets"_s);
}

QString SupportViewText::descriptionCounter(int length)
{
    // The limit itself, 3200, still gives empty text. Digit grouping below follows the default
    // locale.
    if (length <= 3200)
        return {};
    const QLocale locale;
    return locale.toString(length) + u" / "_s + locale.toString(int(DiagnosticDescription::maximumLength));
}

QVariantList SupportViewText::timeframes()
{
    QVariantList list;
    for (const LogTimeframe timeframe : allLogTimeframes)
        list.append(QVariantMap{{u"value"_s, rawValue(timeframe)}, {u"title"_s, title(timeframe)}});
    return list;
}

QVariantMap SupportViewText::attachmentRow(const QVariantMap &file)
{
    const QString name = file.value(u"name"_s).toString();
    // A file without a name, or with no name key at all, is treated as deleted; it then gets no
    // button, even if marked ready.
    const bool deleted = file.value(u"isDeleted"_s).toBool() || name.isEmpty();
    const bool ready = file.value(u"isReady"_s).toBool();
    return {{u"title"_s, deleted ? u"File deleted"_s : name},
            {u"size"_s, byteCount(file.value(u"bytes"_s).toDouble())},
            {u"hasButton"_s, !deleted},
            {u"buttonTitle"_s, ready ? u"Download"_s : u"Unavailable"_s},
            {u"buttonEnabled"_s, !deleted && ready},
            {u"buttonName"_s, ready ? u"Download "_s + name : name + u" unavailable"_s}};
}

} // namespace tessel

#include "moc_SupportViewText.cpp"
