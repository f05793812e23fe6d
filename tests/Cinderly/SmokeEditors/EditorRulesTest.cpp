// The rules the editors' sections keep by themselves: the phase list's limit and the duration
// steppers' bounds, the time zone's summary line and search, and the smoker an added device row
// takes.

#include "EditorFixture.h"

#include "Cinderly/SmokeEditors/DeviceChoice.h"
#include "Cinderly/SmokeEditors/EditorTime.h"
#include "Cinderly/SmokeEditors/PhaseListEditing.h"

#include <gtest/gtest.h>

#include <QtCore/qtimezone.h>
#include <QtCore/quuid.h>

using namespace Qt::StringLiterals;

namespace editorrulestest {
namespace {

using cinderly::PhaseKind;
using cinderly::PhaseListEditing;
using cinderly::SmokePhase;

QList<SmokePhase> phasesOfKind(PhaseKind kind, int count)
{
    QList<SmokePhase> phases;
    for (int i = 0; i < count; ++i)
        phases.append(SmokePhase::newPhase(kind));
    return phases;
}

// Twelve phases at most: the add control gives way at twelve, an add past it changes nothing, and
// a removal brings the control back.
TEST(PhaseList, HoldsTwelvePhasesAtMost)
{
    PhaseListEditing list;
    list.setPhases(phasesOfKind(PhaseKind::smoke, 11));
    EXPECT_TRUE(list.canAdd());
    list.add(u"rest"_s);
    ASSERT_EQ(list.phases().size(), 12);
    EXPECT_EQ(list.phases().back().kind, PhaseKind::rest);
    EXPECT_FALSE(list.canAdd());
    list.add(u"rest"_s);
    EXPECT_EQ(list.phases().size(), 12);
    list.remove(0);
    EXPECT_TRUE(list.canAdd());
}

// The hours stepper keeps the minutes, the minutes stepper counts them all and carries into the
// hours, and whatever either is given, the duration stays within a minute and 72 hours.
TEST(PhaseList, DurationStepsStayWithinAMinuteAndSeventyTwoHours)
{
    struct Case
    {
        const char *name;
        double seconds;
        // Hours set, or below 0 for minutes set.
        int hours;
        int totalMinutes;
        double stored;
        int shownHours;
        int shownMinutes;
    };
    const Case cases[] = {
        {"hours keep the minutes", 5400, 3, 0, 12600, 3, 30},
        {"72 hours drop the minutes that would pass the limit", 5400, 72, 0, 259200, 72, 0},
        {"hours past 72 are 72", 3600, 100, 0, 259200, 72, 0},
        {"no hours and no minutes are a minute", 3600, 0, 0, 60, 0, 1},
        {"a step of five minutes carries into the hours", 7080, -1, 123, 7380, 2, 3},
        {"minutes never go below one", 600, -1, 0, 60, 0, 1},
        {"minutes past 72 hours are 72 hours", 600, -1, 5000, 259200, 72, 0},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        PhaseListEditing list;
        SmokePhase phase = SmokePhase::newPhase(PhaseKind::smoke);
        phase.plannedDuration = row.seconds;
        list.setPhases({phase});
        if (row.hours >= 0)
            list.setHours(0, row.hours);
        else
            list.setMinutes(0, row.totalMinutes);
        EXPECT_EQ(list.phases()[0].plannedDuration, row.stored);
        const QVariantMap shown = list.rows().value(0).toMap();
        EXPECT_EQ(shown.value(u"hours"_s).toInt(), row.shownHours);
        EXPECT_EQ(shown.value(u"minutes"_s).toInt(), row.shownMinutes);
    }
}

cinderly::Date utc(int year, int month, int day)
{
    return cinderly::Date(std::chrono::milliseconds(QDateTime(QDate(year, month, day), QTime(12, 0), QTimeZone::utc()).toMSecsSinceEpoch()));
}

// The abbreviation in force at the anchor, then the id with blanks; an id the database does not
// know keeps its own name after the abbreviation of this device's zone.
TEST(TimeZones, TheSummaryNamesTheZoneAsItIsAtTheAnchor)
{
    struct Case
    {
        const char *name;
        QString zoneID;
        cinderly::Date at;
        QString summary;
    };
    const Case cases[] = {
        {"summer in New York", u"America/New_York"_s, utc(2026, 7, 4), u"EDT · America/New York"_s},
        {"winter in New York", u"America/New_York"_s, utc(2026, 1, 10), u"EST · America/New York"_s},
        {"summer in London", u"Europe/London"_s, utc(2026, 7, 4), u"BST · Europe/London"_s},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(cinderly::zoneSummary(row.zoneID, row.at), row.summary);
    }
    const QString unknown = cinderly::zoneSummary(u"Mars/Olympus_Mons"_s, utc(2026, 7, 4));
    EXPECT_TRUE(unknown.endsWith(u" · Mars/Olympus Mons"_s)) << unknown.toStdString();
    EXPECT_GT(unknown.indexOf(u" · "_s), 0) << "an abbreviation or the id comes first";
}

// The query matches the raw id, ignoring case, with a typed blank standing for the underscore.
TEST(TimeZones, TheSearchFindsIdsByAnyPartOfThem)
{
    const qsizetype known = QTimeZone::availableTimeZoneIds().size();
    EXPECT_EQ(cinderly::matchingZoneIDs(QString()).size(), known);
    for (const QString &query : {u"new york"_s, u"New_York"_s, u"NEW_YORK"_s, u"america/new"_s}) {
        SCOPED_TRACE(query.toStdString());
        EXPECT_TRUE(cinderly::matchingZoneIDs(query).contains(u"America/New_York"_s));
    }
    const QStringList european = cinderly::matchingZoneIDs(u"europe/"_s);
    EXPECT_TRUE(european.contains(u"Europe/London"_s));
    EXPECT_FALSE(european.contains(u"America/New_York"_s));
    EXPECT_TRUE(cinderly::matchingZoneIDs(u"no such place"_s).isEmpty());
}

cinderly::DeviceDraft row(std::optional<QString> smokerID)
{
    return cinderly::DeviceDraft{QUuid::createUuid(), std::move(smokerID)};
}

// An added row takes the first smoker, in the store's order, that no row uses, and none is offered
// from the fourth row on.
TEST(DeviceChoice, AnAddedRowTakesTheFirstSmokerNoRowUses)
{
    const QList<cinderly::Smoker> three{editortest::smoker(u"a"_s, u"Backyard"_s), editortest::smoker(u"b"_s, u"Patio"_s),
                                        editortest::smoker(u"c"_s, u"Cabin"_s)};
    QList<cinderly::Smoker> five = three;
    five.append({editortest::smoker(u"d"_s, u"Shed"_s), editortest::smoker(u"e"_s, u"Dock"_s)});
    struct Case
    {
        const char *name;
        QList<cinderly::DeviceDraft> devices;
        QList<cinderly::Smoker> smokers;
        std::optional<QString> offered;
    };
    const Case cases[] = {
        {"no smokers", {}, {}, std::nullopt},
        {"an empty section", {}, three, u"a"_s},
        {"the first taken", {row(u"a"_s)}, three, u"b"_s},
        {"a gap in the order", {row(u"b"_s)}, three, u"a"_s},
        {"every smoker taken", {row(u"a"_s), row(u"b"_s), row(u"c"_s)}, three, std::nullopt},
        {"rows without a smoker use none", {row(std::nullopt), row(std::nullopt)}, {three[0]}, u"a"_s},
        {"a smoker the account lost uses none", {row(u"gone"_s)}, three, u"a"_s},
        {"four rows are the most", {row(u"a"_s), row(u"b"_s), row(u"c"_s), row(u"d"_s)}, five, std::nullopt},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name);
        const std::optional<cinderly::Smoker> next = cinderly::DeviceChoice::nextFreeSmoker(entry.devices, entry.smokers);
        EXPECT_EQ(next ? std::optional(next->id) : std::nullopt, entry.offered);
    }

    // The list's Add follows the same rule until it runs out.
    editortest::StoreFixture fixture;
    fixture.setSmokers(three);
    cinderly::DeviceDraftListModel list;
    list.setStore(fixture.store.get());
    QStringList added;
    while (list.canAdd()) {
        list.add();
        added.append(list.devices().back().smokerID.value_or(QString()));
    }
    EXPECT_EQ(added, (QStringList{u"a"_s, u"b"_s, u"c"_s}));
}

} // namespace
} // namespace editorrulestest
