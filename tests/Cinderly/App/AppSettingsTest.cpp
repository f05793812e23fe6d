#include "Cinderly/App/AppSettings.h"

#include "Platform/UserDefaults.h"

#include <QtCore/qlocale.h>
#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using cinderly::AppSettings;
using cinderly::MarkPreset;
using cinderly::TemperatureUnit;

struct Settings
{
    std::shared_ptr<platform::UserDefaults> defaults = std::make_shared<platform::UserDefaults>();
    std::unique_ptr<AppSettings> settings;

    AppSettings &make()
    {
        settings = std::make_unique<AppSettings>(defaults);
        return *settings;
    }
};

TEST(AppSettings, AnEmptyOrUnreadableStoreReadsAsTheDefaults)
{
    const QLocale previous;
    for (const auto &[locale, unit] : {std::pair{QLocale::English, TemperatureUnit::fahrenheit},
                                      std::pair{QLocale::German, TemperatureUnit::celsius}}) {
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
        unreadable.defaults->setString(AppSettings::unitKey(), QStringLiteral("K"));
        unreadable.defaults->setStringList(AppSettings::quickMarksKey(),
                                           {QStringLiteral("sauced"), QStringLiteral("basted"), QStringLiteral("on-smoker")});
        unreadable.defaults->setString(AppSettings::liveActivitiesKey(), QStringLiteral("sometimes"));
        unreadable.defaults->setString(AppSettings::alertsOnThisDeviceKey(), QStringLiteral("false"));
        unreadable.defaults->setInteger(AppSettings::showInMenuBarKey(), 0);
        const AppSettings &read = unreadable.make();
        EXPECT_EQ(read.unit(), unit);
        EXPECT_EQ(read.quickMarks(), (QList<MarkPreset>{MarkPreset::sauced, MarkPreset::onSmoker}));
        EXPECT_EQ(read.liveActivities(), AppSettings::LiveActivityMode::everyCook);
        EXPECT_TRUE(read.alertsOnThisDevice());
        EXPECT_TRUE(read.showInMenuBar());
    }
    QLocale::setDefault(previous);
}

TEST(AppSettings, EveryAssignmentIsWrittenButOnlyAChangeNotifies)
{
    Settings fixture;
    AppSettings &settings = fixture.make();
    settings.setUnit(TemperatureUnit::fahrenheit);
    QSignalSpy unitChanged(&settings, &AppSettings::unitChanged);
    settings.setUnit(TemperatureUnit::celsius);
    settings.setUnit(TemperatureUnit::celsius);
    EXPECT_EQ(unitChanged.size(), 1);
    EXPECT_EQ(fixture.defaults->stringValue(AppSettings::unitKey()), QStringLiteral("C"));

    // A value written behind its back comes back on the next assignment, even of the same value.
    fixture.defaults->setString(AppSettings::unitKey(), QStringLiteral("F"));
    settings.setUnit(TemperatureUnit::celsius);
    EXPECT_EQ(fixture.defaults->stringValue(AppSettings::unitKey()), QStringLiteral("C"));

    settings.setMenuBarSmokerID(QStringLiteral("smk-1"));
    EXPECT_EQ(fixture.defaults->stringValue(AppSettings::menuBarSmokerKey()), QStringLiteral("smk-1"));
    settings.setMenuBarSmokerID(std::nullopt);
    EXPECT_FALSE(fixture.defaults->contains(AppSettings::menuBarSmokerKey()));

    settings.setQuickMarks({MarkPreset::addedPellets, MarkPreset::pulled});
    EXPECT_EQ(fixture.defaults->stringListValue(AppSettings::quickMarksKey()),
              (QStringList{QStringLiteral("added-pellets"), QStringLiteral("pulled")}));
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
    mutes.clear();
    settings.setMutedSmokers({QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_EQ(mutes, (std::vector<std::pair<QString, bool>>{{QStringLiteral("a"), false}, {QStringLiteral("c"), true}}));

    settings.applyQuietly(false, QStringLiteral("d"), true);
    EXPECT_FALSE(settings.alertsOnThisDevice());
    EXPECT_EQ(fixture.defaults->boolValue(AppSettings::alertsOnThisDeviceKey()), false);
    EXPECT_TRUE(settings.mutedSmokers().contains(QStringLiteral("d")));
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(mutes.size(), 2u);

    settings.setAlertsOnThisDevice(true);
    settings.setAlertsOnThisDevice(true);
    EXPECT_EQ(alerts, std::vector<bool>{true});
}

TEST(AppSettings, AllowsAlertsUnlessTurnedOffOrMuted)
{
    Settings fixture;
    AppSettings &settings = fixture.make();
    settings.setSmokerMuted(QStringLiteral("muted"), true);
    const auto alert = [](std::optional<QString> smokerID) {
        cinderly::ActiveAlert made;
        made.smokerID = std::move(smokerID);
        return made;
    };
    EXPECT_TRUE(settings.allowsAlert(alert(std::nullopt)));
    EXPECT_TRUE(settings.allowsAlert(alert(QStringLiteral("other"))));
    EXPECT_FALSE(settings.allowsAlert(alert(QStringLiteral("muted"))));
    settings.setAlertsOnThisDevice(false);
    EXPECT_FALSE(settings.allowsAlert(alert(std::nullopt)));
}

TEST(AppSettings, RecentSearchesKeepSixNewestFirstWithoutCaseDuplicates)
{
    Settings fixture;
    AppSettings &settings = fixture.make();
    settings.setRecentSearches({QStringLiteral("brisket"), QStringLiteral("ribs")});
    settings.rememberSearch(QStringLiteral("  ab\t"));
    EXPECT_EQ(settings.recentSearches().size(), 2);
    settings.rememberSearch(QStringLiteral(" Brisket "));
    EXPECT_EQ(settings.recentSearches(), (QStringList{QStringLiteral("Brisket"), QStringLiteral("ribs")}));
    for (const char *search : {"pork", "chuck", "turkey", "salmon", "wings"})
        settings.rememberSearch(QString::fromLatin1(search));
    EXPECT_EQ(settings.recentSearches(), (QStringList{QStringLiteral("wings"), QStringLiteral("salmon"), QStringLiteral("turkey"),
                                                      QStringLiteral("chuck"), QStringLiteral("pork"), QStringLiteral("Brisket")}));
    EXPECT_EQ(fixture.defaults->stringListValue(AppSettings::recentSearchesKey()), settings.recentSearches());
}

} // namespace
