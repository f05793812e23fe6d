/*
 * Exercises AppSettings against a real platform::UserDefaults store, covering the value read for
 * an absent or unusable key, what an assignment writes, and which signals and callbacks it sets
 * off. The early tests share a small fixture that hands out both the settings and the store
 * beneath them, so a test can write to the store directly or look at the stored form. The later
 * tests keep the store in a file in a temporary folder and open a second store on the same path to
 * stand for the next start. They run a table of setters through refused writes and through a store
 * already filled with drafts.
 */
#include "Cinderly/App/AppSettings.h"

#include "CinderlyAPI/Core/InstallationID.h"
#include "Platform/UserDefaults.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qlocale.h>
#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using cinderly::AppSettings;
using cinderly::MarkPreset;
using cinderly::TemperatureUnit;

// Keeps the store reachable beside the settings made on it. The settings come later, through
// make(), so a test can first put values in the store for them to find.
struct Settings
{
    std::shared_ptr<platform::UserDefaults> defaults = std::make_shared<platform::UserDefaults>();
    std::unique_ptr<AppSettings> settings;

    // The reference is good until the next make() or the end of the fixture, since the fixture
    // owns the object and a second call replaces it.
    AppSettings &make()
    {
        settings = std::make_unique<AppSettings>(defaults);
        return *settings;
    }
};

TEST(AppSettings, AnEmptyOrUnreadableStoreReadsAsTheDefaults)
{
    // A default-constructed QLocale takes on the current default, so this holds the locale to put
    // back at the end. The checks in between are all EXPECT, which carry on after a failure, so
    // the restoring line is still reached.
    const QLocale previous;
    for (const auto &[locale, unit] : {std::pair{QLocale::English, TemperatureUnit::fahrenheit},
                                      std::pair{QLocale::German, TemperatureUnit::celsius}}) {
        // Set before any settings are made, because the unit of an empty store follows the default
        // locale: Fahrenheit for the United States, Celsius for Germany.
        QLocale::setDefault(QLocale(locale, locale == QLocale::English ? QLocale::UnitedStates : QLocale::Germany));
        Settings empty;
        const AppSettings &settings = empty.make();
        EXPECT_EQ(settings.unit(), unit);
        EXPECT_TRUE(settings.quickMarks().isEmpty());
        EXPECT_EQ(settings.liveActivities(), AppSettings::LiveActivityMode::everyCook);
        EXPECT_TRUE(settings.alertsOnThisDevice());
        EXPECT_TRUE(settings.mutedSmokers().isEmpty());
        EXPECT_TRUE(settings.showInMenuBar());
        EXPECT_FALSE(settings.menuBarSmokerID());
        EXPECT_FALSE(settings.hasCompletedSetup());
        EXPECT_TRUE(settings.recentSearches().isEmpty());

        Settings unreadable;
        // These values go in before make(). "K" names no known unit, so the locale's unit is
        // expected in its place.
        EXPECT_TRUE(unreadable.defaults->setString(AppSettings::unitKey(), QStringLiteral("K")));
        // An unknown entry costs only itself, not the list: "basted" is dropped, while "sauced"
        // and "on-smoker" stay in their order.
        EXPECT_TRUE(unreadable.defaults->setStringList(AppSettings::quickMarksKey(),
                                           {QStringLiteral("sauced"), QStringLiteral("basted"), QStringLiteral("on-smoker")}));
        EXPECT_TRUE(unreadable.defaults->setString(AppSettings::liveActivitiesKey(), QStringLiteral("sometimes")));
        // The text "false" and the integer 0 below are not booleans in the store. They must not be
        // converted to off; both settings read as their default, which is on.
        EXPECT_TRUE(unreadable.defaults->setString(AppSettings::alertsOnThisDeviceKey(), QStringLiteral("false")));
        EXPECT_TRUE(unreadable.defaults->setInteger(AppSettings::showInMenuBarKey(), 0));
        const AppSettings &read = unreadable.make();
        EXPECT_EQ(read.unit(), unit);
        EXPECT_EQ(read.quickMarks(), (QList<MarkPreset>{MarkPreset::sauced, MarkPreset::onSmoker}));
        EXPECT_EQ(read.liveActivities(), AppSettings::LiveActivityMode::everyCook);
        EXPECT_TRUE(read.alertsOnThisDevice());
        EXPECT_TRUE(read.showInMenuBar());
    }
    // The default locale belongs to the whole process, so leaving the German one in place would
    // change the unit that later tests see.
    QLocale::setDefault(previous);
}

TEST(AppSettings, EveryAssignmentIsWrittenButOnlyAChangeNotifies)
{
    Settings fixture;
    AppSettings &settings = fixture.make();
    // Starts from Fahrenheit whatever the machine's locale, so that the first Celsius below is
    // certain to be a change. The spy is made afterwards and does not count this step.
    settings.setUnit(TemperatureUnit::fahrenheit);
    QSignalSpy unitChanged(&settings, &AppSettings::unitChanged);
    settings.setUnit(TemperatureUnit::celsius);
    settings.setUnit(TemperatureUnit::celsius);
    EXPECT_EQ(unitChanged.size(), 1);
    EXPECT_EQ(fixture.defaults->stringValue(AppSettings::unitKey()), QStringLiteral("C"));

    // A value written behind its back comes back on the next assignment, even of the same value.
    EXPECT_TRUE(fixture.defaults->setString(AppSettings::unitKey(), QStringLiteral("F")));
    settings.setUnit(TemperatureUnit::celsius);
    EXPECT_EQ(fixture.defaults->stringValue(AppSettings::unitKey()), QStringLiteral("C"));

    settings.setMenuBarSmokerID(QStringLiteral("smk-1"));
    EXPECT_EQ(fixture.defaults->stringValue(AppSettings::menuBarSmokerKey()), QStringLiteral("smk-1"));
    // No smoker is stored as an absent key, not as an empty string.
    settings.setMenuBarSmokerID(std::nullopt);
    EXPECT_FALSE(fixture.defaults->contains(AppSettings::menuBarSmokerKey()));

    settings.setQuickMarks({MarkPreset::addedPellets, MarkPreset::pulled});
    EXPECT_EQ(fixture.defaults->stringListValue(AppSettings::quickMarksKey()),
              (QStringList{QStringLiteral("added-pellets"), QStringLiteral("pulled")}));
    // A second AppSettings on the same store has to parse the stored strings back into presets, so
    // this checks the reading side against the writing side.
    EXPECT_EQ(AppSettings(fixture.defaults).quickMarks(), settings.quickMarks());
}

TEST(AppSettings, AlertCallbacksFollowChangesUnlessQuiet)
{
    Settings fixture;
    AppSettings &settings = fixture.make();
    std::vector<std::pair<QString, bool>> mutes;
    std::vector<bool> alerts;
    settings.smokerMuteDidChange = [&](const QString &id, bool muted) { mutes.emplace_back(id, muted); };
    settings.alertsOnThisDeviceDidChange = [&](bool enabled) { alerts.push_back(enabled); };

    settings.setMutedSmokers({QStringLiteral("a"), QStringLiteral("b")});
    // Forgets the calls for "a" and "b", so that only the difference made by the next assignment
    // is compared.
    mutes.clear();
    settings.setMutedSmokers({QStringLiteral("b"), QStringLiteral("c")});
    // Going from {a, b} to {b, c} reports "a" as unmuted and then "c" as muted. "b" is in both
    // sets and gets no call.
    EXPECT_EQ(mutes, (std::vector<std::pair<QString, bool>>{{QStringLiteral("a"), false}, {QStringLiteral("c"), true}}));

    // Takes the alerts switch, a smoker and its muted state. Both changes take effect and the
    // switch is checked in the store too, but neither callback may run.
    settings.applyQuietly(false, QStringLiteral("d"), true);
    EXPECT_FALSE(settings.alertsOnThisDevice());
    EXPECT_EQ(fixture.defaults->boolValue(AppSettings::alertsOnThisDeviceKey()), false);
    EXPECT_TRUE(settings.mutedSmokers().contains(QStringLiteral("d")));
    EXPECT_TRUE(alerts.empty());
    // The two are still the calls for "a" and "c" from above; muting "d" added none.
    EXPECT_EQ(mutes.size(), 2u);

    // The quiet call left alerts off, so the first assignment is a change and calls back once. The
    // second finds them already on and stays silent.
    settings.setAlertsOnThisDevice(true);
    settings.setAlertsOnThisDevice(true);
    EXPECT_EQ(alerts, std::vector<bool>{true});
}

TEST(AppSettings, AllowsAlertsUnlessTurnedOffOrMuted)
{
    Settings fixture;
    AppSettings &settings = fixture.make();
    settings.setSmokerMuted(QStringLiteral("muted"), true);
    // Fills in only the smoker, leaving the rest of the alert at its defaults. An alert without a
    // smoker cannot be muted by one, so only the switch for the whole device can stop it.
    const auto alert = [](std::optional<QString> smokerID) {
        cinderly::ActiveAlert made;
        made.smokerID = std::move(smokerID);
        return made;
    };
    EXPECT_TRUE(settings.allowsAlert(alert(std::nullopt)));
    EXPECT_TRUE(settings.allowsAlert(alert(QStringLiteral("other"))));
    EXPECT_FALSE(settings.allowsAlert(alert(QStringLiteral("muted"))));
    // With the switch off, even an alert that no mute could match is held back.
    settings.setAlertsOnThisDevice(false);
    EXPECT_FALSE(settings.allowsAlert(alert(std::nullopt)));
}

TEST(AppSettings, RecentSearchesKeepSixNewestFirstWithoutCaseDuplicates)
{
    Settings fixture;
    AppSettings &settings = fixture.make();
    settings.setRecentSearches({QStringLiteral("brisket"), QStringLiteral("ribs")});
    // The text is five characters long but only two once trimmed, which is too short to remember,
    // so the list stays at two.
    settings.rememberSearch(QStringLiteral("  ab\t"));
    EXPECT_EQ(settings.recentSearches().size(), 2);
    // Matches "brisket" once trimmed and compared without case. The old entry goes, and the new
    // spelling takes its place at the front.
    settings.rememberSearch(QStringLiteral(" Brisket "));
    EXPECT_EQ(settings.recentSearches(), (QStringList{QStringLiteral("Brisket"), QStringLiteral("ribs")}));
    // Five more on top of "Brisket" and "ribs" would make seven, so the oldest, "ribs", falls off
    // the end.
    for (const char *search : {"pork", "chuck", "turkey", "salmon", "wings"})
        settings.rememberSearch(QString::fromLatin1(search));
    EXPECT_EQ(settings.recentSearches(), (QStringList{QStringLiteral("wings"), QStringLiteral("salmon"), QStringLiteral("turkey"),
                                                      QStringLiteral("chuck"), QStringLiteral("pork"), QStringLiteral("Brisket")}));
    EXPECT_EQ(fixture.defaults->stringListValue(AppSettings::recentSearchesKey()), settings.recentSearches());
}

// One assignment of each setter, away from the defaults, and what it shows once made.
struct SetterRow
{
    const char *name;
    std::function<void(AppSettings &)> assign;
    // Takes the settings as const so that the same check serves the object just assigned to and a
    // fresh one read from the file.
    std::function<bool(const AppSettings &)> shows;
};

// Worked out anew at each call, so the default locale must stay the same between a row's
// assignment and its check.
TemperatureUnit otherThanTheLocalesUnit()
{
    return AppSettings::localeUnit() == TemperatureUnit::celsius ? TemperatureUnit::fahrenheit : TemperatureUnit::celsius;
}

// Returns the same vector at each call. The refused-write test depends on that, as it compares the
// addresses of rows to tell whether it is at the first one.
const std::vector<SetterRow> &setterRows()
{
    static const std::vector<SetterRow> rows = {
        // Not the locale's, which an absent key reads as.
        {"unit", [](AppSettings &settings) { settings.setUnit(otherThanTheLocalesUnit()); },
         [](const AppSettings &settings) { return settings.unit() == otherThanTheLocalesUnit(); }},
        {"quick marks", [](AppSettings &settings) { settings.setQuickMarks({MarkPreset::wrapped, MarkPreset::spritzed}); },
         [](const AppSettings &settings) { return settings.quickMarks() == QList<MarkPreset>{MarkPreset::wrapped, MarkPreset::spritzed}; }},
        {"live activities", [](AppSettings &settings) { settings.setLiveActivities(AppSettings::LiveActivityMode::off); },
         [](const AppSettings &settings) { return settings.liveActivities() == AppSettings::LiveActivityMode::off; }},
        {"alerts on this device", [](AppSettings &settings) { settings.setAlertsOnThisDevice(false); },
         [](const AppSettings &settings) { return !settings.alertsOnThisDevice(); }},
        {"muted smokers", [](AppSettings &settings) { settings.setSmokerMuted(QStringLiteral("smk-2"), true); },
         [](const AppSettings &settings) { return settings.mutedSmokers() == QSet<QString>{QStringLiteral("smk-2")}; }},
        {"menu bar shown", [](AppSettings &settings) { settings.setShowInMenuBar(false); },
         [](const AppSettings &settings) { return !settings.showInMenuBar(); }},
        {"menu bar smoker", [](AppSettings &settings) { settings.setMenuBarSmokerID(QStringLiteral("smk-1")); },
         [](const AppSettings &settings) { return settings.menuBarSmokerID() == QStringLiteral("smk-1"); }},
        {"set-up done", [](AppSettings &settings) { settings.setHasCompletedSetup(true); },
         [](const AppSettings &settings) { return settings.hasCompletedSetup(); }},
        {"recent searches", [](AppSettings &settings) { settings.rememberSearch(QStringLiteral("pork butt")); },
         [](const AppSettings &settings) { return settings.recentSearches() == QStringList{QStringLiteral("pork butt")}; }},
    };
    return rows;
}

// A change the store refused stays on the screen, is said once with the store's reason, and is
// saved by the next write of any setting, so that the next start shows what the screen showed.
TEST(AppSettings, ARefusedWriteOfEachSetterIsSaidOnceAndSavedByTheNextWrite)
{
    for (const SetterRow &row : setterRows()) {
        SCOPED_TRACE(row.name);
        const testsupport::TemporaryFolder folder;
        const QString path = folder.filePath(QStringLiteral("config/UserDefaults.json"));
        auto defaults = std::make_shared<platform::UserDefaults>(path);
        AppSettings settings(defaults);
        // A later setting to write once the disk has room again; another one than the row's.
        const SetterRow &next = &row == &setterRows().front() ? setterRows().back() : setterRows().front();
        // Saved while there is still room, so the refused write meets a file that already holds a
        // setting. The same value is assigned again after the refusal, which still causes a write
        // because assignments are written even without a change.
        next.assign(settings);
        ASSERT_TRUE(next.shows(settings));
        QSignalSpy notSaved(&settings, &AppSettings::settingNotSaved);
        {
            // As on a full disk: no file of the program may grow past a few bytes.
            const testsupport::FileSizeLimit full(16);
            row.assign(settings);
        }
        // Stops the test here on a mismatch, since the next line takes the first signal's first
        // argument and needs one to be there.
        ASSERT_EQ(notSaved.size(), 1);
        EXPECT_EQ(notSaved.front().front().toString(), AppSettings::notSavedText(QString::fromLocal8Bit(std::strerror(EFBIG))));
        EXPECT_TRUE(row.shows(settings)) << "the refused change left the screen";
        // Opens a new store on the path, so the answer comes from the file and not from what the
        // first store holds in memory.
        EXPECT_FALSE(row.shows(AppSettings(std::make_shared<platform::UserDefaults>(path)))) << "a refused write reported as saved";

        next.assign(settings);
        EXPECT_EQ(notSaved.size(), 1) << "said again";
        const AppSettings nextStart(std::make_shared<platform::UserDefaults>(path));
        EXPECT_TRUE(row.shows(nextStart));
        EXPECT_TRUE(next.shows(nextStart));
    }
}

// A value the store turned away for the file's size is not kept by the store at all; the settings
// write it again with their next write, once there is room.
TEST(AppSettings, ASettingRefusedForTheFilesSizeIsSavedOnceThereIsRoom)
{
    const testsupport::TemporaryFolder folder;
    const QString path = folder.filePath(QStringLiteral("config/UserDefaults.json"));
    auto defaults = std::make_shared<platform::UserDefaults>(path);
    AppSettings settings(defaults);
    // Leaves 64 bytes below the limit. In JSON the filler's 16-character key, quotes, colon and
    // braces take at least 23 of them, so at most 41 remain. The three searches need 35 with their
    // quotes, commas and brackets, before their own key is counted, and so do not fit.
    const QString filler(qsizetype(platform::UserDefaults::largestFileBytes) - 64, u'x');
    ASSERT_TRUE(defaults->setString(QStringLiteral("Tessel.otherApps"), filler));
    QSignalSpy notSaved(&settings, &AppSettings::settingNotSaved);
    settings.setRecentSearches({QStringLiteral("brisket"), QStringLiteral("pork butt"), QStringLiteral("beef ribs")});
    ASSERT_EQ(notSaved.size(), 1);
    EXPECT_EQ(notSaved.front().front().toString(),
              AppSettings::notSavedText(platform::FileWriteResult::pastLimit(platform::UserDefaults::largestFileBytes).errorString));
    EXPECT_EQ(settings.recentSearches().size(), 3);

    // Frees nearly the whole file. The assignment that follows is of a different setting, which
    // shows that any later write brings the refused searches along.
    ASSERT_TRUE(defaults->remove(QStringLiteral("Tessel.otherApps")));
    settings.setUnit(otherThanTheLocalesUnit());
    EXPECT_EQ(notSaved.size(), 1);
    const AppSettings nextStart(std::make_shared<platform::UserDefaults>(path));
    EXPECT_EQ(nextStart.recentSearches(), settings.recentSearches());
    EXPECT_EQ(nextStart.unit(), otherThanTheLocalesUnit());
}

// Long support drafts once filled the preferences, and from then on no setting and no installation
// id was kept. With the drafts at their bound, every setting and a first start's installation id
// save and read back at the next start.
TEST(AppSettings, WithTheDraftsAtTheirBoundEverySettingSavesAndReadsBackAtTheNextStart)
{
    const testsupport::TemporaryFolder folder;
    const QString path = folder.filePath(QStringLiteral("config/UserDefaults.json"));
    auto defaults = std::make_shared<platform::UserDefaults>(path);
    // Every quote is escaped twice in the file, as a draft's JSON is.
    const QString draft(500'000, u'"');
    int drafts = 0;
    // Runs until the store turns a draft down. From then on the count equals the number accepted,
    // under keys ending in 0 up to one less than the count.
    while (defaults->setString(platform::UserDefaults::draftKeyPrefix() + QStringLiteral("cinderly.owner.") + QString::number(drafts), draft))
        ++drafts;
    // At least six drafts, or 3,000,000 characters, must have gone in; otherwise the loop ended
    // early and the store is not near its bound. It also makes sure that draft 0, read at the end,
    // exists.
    ASSERT_GT(drafts, 5);

    AppSettings settings(defaults);
    QSignalSpy notSaved(&settings, &AppSettings::settingNotSaved);
    // All rows go to one object. Each touches a different setting, so a later row does not undo an
    // earlier one and all can be checked together afterwards.
    for (const SetterRow &row : setterRows())
        row.assign(settings);
    // Asked for only now, with the drafts in place, so the id has to be stored in a store that
    // already refuses further drafts.
    const QString installation = cinderly::api::InstallationID::value(*defaults);
    EXPECT_TRUE(notSaved.isEmpty());

    const auto reopened = std::make_shared<platform::UserDefaults>(path);
    const AppSettings nextStart(reopened);
    for (const SetterRow &row : setterRows())
        EXPECT_TRUE(row.shows(nextStart)) << row.name;
    // An id that had not reached the file would be made afresh here and differ from the first.
    EXPECT_EQ(cinderly::api::InstallationID::value(*reopened), installation);
    // The settings and the id must not have found their room at the cost of a draft accepted
    // earlier.
    EXPECT_EQ(reopened->stringValue(platform::UserDefaults::draftKeyPrefix() + QStringLiteral("cinderly.owner.0")), draft);
}

} // namespace
