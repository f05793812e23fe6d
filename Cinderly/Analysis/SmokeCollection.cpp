/*
 * Sorts nothing: one pass puts each smoke into the group of its month's title, found through a
 * hash, so smokes of one month meet even when others stand between them. A second hash keeps the
 * titles already worded.
 */
#include "Cinderly/Analysis/SmokeCollection.h"

#include "Cinderly/Analysis/SmokeSchedule.h"

#include "CinderlyModels/Presentation/LocaleText.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qhash.h>

namespace cinderly {

QList<MonthGroup> groupedByMonth(const QList<Smoke> &smokes, Date now, const QLocale &locale, const QTimeZone &zone)
{
    // Taken in the given zone like the smokes' dates, so both agree around New Year.
    const int thisYear = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(now), zone).date().year();
    QList<MonthGroup> groups;
    QHash<QString, qsizetype> groupOfTitle;
    // Titles by year and month, so that each is worded once.
    QHash<int, QString> titleOfMonth;
    for (const Smoke &smoke : smokes) {
        // The summary's start comes first here, unlike the smoke's start date.
        const Date date = smoke.summary ? smoke.summary->startAt : smokeStartDate(smoke);
        const QDate day = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(date), zone).date();
        // Unique per month: December 2024 gives 24300, January 2025 gives 24301.
        const int month = day.year() * 12 + day.month();
        auto title = titleOfMonth.find(month);
        if (title == titleOfMonth.end()) {
            QString text = locale.standaloneMonthName(day.month(), QLocale::LongFormat);
            if (day.year() != thisYear)
                text += u' ' + models::localeText::plainInteger(day.year(), locale);
            // Takes the iterator from insert, as the one from find marks the end.
            title = titleOfMonth.insert(month, text);
        }
        const auto group = groupOfTitle.constFind(*title);
        if (group != groupOfTitle.cend()) {
            groups[*group].smokes.append(smoke);
        } else {
            // Stores the index the new group is about to get, so this must precede the append.
            groupOfTitle.insert(*title, groups.size());
            groups.append(MonthGroup{*title, {smoke}});
        }
    }
    return groups;
}

} // namespace cinderly
