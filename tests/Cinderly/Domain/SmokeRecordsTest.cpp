/*
 * Checks the rules of smoke records and drafts: titles, list order, lookup by id, defaults, and
 * how a clock reading in a time zone becomes an instant. Small helpers fill in just the fields a
 * rule reads, while at and localText convert between local readings and instants. The last tests
 * tie a draft's default anchor to firstInstant, which settles times that a zone skips or repeats.
 */
#include "Cinderly/Domain/Smoke.h"
#include "Cinderly/Domain/SmokeDraft.h"
#include "Cinderly/Domain/WallClock.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

SmokeNote note(std::optional<MarkPreset> preset, const QString &text, int photoCount)
{
    SmokeNote n;
    n.preset = preset;
    n.text = text;
    n.photos.resize(photoCount);
    return n;
}

TEST(SmokeNote, titleFromPresetTextOrPhotos)
{
    struct Row
    {
        const char *name;
        SmokeNote note;
        QString title;
    };
    // The note preset adds no word of its own, so the title falls through to the text and then to
    // the photo count. Photos are named only when nothing else is left: the spritzed rows have two
    // and don't mention them.
    const Row rows[] = {
        {"plain note preset, one photo", note(MarkPreset::note, QString(), 1), u"Photo"_s},
        {"plain note preset, no photos", note(MarkPreset::note, QString(), 0), u"0 photos"_s},
        {"no preset, three photos", note(std::nullopt, QString(), 3), u"3 photos"_s},
        {"preset with text", note(MarkPreset::spritzed, u"apple juice"_s, 2), u"Spritzed · apple juice"_s},
        {"preset alone", note(MarkPreset::spritzed, QString(), 2), u"Spritzed"_s},
        {"plain note preset with text", note(MarkPreset::note, u"Bark set"_s, 0), u"Bark set"_s},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.note.title(), row.title) << row.name;

    // The copies differ in isPending alone, so equality has to include that flag.
    SmokeNote pending = note(std::nullopt, u"x"_s, 0);
    SmokeNote sent = pending;
    pending.isPending = true;
    EXPECT_NE(pending, sent);
    SmokePhoto photo;
    EXPECT_FALSE(photo.hasPendingThumbnail());
    // An empty byte array still counts as pending; what matters is that the field is set.
    photo.pendingThumbnail = QByteArray();
    EXPECT_TRUE(photo.hasPendingThumbnail());
}

SmokeDevice device(const QString &id, std::int64_t position, DeviceState state, std::optional<QString> cook)
{
    SmokeDevice d;
    d.id = id;
    d.position = position;
    d.state = state;
    d.cookID = std::move(cook);
    return d;
}

QList<QString> ids(const QList<SmokeDevice> &devices)
{
    QList<QString> result;
    for (const SmokeDevice &d : devices)
        result << d.id;
    return result;
}

TEST(Smoke, devicesAndPhasesByTheirRules)
{
    Smoke smoke;
    smoke.devices = {device(u"a"_s, 3, DeviceState::recording, u"c1"_s), device(u"b"_s, 1, DeviceState::stopped, u"c2"_s),
                     device(u"c"_s, 2, DeviceState::recording, std::nullopt), device(u"d"_s, 1, DeviceState::failed, u"c3"_s)};
    // recordingDevices keeps list order, so a at position 3 comes before c at 2. devicesWithCooks
    // sorts by position and keeps list order for ties: b and d share 1, then a. It drops c, which
    // has no cook, and ignores the state.
    EXPECT_EQ(ids(smoke.recordingDevices()), (QList<QString>{u"a"_s, u"c"_s}));
    EXPECT_EQ(ids(smoke.devicesWithCooks()), (QList<QString>{u"b"_s, u"d"_s, u"a"_s}));
    EXPECT_EQ(smoke.device(u"c")->position, 2);
    EXPECT_EQ(smoke.device(u"z"), nullptr);

    SmokePhase first = SmokePhase::newPhase(PhaseKind::rest);
    // The copy shares the first phase's id, so the lookup below must return the earlier of two
    // matches.
    SmokePhase second = first;
    second.name = u"Second"_s;
    smoke.phases = {first, second};
    EXPECT_EQ(smoke.phase(first.id)->name, u"Rest"_s);
    EXPECT_EQ(smoke.phase(u"new_"), nullptr);
}

TEST(SmokePhase, newPhaseTakesTheKindsDefaultsAndAFreshId)
{
    const SmokePhase phase = SmokePhase::newPhase(PhaseKind::smoke);
    EXPECT_EQ(phase.name, u"Smoke"_s);
    EXPECT_EQ(phase.plannedDuration, 28800);
    EXPECT_FALSE(phase.startedAt);
    // Four characters of prefix and eight more put the hyphen at index 12; three follow it, which
    // makes 16.
    ASSERT_EQ(phase.id.size(), 16);
    EXPECT_TRUE(phase.id.startsWith(u"new_"));
    EXPECT_EQ(phase.id.mid(12, 1), u"-"_s);
    EXPECT_EQ(phase.id.mid(4), phase.id.mid(4).toUpper());
    EXPECT_NE(SmokePhase::newPhase(PhaseKind::smoke).id, phase.id);

    EXPECT_EQ(platform::json::fromRawValue<PhaseKind>(std::string_view("Preheat")), std::nullopt);
    EXPECT_EQ(platform::json::fromRawValue<PhaseKind>(std::string_view("preheat")), PhaseKind::preheat);
}

TEST(SmokeDraft, defaultsDifferOnlyInTimeAndPhaseIds)
{
    SmokeDraft first;
    SmokeDraft second;
    ASSERT_EQ(first.phases.size(), 4);
    const PhaseKind kinds[] = {PhaseKind::preheat, PhaseKind::smoke, PhaseKind::tenderize, PhaseKind::rest};
    const double durations[] = {1800, 28800, 10800, 3600};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(first.phases[i].kind, kinds[i]);
        EXPECT_EQ(first.phases[i].plannedDuration, durations[i]);
        EXPECT_NE(first.phases[i].id, second.phases[i].id);
    }
    EXPECT_EQ(first.when, SmokeDraft::When::planAhead);
    EXPECT_EQ(first.anchor, ScheduleAnchor::end);
    EXPECT_EQ(first.timeZoneID, QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    // The anchor can depend on the moment of construction and phase ids are fresh per draft, so
    // both are aligned before the rest is compared.
    second.anchorAt = first.anchorAt;
    second.phases = first.phases;
    EXPECT_EQ(first, second);
}

Date at(const QTimeZone &zone, int year, int month, int day, int hour, int minute = 0)
{
    const QDateTime local(QDate(year, month, day), QTime(hour, minute), zone);
    return Date(std::chrono::milliseconds(local.toMSecsSinceEpoch()));
}

QString localText(Date date, const QTimeZone &zone)
{
    return QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(date), zone).toString(Qt::ISODate);
}

TEST(SmokeDraft, defaultAnchorIsFiveInTheAfternoonOfTheNextDay)
{
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    // At 08:00 in June the anchor still goes to the next day, although 17:00 is yet to come. In
    // the March case, adding 24 hours would land at 00:30 on 1 April, because 31 March has only 23
    // hours, and so pick the wrong day.
    EXPECT_EQ(localText(SmokeDraft::defaultAnchorAt(at(berlin, 2024, 1, 31, 23, 30), berlin), berlin),
              u"2024-02-01T17:00:00+01:00"_s);
    EXPECT_EQ(localText(SmokeDraft::defaultAnchorAt(at(berlin, 2024, 6, 10, 8), berlin), berlin),
              u"2024-06-11T17:00:00+02:00"_s);
    // The night the clocks go forward: a calendar day later, not 24 hours.
    EXPECT_EQ(localText(SmokeDraft::defaultAnchorAt(at(berlin, 2024, 3, 30, 23, 30), berlin), berlin),
              u"2024-03-31T17:00:00+02:00"_s);
}

// The changes of a zone in a year, found from its own data rather than written in.
QTimeZone::OffsetData changeIn(const QTimeZone &zone, int year, bool forward)
{
    const QDateTime start(QDate(year, 1, 1), QTime(0, 0), QTimeZone::utc());
    for (const QTimeZone::OffsetData &change : zone.transitions(start, start.addYears(1))) {
        const QTimeZone::OffsetData before = zone.previousTransition(change.atUtc);
        // A change is judged against the offset in force just before it; with no earlier
        // transition on record, the standard offset stands in.
        const int previousOffset = before.atUtc.isValid() ? before.offsetFromUtc : zone.standardTimeOffset(start);
        if ((change.offsetFromUtc > previousOffset) == forward)
            return change;
    }
    // The atUtc of this result is invalid, which callers check before using it.
    return {};
}

TEST(WallClock, aSkippedTimeMovesToTheChangeARepeatedOneTakesTheFirst)
{
    for (const char *name : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe"}) {
        SCOPED_TRACE(name);
        const QTimeZone zone(name);
        ASSERT_TRUE(zone.hasTransitions());

        const QTimeZone::OffsetData forward = changeIn(zone, 2024, true);
        ASSERT_TRUE(forward.atUtc.isValid());
        // A minute after the last minute before the change, on the clock as it was: skipped.
        const QDateTime lastBefore = forward.atUtc.addSecs(-60).toTimeZone(zone);
        // UTC only holds the reading here; built in the zone itself, a missing time would be
        // adjusted. Berlin's last minute is 01:59 on 31 March, so 02:00 is asked for and the
        // answer is the change itself, 01:00 UTC.
        const QDateTime skipped(lastBefore.date(), lastBefore.time().addSecs(60), QTimeZone::utc());
        EXPECT_EQ(firstInstant(skipped.date(), skipped.time(), zone),
                  Date(std::chrono::milliseconds(forward.atUtc.toMSecsSinceEpoch())));

        const QTimeZone::OffsetData backward = changeIn(zone, 2024, false);
        ASSERT_TRUE(backward.atUtc.isValid());
        // The clock reading a minute before the change comes round again after it.
        const QDateTime repeated = backward.atUtc.addSecs(-60).toTimeZone(zone);
        // Berlin reads 02:59 on 27 October at 00:59 UTC and again at 01:59 UTC. Only date and time
        // are passed on, so firstInstant has to choose the earlier one itself.
        EXPECT_EQ(firstInstant(repeated.date(), repeated.time(), zone),
                  Date(std::chrono::milliseconds(backward.atUtc.addSecs(-60).toMSecsSinceEpoch())));
    }
}

TEST(WallClock, aDayTheZoneSkippedWholeGoesToTheNextMidnight)
{
    // Samoa moved across the date line at the end of 2011 and had no 30 December.
    const QTimeZone apia("Pacific/Apia");
    ASSERT_TRUE(apia.isValid());
    // A missing day is treated like a missing hour: the answer is the instant of the change, and
    // the 17:00 asked for is not carried over.
    const Date anchor = SmokeDraft::defaultAnchorAt(at(apia, 2011, 12, 29, 8), apia);
    EXPECT_EQ(localText(anchor, apia), u"2011-12-31T00:00:00+14:00"_s);
    EXPECT_EQ(firstInstant(QDate(2011, 12, 30), QTime(17, 0), apia), anchor);
    EXPECT_EQ(firstInstant(QDate(), QTime(17, 0), apia), std::nullopt);
}

} // namespace

} // namespace cinderly
