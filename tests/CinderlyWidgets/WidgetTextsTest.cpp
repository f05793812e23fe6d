/*
 * Feeds smoker snapshots with known values to the functions that word the widgets, and compares
 * the exact strings they return. The clock and the time zone are passed in as arguments, so the
 * results do not depend on the machine; the default locale is the one piece of global state, which
 * the fixture sets before each test and puts back afterwards. Where a rule has several cases, a
 * table of rows holds them, and the order in which one text wins over another is read from rows
 * that meet several conditions at once.
 */
#include "CinderlyWidgets/WidgetTexts.h"

#include "WidgetFixtures.h"

#include <QtCore/qlocale.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly::widgets {

namespace {

using widgettest::clockNow;
using widgettest::probeSnapshot;
using widgettest::recordingSmoker;

// Times read in English (US) at UTC: clockNow is 10:13 PM.
class WidgetTextsTest : public ::testing::Test
{
protected:
    // The default locale belongs to the whole process, so without TearDown the tests that run
    // later would format in US English too.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(m_locale); }

    const QTimeZone utc = QTimeZone::utc();

private:
    // Constructed with the fixture, before SetUp runs, so it holds the default locale from before
    // the change.
    QLocale m_locale;
};

TEST_F(WidgetTextsTest, messagesStandInForAMissingSmoker)
{
    struct Row
    {
        const char *name;
        bool signedIn;
        bool hasSmoker;
        bool choseSmoker;
        std::optional<WidgetMessage> message;
    };
    // A smoker in the entry rules out any message, even when signed out, as the last row shows.
    // Without one, being signed out comes first, then a choice that no longer leads to a smoker,
    // and last the plain case of nothing recording.
    const Row rows[] = {
        {"signed out, even with a chosen smoker", false, false, true, WidgetMessage{u"Cinderly"_s, u"Sign in to Cinderly"_s}},
        {"the chosen smoker is gone", true, false, true,
         WidgetMessage{u"Cinderly"_s, u"Choose a smoker in the widget's settings."_s}},
        {"nothing recording", true, false, false,
         WidgetMessage{u"No smoke in progress"_s, u"Start a smoke with a smoker to see it here."_s}},
        {"signed out with a smoker, as the placeholder", false, true, false, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SmokerEntry entry;
        entry.snapshot.signedIn = row.signedIn;
        if (row.hasSmoker)
            entry.smoker = widgettest::cookingSmoker(u"s1"_s);
        entry.choseSmoker = row.choseSmoker;
        EXPECT_EQ(widgetMessage(entry), row.message);
    }
}

TEST_F(WidgetTextsTest, theAgeLineFollowsTheState)
{
    using enum CookState;
    struct Row
    {
        CookState state;
        AgeLine age;
    };
    // Ten minutes before 10:13 PM gives the 10:03 PM in these rows. Each smoker gets both a last
    // reading and a last cook date, so the rows also show which one a state uses: notMonitoring
    // takes the cook date, waiting takes neither. Only stale and offline name a symbol in the
    // second field.
    const Row rows[] = {
        {waiting, {u"Waiting for the first reading"_s, QString()}},
        {live, {u"as of 10:03 PM"_s, QString()}},
        {stale, {u"Stale · as of 10:03 PM"_s, u"clock.badge.exclamationmark"_s}},
        {offline, {u"Offline · last 10:03 PM"_s, u"wifi.slash"_s}},
        {stopped, {u"as of 10:03 PM"_s, QString()}},
        {notMonitoring, {u"Not recording · last smoke Yesterday"_s, QString()}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.state));
        SmokerSnapshot smoker = recordingSmoker(u"s1"_s, row.state);
        smoker.lastReadingAt = clockNow - 10min;
        smoker.lastCookDate = clockNow - 24h;
        EXPECT_EQ(ageLine(smoker, clockNow, utc), row.age);
    }

    SmokerSnapshot smoker = recordingSmoker(u"s1"_s, live);
    // No reading time has been set on this smoker, so a dash takes its place.
    EXPECT_EQ(ageLine(smoker, clockNow, utc).text, u"as of —"_s);
    smoker.state = notMonitoring;
    EXPECT_EQ(ageLine(smoker, clockNow, utc).text, u"Not recording"_s);
    // Days are named by the calendar at the given time zone: an hour back is still the same day,
    // and 72 hours back is past Yesterday, so the date is written out.
    smoker.lastCookDate = clockNow - 1h;
    EXPECT_EQ(ageLine(smoker, clockNow, utc).text, u"Not recording · last smoke Today"_s);
    smoker.lastCookDate = clockNow - 72h;
    EXPECT_EQ(ageLine(smoker, clockNow, utc).text, u"Not recording · last smoke Nov 11, 2023"_s);
}

TEST_F(WidgetTextsTest, theHeaderNamesTheCookAndTheSmokerOnlyWhereTheDeviceShows)
{
    SmokerSnapshot smoker = widgettest::cookingSmoker(u"s1"_s);
    EXPECT_EQ(headerLine(smoker, true), (HeaderLine{u"Brisket"_s, u"Patio"_s}));
    EXPECT_EQ(headerLine(smoker, false), (HeaderLine{u"Brisket"_s, QString()}));
    // Without a cook title the smoker's name moves up to the first line, and the second stays
    // empty even though the device may show, so the name does not appear twice.
    smoker.cookTitle.reset();
    EXPECT_EQ(headerLine(smoker, true), (HeaderLine{u"Patio"_s, QString()}));
}

TEST_F(WidgetTextsTest, probeDetailsInTheirOrder)
{
    struct Row
    {
        const char *name;
        ProbeSnapshot probe;
        CookState state;
        std::optional<QString> detail;
    };
    // This probe meets all three conditions, target reached, estimate ahead and stalled, so its
    // row proves that the target wins.
    ProbeSnapshot atTarget = probeSnapshot(0, u"Flat"_s, 203, 203);
    atTarget.stalled = true;
    atTarget.etaAt = clockNow + 1h;
    ProbeSnapshot coming = probeSnapshot(0, u"Flat"_s, 178, 203);
    coming.etaAt = clockNow + 70min;
    coming.stalled = true;
    // A copy of the probe above with its estimate moved one minute into the past; the stall is
    // then the only thing left to tell.
    ProbeSnapshot stalled = coming;
    stalled.etaAt = clockNow - 1min;
    // The last three rows reuse probes that do have a detail in the rows above, so it is the state
    // alone that hides it. The estimate of 70 minutes after 10:13 PM reads as 11:23 PM.
    const Row rows[] = {
        {"at target beats a stall and an estimate", atTarget, CookState::live, u"at target"_s},
        {"an estimate still to come", coming, CookState::live, u"about 11:23 PM"_s},
        {"a past estimate leaves the stall", stalled, CookState::waiting, u"stalled"_s},
        {"nothing to say", probeSnapshot(0, u"Flat"_s, 150), CookState::live, std::nullopt},
        {"stale shows none", atTarget, CookState::stale, std::nullopt},
        {"offline shows none", coming, CookState::offline, std::nullopt},
        {"stopped shows none", stalled, CookState::stopped, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(probeDetail(row.probe, row.state, clockNow, utc), row.detail);
    }
    EXPECT_EQ(probeAccessibilityLabel(coming, TemperatureUnit::fahrenheit, u"Patio"_s, CookState::live, clockNow, utc),
              u"Patio, Flat, 178 degrees Fahrenheit, target 203, about 11:23 PM"_s);
    // The snapshot's temperatures are in Fahrenheit and are converted for display: (203 - 32) * 5
    // / 9 = 95. A probe without a target gets its bare name, with no arrow.
    EXPECT_EQ(probeCaption(coming, TemperatureUnit::celsius), u"Flat → 95°"_s);
    EXPECT_EQ(probeCaption(probeSnapshot(1, u"Point"_s, 150), TemperatureUnit::celsius), u"Point"_s);
}

TEST_F(WidgetTextsTest, theHeroFeaturesAProbeElseTheGrillAndTheReadingsListTheRest)
{
    SmokerSnapshot smoker = recordingSmoker(u"s1"_s, CookState::live);
    // With no probes the grill becomes the hero, and the readings must then leave it out or it
    // would show twice.
    EXPECT_EQ(heroText(smoker, TemperatureUnit::fahrenheit, clockNow, utc),
              (HeroText{false, u"Grill"_s, u"226°"_s, QString(), u"Patio, grill, 226 degrees Fahrenheit"_s}));
    EXPECT_TRUE(readingRows(smoker, TemperatureUnit::fahrenheit, 2).isEmpty()) << "the hero shows the grill already";

    // With neither a probe value nor a grill value, the hero still names the probe and shows a
    // dash, and the grill keeps its row as unknown.
    smoker.probes = {probeSnapshot(0, u"Flat"_s, std::nullopt)};
    smoker.grill.reset();
    const HeroText unknown = heroText(smoker, TemperatureUnit::fahrenheit, clockNow, utc);
    EXPECT_EQ(unknown.value, u"—"_s);
    EXPECT_EQ(unknown.accessibilityLabel, u"Patio, Flat, unknown"_s);
    EXPECT_EQ(readingRows(smoker, TemperatureUnit::fahrenheit, 2),
              (QList<ReadingRow>{{std::nullopt, u"Grill"_s, u"—"_s, u"Grill, unknown"_s}}));

    smoker.grill = 226;
    // The list is deliberately not in the order of the probes' numbers. Flat, number 0 and the one
    // with a target, becomes the hero although Ribs stands first.
    smoker.probes = {probeSnapshot(2, u"Ribs"_s, 160), probeSnapshot(0, u"Flat"_s, 178, 203),
                     probeSnapshot(3, u"Dry"_s, std::nullopt), probeSnapshot(1, u"Point"_s, 171)};
    EXPECT_EQ(heroText(smoker, TemperatureUnit::fahrenheit, clockNow, utc).caption, u"Flat → 203°"_s);
    // The limit counts probes and the grill comes on top, so 1 gives two rows. The rest keep their
    // order in the list: Ribs, number 2, comes before Point, number 1. With a limit of 5 the rows
    // are Ribs, Point and the grill, and with 0 the grill alone.
    const QList<ReadingRow> rows = readingRows(smoker, TemperatureUnit::fahrenheit, 1);
    EXPECT_EQ(rows, (QList<ReadingRow>{{2, u"Ribs"_s, u"160°"_s, u"Ribs, 160 degrees Fahrenheit"_s},
                                       {std::nullopt, u"Grill"_s, u"226°"_s, u"Grill, 226 degrees Fahrenheit"_s}}));
    EXPECT_EQ(readingRows(smoker, TemperatureUnit::fahrenheit, 5).size(), 3) << "a probe without a value is never listed";
    EXPECT_EQ(readingRows(smoker, TemperatureUnit::fahrenheit, 0).size(), 1);
}

TEST_F(WidgetTextsTest, quickNotesSetpointAndLink)
{
    // The flag matters only while nothing has been chosen. An empty list is a choice too and stays
    // empty instead of falling back to the defaults, and a chosen list keeps its order.
    EXPECT_EQ(quickMarkList(std::nullopt, false), (QList<MarkPreset>{MarkPreset::onSmoker, MarkPreset::spritzed}));
    EXPECT_EQ(quickMarkList(std::nullopt, true), (QList<MarkPreset>{MarkPreset::spritzed, MarkPreset::wrapped}));
    EXPECT_EQ(quickMarkList(QList<MarkPreset>{}, false), QList<MarkPreset>{});
    EXPECT_EQ(quickMarkList(QList<MarkPreset>{MarkPreset::sauced, MarkPreset::flipped}, true),
              (QList<MarkPreset>{MarkPreset::sauced, MarkPreset::flipped}));

    SmokerSnapshot smoker = recordingSmoker(u"s1"_s, CookState::live);
    smoker.setpoint.reset();
    EXPECT_EQ(setpointText(smoker, TemperatureUnit::fahrenheit), u"—"_s);
    EXPECT_EQ(setpointAccessibilityLabel(smoker, TemperatureUnit::fahrenheit), u"Setpoint, unknown"_s);

    struct LinkRow
    {
        QString id;
        std::optional<QString> link;
    };
    // The id must stay a single path segment, so slash, question mark and hash are escaped, and
    // other characters as their UTF-8 bytes: é becomes %C3%A9. Dots are not escaped, so an id of
    // just two dots would be read as a step up the path and gets no link, while ../x is harmless
    // once its slash is escaped.
    const LinkRow links[] = {
        {u"abc"_s, u"cinderly://smoker/abc"_s},
        {u"a/b?c#d"_s, u"cinderly://smoker/a%2Fb%3Fc%23d"_s},
        {u"../x"_s, u"cinderly://smoker/..%2Fx"_s},
        {u"é 1"_s, u"cinderly://smoker/%C3%A9%201"_s},
        {u".."_s, std::nullopt},
        {u""_s, std::nullopt},
    };
    for (const LinkRow &row : links) {
        smoker.id = row.id;
        EXPECT_EQ(smokerLink(smoker), row.link) << row.id.toStdString();
    }
}

TEST_F(WidgetTextsTest, theExtraLargeWidgetShowsTheFirstThreeRecordingSmokers)
{
    QList<SmokerSnapshot> smokers;
    // Only b has stopped. It must be passed over without using up a place, which is why d still
    // gets in as the third, and e and f are left out.
    for (const QString &id : {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s})
        smokers.append(recordingSmoker(id, id == u"b" ? CookState::stopped : CookState::live));
    QStringList ids;
    for (const SmokerSnapshot &smoker : extraLargeSmokers(widgettest::signedInSnapshot(smokers)))
        ids.append(smoker.id);
    EXPECT_EQ(ids, (QStringList{u"a"_s, u"c"_s, u"d"_s}));
    // A list with just the stopped smoker gives an empty result rather than falling back to it.
    EXPECT_TRUE(extraLargeSmokers(widgettest::signedInSnapshot({smokers[1]})).isEmpty());
}

} // namespace

} // namespace cinderly::widgets
