// The simulated smoker's editor: adding one in the set-up flow, and loading, stopping and changing
// one in its sheet, over the development service's simulated smokers.

#include "SetupFixture.h"

#include "Cinderly/App/AppSettings.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/Setup/SetupFlowModel.h"
#include "Cinderly/Setup/SimulatorModel.h"

#include <QtQuick/qquickitem.h>
#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

namespace setuptest {
namespace {

using apptest::runTask;
using apptest::waitUntil;
using cinderly::SimulatorModel;

// The braces take the place of the smoker's id, which the service gives out on creation, so a
// failure can be set up before any smoker exists.
const QString simulationPath = QStringLiteral("api/v1/smokers/{}/simulation");

// Reads the text as it is at the moment of the call. After a click or a change the caller must
// first wait or settle, or it may see the old one.
QString text(SetupFixture &fixture, const QString &name)
{
    return fixture.get(name).property("text").toString();
}

// The lower bound of 32 is no multiple of the step of 5, so the last step down has to be cut
// short. Each field is driven to its top and then to its bottom, and must show exactly the bound
// there.
TEST(SimulatorModel, EachTemperatureStopsAtItsBoundsWithoutRoundingToTheStep)
{
    struct Row
    {
        const char *field;
        double lower;
        double upper;
    };
    const Row rows[] = {{"pit", 32, 600}, {"food", 32, 212}, {"target", 150, 500}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.field);
        SimulatorModel editor;
        const QString field = QString::fromLatin1(row.field);
        // The loop ends only because canRaise turns false at the upper bound; a bound that is
        // never reported would hang the test.
        while (editor.canRaise(field))
            editor.raise(field);
        EXPECT_EQ(editor.valueText(field), QStringLiteral("%1°F").arg(row.upper));
        EXPECT_TRUE(editor.canLower(field));
        while (editor.canLower(field))
            editor.lower(field);
        EXPECT_EQ(editor.valueText(field), QStringLiteral("%1°F").arg(row.lower));
        EXPECT_FALSE(editor.canLower(field));
    }
    // 40 down by 5 twice is 35, then held at 32.
    SimulatorModel editor;
    editor.lower(QStringLiteral("food"));
    editor.lower(QStringLiteral("food"));
    EXPECT_EQ(editor.settings().foodTemperature, 32);
}

// Saving takes two requests: a POST that makes the smoker and a PUT that sets its parameters. The
// test lets the second fail once, to prove that pressing the button again doesn't make a second
// smoker.
TEST(SimulatorView, ANewSimulatedSmokerIsCreatedOnceAndTheFlowGoesOnToTheAlerts)
{
    SetupFixture fixture;
    ASSERT_TRUE(fixture.loadFlow(QStringLiteral("addSmoker"))) << fixture.view.lastErrors().toStdString();
    fixture.click(QStringLiteral("addSimulator"));
    ASSERT_TRUE(fixture.waitFor(QStringLiteral("simulatorView")));
    EXPECT_EQ(text(fixture, QStringLiteral("simulatorName")), QStringLiteral("Simulated smoker"));
    EXPECT_EQ(text(fixture, QStringLiteral("value_pit")), QStringLiteral("70°F"));
    EXPECT_EQ(text(fixture, QStringLiteral("value_food")), QStringLiteral("40°F"));
    EXPECT_EQ(text(fixture, QStringLiteral("value_target")), QStringLiteral("225°F"));
    EXPECT_EQ(fixture.get(QStringLiteral("probeCount")).property("currentText").toString(), QStringLiteral("2"));
    EXPECT_EQ(fixture.get(QStringLiteral("simulationSpeed")).property("currentText").toString(), QStringLiteral("1×"));
    EXPECT_EQ(text(fixture, QStringLiteral("saveSimulator")), QStringLiteral("Add Simulated Smoker"));
    EXPECT_FALSE(fixture.get(QStringLiteral("simulatorStatus")).isVisible());

    // Made, then its parameters refused: the next press only sends the parameters again.
    fixture.harness.cinderly.failNext("PUT", simulationPath, {.status = 503, .code = QStringLiteral("unavailable")});
    fixture.click(QStringLiteral("saveSimulator"));
    ASSERT_TRUE(waitUntil([&] { return fixture.get(QStringLiteral("simulatorProblem")).isVisible(); }));
    EXPECT_EQ(fixture.shown(), QStringLiteral("simulatorView"));
    // Set-up must not count as completed while the parameters are still refused, even though the
    // smoker already exists on the service.
    EXPECT_FALSE(fixture.model().settings()->hasCompletedSetup());
    fixture.click(QStringLiteral("saveSimulator"));
    ASSERT_TRUE(fixture.waitFor(QStringLiteral("alertsStep")));

    // One creation against two parameter requests, the refused one and its repeat, shows that the
    // retry took up where the first press stopped.
    EXPECT_EQ(fixture.harness.cinderly.received("POST", QStringLiteral("api/v1/simulators")).size(), 1u);
    const auto configured = fixture.harness.cinderly.received("PUT", simulationPath);
    ASSERT_EQ(configured.size(), 2u);
    // The last request is the one that was accepted. It starts the simulated input but says
    // nothing about a recording.
    EXPECT_TRUE(configured.back().body.contains(R"("running":true)"));
    EXPECT_FALSE(configured.back().body.contains("recording"));
    EXPECT_TRUE(fixture.model().settings()->hasCompletedSetup());
    // The flow and the store are checked separately: the flow needs the smoker for its later
    // screens, and the store must list it once.
    EXPECT_EQ(fixture.flow()->addedCount(), 1);
    EXPECT_EQ(fixture.flow()->addedName(0), QStringLiteral("Simulated smoker"));
    EXPECT_EQ(fixture.model().store()->smokers().size(), 1);
}

// The view is loaded on its own, outside the flow, since only the save button's state matters. The
// length counts blanks, so 48 letters and three spaces are refused as 51.
TEST(SimulatorView, ANameOfOnlyBlanksOrOfMoreThanFiftyCharactersCannotBeAdded)
{
    SetupFixture fixture;
    ASSERT_TRUE(fixture.view.load(QStringLiteral("SimulatorView { width: 520; height: 1200 }"))) << fixture.view.lastErrors().toStdString();
    QObject *editor = fixture.object(QStringLiteral("simulatorModel"));
    ASSERT_TRUE(editor);
    const auto canSave = [&](const QString &name) {
        // The name is set on the model instead of being typed, so the view has to settle before
        // the button's enabled state follows it.
        editor->setProperty("name", name);
        fixture.view.settle();
        return fixture.get(QStringLiteral("saveSimulator")).isEnabled();
    };
    EXPECT_FALSE(canSave(QStringLiteral(" \n ")));
    EXPECT_TRUE(canSave(QString(50, u'a')));
    EXPECT_FALSE(canSave(QString(51, u'a')));
    EXPECT_FALSE(canSave(QString(48, u'a') + QStringLiteral("   ")));
}

// Values are kept in Fahrenheit and converted only for display. 70°F is 21.1°C and shows as 21;
// one raise adds 5°F, and 75°F is 23.9°C and shows as 24. A step taken in Celsius would give
// another number.
TEST(SimulatorView, TemperaturesShowInTheUsersUnitAndStepInFahrenheit)
{
    SetupFixture fixture;
    fixture.model().settings()->setUnit(cinderly::TemperatureUnit::celsius);
    ASSERT_TRUE(fixture.view.load(QStringLiteral("SimulatorView { width: 520; height: 1200 }"))) << fixture.view.lastErrors().toStdString();
    EXPECT_EQ(text(fixture, QStringLiteral("value_pit")), QStringLiteral("21°C"));
    EXPECT_EQ(text(fixture, QStringLiteral("value_target")), QStringLiteral("107°C"));
    fixture.click(QStringLiteral("raise_pit"));
    EXPECT_EQ(text(fixture, QStringLiteral("value_pit")), QStringLiteral("24°C"));
    EXPECT_EQ(fixture.get(QStringLiteral("raise_pit")).property("text").toString(), QStringLiteral("Raise pit temperature"));
    // Switching the unit while the view is open must update the text, and the exact 75 shows that
    // rounding for Celsius never reached the stored value.
    fixture.model().settings()->setUnit(cinderly::TemperatureUnit::fahrenheit);
    fixture.view.settle();
    EXPECT_EQ(text(fixture, QStringLiteral("value_pit")), QStringLiteral("75°F"));
}

// Starts each test with a simulated smoker that exists and is configured, so the sheet has
// parameters to load. It is made directly through the live service, and creation comes first
// because configuring needs the id it returns.
class SimulatorSheetTest : public ::testing::Test
{
protected:
    SimulatorSheetTest()
    {
        cinderly::LiveService *service = fixture.model().store()->service().liveService();
        smokerID = runTask(service->createSimulator(QStringLiteral("Test rig"))).id;
        runTask(service->configureSimulation(smokerID, SimulatorModel::newSimulation()));
    }
    // Kept out of the constructor so that a test can arrange a failure before the sheet sends its
    // first request.
    bool loadSheet()
    {
        return fixture.view.load(QStringLiteral("SimulatorSheet { width: 520; height: 1200; smokerID: \"%1\" }").arg(smokerID));
    }

    SetupFixture fixture;
    QString smokerID;
};

// Follows one sheet from loading through stopping the input, saving and closing. Stopping and
// saving both send a PUT to the same path, so each check looks at the latest request only.
TEST_F(SimulatorSheetTest, StopsTheInputAndSavesTheParameters)
{
    ASSERT_TRUE(loadSheet()) << fixture.view.lastErrors().toStdString();
    // The input's state becomes visible once the simulation has loaded, so this waits for the load
    // to finish.
    ASSERT_TRUE(waitUntil([&] { return fixture.get(QStringLiteral("simulatorInput")).isVisible(); }));
    fixture.view.settle();
    EXPECT_EQ(text(fixture, QStringLiteral("simulatorInput")), QStringLiteral("Enabled"));
    EXPECT_EQ(text(fixture, QStringLiteral("simulatorRecording")), QStringLiteral("Ready for a smoke. No recording is active."));
    EXPECT_EQ(text(fixture, QStringLiteral("saveSimulator")), QStringLiteral("Save Parameters"));
    // The name can be entered only when a smoker is being made, so the sheet hides the field.
    EXPECT_FALSE(fixture.get(QStringLiteral("simulatorName")).isVisible());

    fixture.click(QStringLiteral("toggleInput"));
    ASSERT_TRUE(waitUntil([&] { return text(fixture, QStringLiteral("toggleInput")) == QStringLiteral("Start Input"); }));
    EXPECT_EQ(text(fixture, QStringLiteral("simulatorInput")), QStringLiteral("Stopped"));
    // The whole body is compared: the toggle sends the running state alone, so parameters edited
    // but not yet saved don't go along with it.
    EXPECT_EQ(fixture.harness.cinderly.received("PUT", simulationPath).back().body, QByteArray(R"({"running":false})"));

    // One raise takes the target from 225 to 230, which the request carries as its setpoint.
    fixture.click(QStringLiteral("raise_target"));
    fixture.click(QStringLiteral("saveSimulator"));
    ASSERT_TRUE(waitUntil([&] { return fixture.get(QStringLiteral("simulatorSaved")).isVisible(); }));
    EXPECT_TRUE(fixture.harness.cinderly.received("PUT", simulationPath).back().body.contains(R"("setpoint":230)"));
    // The next change clears the note.
    fixture.click(QStringLiteral("toggleInput"));
    fixture.view.settle();
    EXPECT_FALSE(fixture.get(QStringLiteral("simulatorSaved")).isVisible());

    // The root is a QML object whose signal is looked up by name, hence the SIGNAL form. The spy
    // has to exist before the click, or it would miss the request to close.
    QSignalSpy closes(fixture.view.root(), SIGNAL(closeRequested()));
    fixture.click(QStringLiteral("simulatorDone"));
    EXPECT_EQ(closes.size(), 1);
}

// Until the stored parameters have been read, the sheet has only its own starting values, so
// editing and saving stay disabled and a button to load again is offered.
TEST_F(SimulatorSheetTest, AFailedLoadLeavesTheParametersClosedUntilItLoads)
{
    // The failure must be set before the sheet loads, because loading sends the GET. It applies to
    // one request only, so the later press on the load button succeeds.
    fixture.harness.cinderly.failNext("GET", simulationPath, {.status = 503, .code = QStringLiteral("unavailable")});
    ASSERT_TRUE(loadSheet()) << fixture.view.lastErrors().toStdString();
    ASSERT_TRUE(waitUntil([&] { return fixture.get(QStringLiteral("simulatorProblem")).isVisible(); }));
    fixture.view.settle();
    EXPECT_TRUE(fixture.get(QStringLiteral("loadSimulator")).isVisible());
    EXPECT_FALSE(fixture.get(QStringLiteral("simulatorParameters")).isEnabled());
    EXPECT_FALSE(fixture.get(QStringLiteral("saveSimulator")).isEnabled());

    fixture.click(QStringLiteral("loadSimulator"));
    // A successful second load must undo all of the failed state: the problem goes away, and both
    // the parameters and the save button open up.
    ASSERT_TRUE(waitUntil([&] { return fixture.get(QStringLiteral("simulatorInput")).isVisible(); }));
    fixture.view.settle();
    EXPECT_FALSE(fixture.get(QStringLiteral("simulatorProblem")).isVisible());
    EXPECT_TRUE(fixture.get(QStringLiteral("simulatorParameters")).isEnabled());
    EXPECT_TRUE(fixture.get(QStringLiteral("saveSimulator")).isEnabled());
}

} // namespace
} // namespace setuptest
