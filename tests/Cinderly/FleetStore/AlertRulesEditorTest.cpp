/*
 * Runs AlertRulesEditor against a local development service and checks loading, editing, saving
 * and the threshold values it shows. Rules are planted straight in the service's storage, brought
 * in by a load, and then compared in three places: the rule the editor shows, the requests the
 * service received and the rule it stored. An edit shows at once but is saved in the background,
 * so a test has to wait before it reads the service's side. The last test covers static helpers
 * and needs no service.
 */
#include "LiveServiceFixture.h"

#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/FleetStore/AlertRulesEditor.h"

#include "DevServices/Cinderly/SmokersArea.h"

#include <QtTest/qsignalspy.h>

using namespace Qt::StringLiterals;
using cinderly::AlertRuleSetting;
using cinderly::AlertRulesEditor;
using cinderly::TemperatureUnit;
using Threshold = cinderly::AlertRulesEditor::Threshold;

namespace {

class AlertRulesEditorTest : public livetest::LiveServiceTest
{
protected:
    AlertRulesEditorTest()
    {
        // The id has to be known before the editor is made, since the editor gets its own Smoker
        // with it. The name matters too: the message about a failed load quotes it.
        smokerID = addSmoker(u"Backyard"_s, false).id;
        editor = std::make_unique<AlertRulesEditor>(service.get(), cinderly::Smoker{.id = smokerID, .name = u"Backyard"_s});
    }

    // The smoker's rules on the service, each kind once; the service lists them in this order.
    void serviceHolds(const std::vector<std::pair<QString, bool>> &kinds)
    {
        // This is a reference into the service's own storage, so the rules change without a
        // request and the editor learns of them at its next load. Clearing first makes an empty
        // argument mean a smoker without rules.
        auto &stored = cinderlyService.area<devservices::SmokersArea>().find(accountID, smokerID)->alertRules;
        stored.clear();
        for (const auto &[kind, enabled] : kinds) {
            cinderly::models::AlertRule rule;
            rule.id = smokerID + u':' + kind;
            rule.smokerId = smokerID;
            rule.kind = cinderly::models::AlertKind{kind};
            rule.enabled = enabled;
            stored.push_back(rule);
        }
    }
    // Searches anew on each call so that a test sees what the latest save left. The reference
    // points into the service's storage and should not be kept across serviceHolds. A missing kind
    // throws, which fails the test instead of handing back an empty rule.
    const cinderly::models::AlertRule &storedRule(const QString &kind)
    {
        for (const auto &rule : cinderlyService.area<devservices::SmokersArea>().find(accountID, smokerID)->alertRules) {
            if (rule.kind.rawValue == kind)
                return rule;
        }
        throw std::logic_error("no such rule");
    }
    QString rulePath(const QString &kind) const { return u"api/v1/smokers/"_s + smokerID + u"/alert-rules/"_s + kind; }
    // Requests are counted whatever they are answered with, so a save that fails is included.
    std::size_t savesOf(const QString &kind) const { return requestCount("PUT", rulePath(kind)); }
    // A failed ASSERT leaves this helper but not the test that called it.
    void loadRules()
    {
        run(editor->load());
        ASSERT_TRUE(editor->loaded());
        ASSERT_FALSE(editor->problem()) << editor->problem()->toStdString();
    }

    QString smokerID;
    // The editor holds the plain service pointer it was given. As a member of the derived class it
    // is destroyed before the base fixture's members.
    std::unique_ptr<AlertRulesEditor> editor;
};

const QString outOfRange = u"grill-out-of-range"_s;

TEST_F(AlertRulesEditorTest, RowsFollowThePaneOrderAndShowOnlyKnownKindsTheServiceLists)
{
    // The service lists grill-off first and the expected rows put probe-target-reached first, so
    // the order of rows cannot come from the service. The unknown kind gets no row but keeps its
    // place in rules(), at index 1.
    serviceHolds({{u"grill-off"_s, true}, {u"some-future-kind"_s, true}, {u"probe-target-reached"_s, false}});
    QSignalSpy loadedChanged(editor.get(), &AlertRulesEditor::loadedChanged);
    loadRules();
    EXPECT_EQ(loadedChanged.size(), 1);
    const QList<AlertRulesEditor::Row> expected{{u"probe-target-reached"_s, u"A probe reaches its target"_s},
                                               {u"grill-off"_s, u"The grill turns off"_s}};
    EXPECT_EQ(editor->rows(), expected);
    ASSERT_EQ(editor->rules().size(), 3);
    EXPECT_EQ(editor->rules().at(1).kind, u"some-future-kind"_s);
    EXPECT_FALSE(editor->rule(u"probe-target-reached"_s)->enabled);
}

TEST_F(AlertRulesEditorTest, AFailedLoadNamesTheSmokerAndKeepsTheRulesShown)
{
    serviceHolds({{outOfRange, true}});
    loadRules();
    // The failure applies to the next matching request alone, which lets the second load below
    // succeed without further setup. The braces in the path stand for the smoker's id.
    cinderlyService.failNext("GET", u"api/v1/smokers/{}/alert-rules"_s, {.status = 500, .code = u"internal"_s});
    // Made after the first load, so it counts nothing from it. The failed load and the repeated
    // one must both leave it at 0.
    QSignalSpy rulesChanged(editor.get(), &AlertRulesEditor::rulesChanged);
    run(editor->load());
    EXPECT_TRUE(editor->loaded());
    ASSERT_TRUE(editor->problem());
    EXPECT_TRUE(editor->problem()->startsWith(u"Cinderly couldn't load the alerts for Backyard. "_s)) << editor->problem()->toStdString();
    // A longer text than the opening sentence means that a reason follows it; its wording is left
    // open.
    EXPECT_GT(editor->problem()->size(), u"Cinderly couldn't load the alerts for Backyard. "_s.size());
    EXPECT_EQ(editor->rules().size(), 1);
    EXPECT_EQ(rulesChanged.size(), 0);

    // A load that brings the same rules again clears the problem without a change of rules.
    run(editor->load());
    EXPECT_FALSE(editor->problem());
    EXPECT_EQ(rulesChanged.size(), 0);
}

TEST_F(AlertRulesEditorTest, WithoutTheServiceTheLoadFailsAsNotConnected)
{
    AlertRulesEditor orphan(nullptr, cinderly::Smoker{.id = smokerID, .name = u"Backyard"_s});
    // With a null service the load still finishes, and it reports the same kind of problem as a
    // failed request would.
    run(orphan.load());
    EXPECT_EQ(orphan.problem(), u"Cinderly couldn't load the alerts for Backyard. "_s
                                     + cinderly::ServiceError::notConnected().errorDescription());
}

TEST_F(AlertRulesEditorTest, EachChangeShowsAtOnceAndSendsWhatChanged)
{
    serviceHolds({{outOfRange, true}, {u"probe-approaching"_s, true}});
    loadRules();

    editor->setDuration(30, outOfRange);
    // Minutes are kept as milliseconds: 30 × 60 × 1000 = 1'800'000.
    EXPECT_EQ(editor->rule(outOfRange)->durationMs, 1'800'000);
    editor->setDegrees(10, TemperatureUnit::celsius, u"probe-approaching"_s);
    EXPECT_EQ(editor->rule(u"probe-approaching"_s)->degrees, 10.0);
    EXPECT_EQ(editor->rule(u"probe-approaching"_s)->unit, TemperatureUnit::celsius);
    // A second change to the same kind builds on the first. The rule stored in the end holds both
    // the 30 minutes and the switched-off state, so a save must not be put together from the rule
    // as it was loaded.
    editor->setEnabled(false, outOfRange);
    EXPECT_FALSE(editor->rule(outOfRange)->enabled);

    ASSERT_TRUE(waitFor([&] { return savesOf(outOfRange) == 2 && savesOf(u"probe-approaching"_s) == 1; }));
    // A request is counted when it reaches the service, which can be before its answer is back at
    // the editor. Settling lets the last answers arrive before rules and problem are compared.
    settle();
    EXPECT_EQ(storedRule(outOfRange).params.durationMs, 1'800'000);
    EXPECT_FALSE(storedRule(outOfRange).enabled);
    EXPECT_EQ(storedRule(u"probe-approaching"_s).params.degrees, 10.0);
    EXPECT_EQ(storedRule(u"probe-approaching"_s).params.unit, cinderly::models::TemperatureUnit::celsius);
    EXPECT_FALSE(editor->problem());
}

TEST_F(AlertRulesEditorTest, AChangeThatChangesNothingSendsNothingAndKeepsTheProblem)
{
    serviceHolds({{outOfRange, true}});
    loadRules();
    cinderlyService.failNext("GET", u"api/v1/smokers/{}/alert-rules"_s, {.status = 500, .code = u"internal"_s});
    // This failed load puts up a problem, so the test can show that calls without effect do not
    // clear it.
    run(editor->load());
    ASSERT_TRUE(editor->problem());
    QSignalSpy rulesChanged(editor.get(), &AlertRulesEditor::rulesChanged);

    // Two ways to change nothing: a rule set to the state it already has, and a kind for which the
    // editor has no rule. Neither may send a request, signal a change or take the problem away.
    editor->setEnabled(true, outOfRange);
    editor->setDuration(30, u"grill-off"_s);
    settle();
    EXPECT_EQ(savesOf(outOfRange), 0u);
    EXPECT_EQ(savesOf(u"grill-off"_s), 0u);
    EXPECT_TRUE(editor->problem());
    EXPECT_EQ(rulesChanged.size(), 0);
}

TEST_F(AlertRulesEditorTest, AFailedSavePutsThePreviousRuleBack)
{
    serviceHolds({{outOfRange, true}});
    loadRules();
    cinderlyService.failNext("PUT", rulePath(outOfRange), {.status = 503, .code = u"unavailable"_s});
    editor->setEnabled(false, outOfRange);
    // The save has not failed yet at this point, so no problem shows. Once the 503 arrives, the
    // rule goes back to enabled, in line with the service's copy, which did not change.
    EXPECT_FALSE(editor->problem());
    ASSERT_TRUE(waitFor([&] { return editor->problem().has_value(); }));
    EXPECT_TRUE(editor->rule(outOfRange)->enabled);
    EXPECT_TRUE(editor->problem()->startsWith(u"That change wasn't saved. "_s));
    EXPECT_TRUE(storedRule(outOfRange).enabled);
}

TEST_F(AlertRulesEditorTest, SavesOfOneKindGoOutInOrderAndALaterChangeSurvivesAnEarlierFailure)
{
    serviceHolds({{outOfRange, true}});
    loadRules();
    // The 200 ms delay keeps the first save open long enough for a second change to be made while
    // it is in flight.
    cinderlyService.failNext("PUT", rulePath(outOfRange),
                             {.status = 503, .code = u"unavailable"_s, .delay = std::chrono::milliseconds(200)});
    editor->setDuration(15, outOfRange);
    ASSERT_TRUE(waitFor([&] { return savesOf(outOfRange) == 1; }));
    editor->setDuration(30, outOfRange);
    // The second waits for the first answer.
    settle();
    EXPECT_EQ(savesOf(outOfRange), 1u);

    ASSERT_TRUE(waitFor([&] { return savesOf(outOfRange) == 2; }));
    settle();
    // The failed save was for 15 minutes. Its failure must not bring back the rule from before it,
    // because the 30 minutes chosen since are newer. The problem stays although the later save
    // succeeded, as the user's first change was indeed not saved.
    EXPECT_EQ(editor->rule(outOfRange)->durationMs, 1'800'000);
    ASSERT_TRUE(editor->problem());
    EXPECT_TRUE(editor->problem()->startsWith(u"That change wasn't saved. "_s));
    EXPECT_EQ(storedRule(outOfRange).params.durationMs, 1'800'000);
}

TEST_F(AlertRulesEditorTest, TheServicesAnswerReplacesTheRuleShown)
{
    serviceHolds({{outOfRange, true}});
    loadRules();
    // The service rounds a threshold to whole degrees of its own unit.
    cinderlyService.route("PUT", u"api/v1/smokers/{}/alert-rules/{}"_s, devservices::CinderlyDevService::Access::signedIn,
                          [this](const devservices::CinderlyCall &call) {
                              // The route builds its answer from a copy and stores nothing, so the
                              // 14 °C seen below can only come from the answer. A difference of 25
                              // °F is 25 × 5 / 9 = 13.9 °C, which is 14 in whole degrees.
                              cinderly::models::AlertRule rule = storedRule(outOfRange);
                              rule.params.degrees = 14;
                              rule.params.unit = cinderly::models::TemperatureUnit::celsius;
                              return call.record(rule);
                          });
    QSignalSpy rulesChanged(editor.get(), &AlertRulesEditor::rulesChanged);
    editor->setDegrees(25, TemperatureUnit::fahrenheit, outOfRange);
    // The first signal is for the edit shown at once, the second for the answer that replaces it.
    // Waiting for one signal would read the rule too early, with 25 °F still in it.
    ASSERT_TRUE(waitFor([&] { return rulesChanged.size() == 2; }));
    EXPECT_EQ(editor->rule(outOfRange)->degrees, 14.0);
    EXPECT_EQ(editor->rule(outOfRange)->unit, TemperatureUnit::celsius);
}

TEST_F(AlertRulesEditorTest, ASaveReachesTheServiceAfterThePaneHasClosed)
{
    serviceHolds({{outOfRange, true}});
    loadRules();
    editor->setEnabled(false, outOfRange);
    editor->setDuration(5, outOfRange);
    // Saves of one kind wait for each other, so the editor goes away while work is still queued.
    // Both saves must reach the service in order, the second carrying the first change too: the
    // stored rule ends switched off with 5 minutes, or 300'000 ms.
    editor.reset();
    ASSERT_TRUE(waitFor([&] { return savesOf(outOfRange) == 2; }));
    settle();
    EXPECT_FALSE(storedRule(outOfRange).enabled);
    EXPECT_EQ(storedRule(outOfRange).params.durationMs, 300'000);
}

TEST_F(AlertRulesEditorTest, ThresholdValuesAreShownInTheUnitAsWholeDifferences)
{
    // A row describes a rule on the service and the number shown for it. Empty degrees mean that
    // the service lists no rule at all; an empty unit leaves the planted rule's unit as it was
    // created.
    struct Row
    {
        const char *name;
        std::optional<double> degrees;
        std::optional<TemperatureUnit> unit;
        Threshold threshold;
        TemperatureUnit shownIn;
        std::int64_t expected;
    };
    // Far beyond what std::int64_t can hold, so converting it to one would be undefined behaviour.
    // The editor has to notice this and show 25, the value it also shows without a rule.
    const double huge = 1e300;
    // Thresholds are differences, so converting them scales by 5/9 or 9/5 without the offset of
    // 32: 18 °F gives 10 °C. Then the result is rounded: 2.5 °C is 4.5 °F and shows as 5. Without
    // a rule the value depends on the threshold and the unit: 25 °F or 14 °C for out of range, 15
    // °F or 8 °C for nearing.
    const std::vector<Row> rows{
        {"fahrenheit rule in celsius", 18, TemperatureUnit::fahrenheit, Threshold::outOfRange, TemperatureUnit::celsius, 10},
        {"half rounds away from zero", 2.5, TemperatureUnit::celsius, Threshold::nearing, TemperatureUnit::fahrenheit, 5},
        {"no unit is taken as it is", 10, std::nullopt, Threshold::nearing, TemperatureUnit::celsius, 10},
        {"no out-of-range rule, fahrenheit", std::nullopt, std::nullopt, Threshold::outOfRange, TemperatureUnit::fahrenheit, 25},
        {"no out-of-range rule, celsius", std::nullopt, std::nullopt, Threshold::outOfRange, TemperatureUnit::celsius, 14},
        {"no nearing rule, fahrenheit", std::nullopt, std::nullopt, Threshold::nearing, TemperatureUnit::fahrenheit, 15},
        {"no nearing rule, celsius", std::nullopt, std::nullopt, Threshold::nearing, TemperatureUnit::celsius, 8},
        {"beyond a whole number shows the middle choice", huge, TemperatureUnit::fahrenheit, Threshold::outOfRange, TemperatureUnit::fahrenheit, 25},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto &stored = cinderlyService.area<devservices::SmokersArea>().find(accountID, smokerID)->alertRules;
        // This refills the same list that stored refers to, so front() below is the rule just
        // planted.
        serviceHolds({{AlertRulesEditor::kind(row.threshold), true}});
        stored.front().params.degrees = row.degrees;
        if (row.unit)
            stored.front().params.unit = row.unit == TemperatureUnit::celsius ? cinderly::models::TemperatureUnit::celsius
                                                                              : cinderly::models::TemperatureUnit::fahrenheit;
        // Takes the planted rule away again for rows without degrees. It must happen before the
        // load, which is when the editor learns what the service lists.
        if (!row.degrees)
            serviceHolds({});
        loadRules();
        EXPECT_EQ(editor->value(row.threshold, row.shownIn), row.expected);
    }
}

TEST(AlertRulesEditorChoices, ChoicesIncludingAValueStayInOrder)
{
    using List = QList<std::int64_t>;
    // A value that is not among the choices is put in its sorted place, as 20 between 15 and 30.
    // One that is already there, like the 10 on the next line, is not doubled.
    EXPECT_EQ(AlertRulesEditor::minuteChoices(20, {5, 10, 15, 30}), (List{5, 10, 15, 20, 30}));
    EXPECT_EQ(AlertRulesEditor::minuteChoices(10, {5, 10, 15, 30}), (List{5, 10, 15, 30}));
    EXPECT_EQ(AlertRulesEditor::minuteChoices(7, AlertRulesEditor::choices(Threshold::nearing, TemperatureUnit::celsius)),
              (List{3, 6, 7, 8, 11}));
    EXPECT_EQ(platform::json::fromRawValue<Threshold>(std::string_view("outOfRange")), Threshold::outOfRange);
    // A name has to match in full; part of one gives no threshold and not the nearest match.
    EXPECT_EQ(platform::json::fromRawValue<Threshold>(std::string_view("near")), std::nullopt);
}

} // namespace
