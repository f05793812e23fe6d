/*
 * Checks which cook the menu bar follows, the title made from it, and how the panel shares out the
 * smokes and steps a setpoint. The store fixtures boil a result down to a short string of ids, so
 * one comparison covers the whole choice. Where a test needs both, it loads smokers and cooks
 * before it sets the smokes that refer to them by id. The tests of the title's wording mostly pass
 * a cook and alerts straight in, without a store.
 */
#include "SceneFixtures.h"

#include "Cinderly/Scenes/MenuBarTitle.h"

using namespace Qt::StringLiterals;

namespace scenestest {

namespace {

using cinderly::AlertLevel;
using cinderly::CookState;

class MenuBarCookTest : public SceneStoreTest
{
protected:
    // Gives "none" when no cook is followed, so no cook in these tests may have that id.
    QString followed(const std::optional<QString> &wanted = std::nullopt)
    {
        const std::optional<cinderly::Cook> cook = cinderly::menuBarCook(store, wanted);
        return cook ? cook->id : u"none"_s;
    }
};

TEST_F(MenuBarCookTest, theWantedSmokerFirstThenTheSmokesInProgressThenAnyActiveCook)
{
    // The stale cook is listed first, so taking the first in the list would give ca and fail.
    load({smoker(u"a"_s, u"Kettle"_s), smoker(u"b"_s, u"Offset"_s), smoker(u"c"_s, u"Pellet"_s)},
         {cook(u"ca"_s, u"a"_s, CookState::stale), cook(u"cb"_s, u"b"_s, CookState::live),
          cook(u"cc"_s, u"c"_s, CookState::live, 9)});
    EXPECT_EQ(followed(), u"cb"_s) << "no smoke: the first of the store's active cooks (live, the latest start)";
    EXPECT_EQ(followed(u"a"_s), u"ca"_s) << "the wanted smoker's active cook, live or not";

    // The earlier smoke has no live cook, the later one has: the live cook wins.
    setSmokes({runningSmoke(u"early"_s, 8, {u"ca"_s}), runningSmoke(u"late"_s, 9, {u"cb"_s})});
    EXPECT_EQ(followed(), u"cb"_s);
    EXPECT_EQ(followed(u"nobody"_s), u"cb"_s) << "a wanted smoker without an active cook falls back";
    // The wanted smoker is looked up among all active cooks, not just those of the smokes in
    // progress.
    EXPECT_EQ(followed(u"c"_s), u"cc"_s) << "a wanted smoker's cook that belongs to no smoke";

    // Two smokes with live cooks: the one that started earlier.
    setSmokes({runningSmoke(u"late"_s, 9, {u"cb"_s}), runningSmoke(u"early"_s, 8, {u"cc"_s})});
    // The later smoke is listed first here, so the start time decides and not the order of the
    // list.
    EXPECT_EQ(followed(), u"cc"_s);
}

TEST_F(MenuBarCookTest, withinASmokeTheLowerPositionWinsAndUnknownCooksAreSkipped)
{
    // Both cooks are live, which leaves the device's position as the deciding fact.
    load({smoker(u"a"_s, u"Kettle"_s), smoker(u"b"_s, u"Offset"_s)},
         {cook(u"ca"_s, u"a"_s, CookState::live), cook(u"cb"_s, u"b"_s, CookState::live)});
    cinderly::Smoke smoke = runningSmoke(u"s"_s, 8, {});
    // The second argument is the position: cb at 1 wins over ca at 2, although ca is listed first.
    smoke.devices = {grillDevice(u"d2"_s, 2, u"ca"_s, u"a"_s), grillDevice(u"d1"_s, 1, u"cb"_s, u"b"_s)};
    setSmokes({smoke});
    EXPECT_EQ(followed(), u"cb"_s);

    // The device names a cook the store does not hold. That must not end the search with nothing
    // while other cooks are active.
    smoke.devices = {grillDevice(u"d1"_s, 1, u"missing"_s, u"x"_s)};
    setSmokes({smoke});
    EXPECT_EQ(followed(), u"ca"_s) << "no device cook is held: the first of the active cooks";
}

TEST_F(MenuBarCookTest, withoutAnySmokeOrActiveCookThereIsNone)
{
    // A stopped cook is not active, so the store counts as having none to follow.
    load({smoker(u"a"_s, u"Kettle"_s)}, {cook(u"ca"_s, u"a"_s, CookState::stopped)});
    EXPECT_EQ(followed(), u"none"_s);
    // With no cook the text is empty, and the symbol and the spoken name stand alone.
    EXPECT_EQ(cinderly::menuBarTitle(store, cinderly::TemperatureUnit::fahrenheit, std::nullopt),
              (cinderly::MenuBarTitle{QString(), u"flame.fill"_s, u"Cinderly"_s}));
}

TEST(MenuBarTitleText, aTitleForEachStateOfTheCook)
{
    using cinderly::TemperatureUnit;
    // The smoker's name is set because the spoken title uses it when no probe has a value.
    const auto withReadings = [](QList<cinderly::Reading> readings) {
        cinderly::Cook made = cook(u"c"_s, u"s"_s, CookState::live);
        made.smokerName = u"Kettle"_s;
        for (const cinderly::Reading &each : readings)
            made.readings.append(each);
        return made;
    };
    const QString thirty = u"Brisket reached its target!"_s + u"!!!"_s;
    // Guards the alert case below: the title must be longer than 24 characters, or nothing would
    // be cut.
    ASSERT_EQ(thirty.size(), 30);
    struct Case
    {
        const char *name;
        cinderly::Cook cook;
        QList<cinderly::ActiveAlert> alerts;
        TemperatureUnit unit;
        cinderly::MenuBarTitle title;
    };
    // Values are converted, then rounded: 225 °F is 107.2 °C and shows as 107, and 165.4 shows as
    // 165. Probes are numbered from 1, so a value at index 2 is "Probe 3". In the fourth case the
    // last reading has no probe value, and the 150 of the reading before must not be brought back.
    const Case cases[] = {
        {"no readings", withReadings({}), {}, TemperatureUnit::fahrenheit,
         {u"\u2014"_s, u"flame.fill"_s, u"Kettle, grill, unknown"_s}},
        {"grill only, in Celsius", withReadings({reading(11, 225, {std::nullopt})}), {}, TemperatureUnit::celsius,
         {u"107\u00B0"_s, u"flame.fill"_s, u"Kettle, grill, 107 degrees Celsius"_s}},
        {"the third probe is the first with a value",
         withReadings({reading(11, 250, {std::nullopt, std::nullopt, 165.4})}), {}, TemperatureUnit::fahrenheit,
         {u"165\u00B0 \u00B7 250\u00B0"_s, u"flame.fill"_s,
          u"Probe 3, 165 degrees Fahrenheit. Grill, 250 degrees Fahrenheit"_s}},
        {"only the last reading counts", withReadings({reading(10, 240, {150}), reading(11, 245, {})}), {},
         TemperatureUnit::fahrenheit, {u"245\u00B0"_s, u"flame.fill"_s, u"Kettle, grill, 245 degrees Fahrenheit"_s}},
        {"a time-sensitive alert, cut to 24 characters and spoken whole",
         withReadings({reading(11, 250, {165})}),
         {alert(u"a1"_s, u"s"_s, AlertLevel::timeSensitive, 11, thirty)}, TemperatureUnit::fahrenheit,
         {thirty.left(24), u"exclamationmark.triangle.fill"_s, thirty}},
        {"active and passive alerts leave the temperatures",
         withReadings({reading(11, 250, {165})}),
         {alert(u"a1"_s, u"s"_s, AlertLevel::active, 11, u"Lid open"_s),
          alert(u"a2"_s, u"s"_s, AlertLevel::passive, 11, u"Low pellets"_s)},
         TemperatureUnit::fahrenheit,
         {u"165\u00B0 \u00B7 250\u00B0"_s, u"flame.fill"_s, u"Probe 1, 165 degrees Fahrenheit. Grill, 250 degrees Fahrenheit"_s}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(cinderly::menuBarTitle(each.cook, each.alerts, each.unit), each.title);
    }
}

// A cut after 24 code units would keep the e and drop its accent. Counted in whole characters, the
// cut falls after 23 + 2 = 25 code units.
TEST(MenuBarTitleText, anAlertTitleIsCutBetweenCharactersNeverInsideOne)
{
    // 23 letters, then an e with a combining accent: the 24th character is two code units.
    const QString title = QString(23, u'a') + u"e\u0301 and more"_s;
    const cinderly::MenuBarTitle shown = cinderly::menuBarTitle(
        cook(u"c"_s, u"s"_s, CookState::live), {alert(u"a"_s, u"s"_s, AlertLevel::timeSensitive, 11, title)},
        cinderly::TemperatureUnit::fahrenheit);
    EXPECT_EQ(shown.text, QString(23, u'a') + u"e\u0301"_s);
}

TEST_F(MenuBarCookTest, theNewestTimeSensitiveAlertOfTheFollowedSmokerIsShown)
{
    // The alert at 11.5 is the newest of all but belongs to grill b. Among those of the followed
    // grill a, 11 is later than 10. The older one is listed first, so taking the first would fail.
    load({smoker(u"a"_s, u"Kettle"_s)}, {cook(u"ca"_s, u"a"_s, CookState::live)},
         {alert(u"old"_s, u"a"_s, AlertLevel::timeSensitive, 10, u"Older"_s),
          alert(u"new"_s, u"a"_s, AlertLevel::timeSensitive, 11, u"Newer"_s),
          alert(u"other"_s, u"b"_s, AlertLevel::timeSensitive, 11.5, u"Another grill"_s)});
    EXPECT_EQ(cinderly::menuBarTitle(store, cinderly::TemperatureUnit::fahrenheit, std::nullopt).text, u"Newer"_s);
}

class MenuBarPanelTest : public SceneStoreTest
{
protected:
    // Writes the panel's content as one line, such as "late cook cb also [early] next plan", with
    // "-" for a missing card smoke, cook or next smoke. The first argument is the smoker picked in
    // the panel, the second the one from the setting.
    QString describe(const std::optional<QString> &chosen = std::nullopt, const std::optional<QString> &setting = std::nullopt)
    {
        const cinderly::MenuBarPanelContent content = cinderly::menuBarPanelContent(store, chosen, setting);
        QStringList others;
        for (const cinderly::Smoke &smoke : content.otherSmokes)
            others.append(smoke.id);
        return (content.cardSmoke ? content.cardSmoke->id : u"-"_s) + u" cook "_s
               + (content.cook ? content.cook->id : u"-"_s) + u" also ["_s + others.join(u',') + u"] next "_s
               + (content.nextSmoke ? content.nextSmoke->id : u"-"_s);
    }
};

TEST_F(MenuBarPanelTest, theCardTheOtherSmokesAndTheNext)
{
    EXPECT_EQ(describe(), u"- cook - also [] next -"_s);

    load({smoker(u"a"_s, u"Kettle"_s), smoker(u"b"_s, u"Offset"_s), smoker(u"c"_s, u"Pellet"_s)},
         {cook(u"ca"_s, u"a"_s, CookState::stale), cook(u"cb"_s, u"b"_s, CookState::live),
          cook(u"cc"_s, u"c"_s, CookState::live)});
    // The planned smoke has to appear as the next one and never among the others in progress.
    setSmokes({runningSmoke(u"early"_s, 8, {u"ca"_s}), runningSmoke(u"late"_s, 9, {u"cb"_s}),
               runningSmoke(u"plan"_s, 30, {}, cinderly::SmokeStatus::planned)});
    EXPECT_EQ(describe(), u"late cook cb also [early] next plan"_s) << "the smoke of the first live cook";
    EXPECT_EQ(describe(u"a"_s), u"early cook ca also [late] next plan"_s) << "the smoker picked in the panel";
    EXPECT_EQ(describe(std::nullopt, u"a"_s), u"early cook ca also [late] next plan"_s) << "the setting's smoker";
    EXPECT_EQ(describe(u"b"_s, u"a"_s), u"late cook cb also [early] next plan"_s) << "a pick wins over the setting";
    // The card's smoke and cook need not belong together: early has the cook ca, but the card
    // shows cc.
    EXPECT_EQ(describe(std::nullopt, u"c"_s), u"early cook cc also [late] next plan"_s)
        << "a cook of no smoke shows with the first smoke in progress";
}

TEST_F(MenuBarPanelTest, aSmokeWithoutCooksStillMakesTheCard)
{
    // The smoke's device names a cook that is not in the store, so the card has a smoke and no
    // cook.
    setSmokes({runningSmoke(u"s"_s, 8, {u"nothing"_s})});
    EXPECT_EQ(describe(), u"s cook - also [] next -"_s);
}

TEST_F(MenuBarPanelTest, aSetpointStepMovesAlongTheAllowedSetpointsAndStopsAtTheEnds)
{
    // This cook has no readings and so no setpoint; the step must leave the store without one
    // instead of starting from a made-up value.
    load({smoker(u"a"_s, u"Kettle"_s)}, {cook(u"ca"_s, u"a"_s, CookState::live)});
    cinderly::stepShownSetpoint(store, u"a"_s, 1);
    EXPECT_FALSE(store.setpoint(u"a"_s)) << "no shown setpoint: nothing to step from";

    cinderly::Cook withSetpoint = cook(u"ca"_s, u"a"_s, CookState::live);
    cinderly::Reading last = reading(11, 240);
    last.setpoint = 227;
    withSetpoint.readings.append(last);
    // The cook has the same id as the loaded one, so it takes that one's place and brings a
    // setpoint of 227.
    store.apply(withSetpoint);
    cinderly::stepShownSetpoint(store, u"a"_s, 1);
    EXPECT_EQ(store.setpoint(u"a"_s), 230) << "from the nearest allowed value, 225, one step up";
    // The last reading still says 227, which would give 230 again. Reaching 235 shows that the
    // second step starts from the 230 already asked for.
    cinderly::stepShownSetpoint(store, u"a"_s, 1);
    EXPECT_EQ(store.setpoint(u"a"_s), 235) << "steps gather before one command is sent";
    // A hundred steps of 5 from 235 would be 735; the result is held at the highest allowed value,
    // 500.
    cinderly::stepShownSetpoint(store, u"a"_s, 100);
    EXPECT_EQ(store.setpoint(u"a"_s), 500);
    // A smoker the store does not know is ignored, and the setpoint of grill a stays as it was.
    cinderly::stepShownSetpoint(store, u"unknown"_s, -1);
    EXPECT_EQ(store.setpoint(u"a"_s), 500);
}

} // namespace

} // namespace scenestest
