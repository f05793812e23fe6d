/*
 * Drives IntentServer as another process would: an intent is sent on the caller's connection,
 * crosses a private session bus to the adaptor on the application's connection, and reaches the
 * server and the model of the test harness. Where the server raises a question, the test answers
 * it through the window, and the reply comes back into the fixture's answer. The tests then look
 * at the sentence, at the requests the harness received and at the store. Others call showAnswer
 * directly to check how a sentence or a smoke's card is shown.
 */
#include "../App/AppFixture.h"
#include "../Domain/SharedContainerFixture.h"

#include "Cinderly/Domain/PendingActionQueue.h"
#include "Cinderly/Scenes/IntentServer.h"
#include "Cinderly/Scenes/IntentsBus.h"
#include "CinderlyWidgets/WidgetFixtures.h"
#include "TesselDevice/PrivateSessionBus.h"

#include "Platform/Tasks/TaskHandle.h"

#include "ViewTestSupport/ViewHarness.h"

#include <QtCore/qpointer.h>
#include <QtDBus/qdbusconnection.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

using namespace Qt::StringLiterals;

namespace scenestest {

namespace {

using cinderly::IntentAnswer;

// The application's bus object, as the single-instance check registers it, with the intents on it.
class BusObject : public QObject
{
public:
    using QObject::QObject;
};

// Holds both ends of the bus in one process. A test calls send, then answerQuestion if the intent
// raises a question, then wait. Calling wait first would find no answer, since the reply is held
// back until the question is answered.
class IntentServerTest : public SharedContainerTest
{
protected:
    void SetUp() override
    {
        SharedContainerTest::SetUp();
        DEVICETEST_NEED(m_bus.problem());
        smokerID = harness.addSmoker(u"Kitchen"_s, true).id;
        ASSERT_TRUE(harness.startAndLoad());
        engine.addImportPath(u"qrc:/qt/qml"_s);
        harness.model().attach(engine);
        // The widget's snapshot names the recording smoker, as the application writes it.
        cinderly::SmokerSnapshot snapshot = widgettest::cookingSmoker(smokerID);
        snapshot.name = u"Kitchen"_s;
        ASSERT_TRUE(widgettest::signedInSnapshot({snapshot}).write());

        // Two named connections give each side its own place on the bus, so the call passes
        // through the daemon even though both ends live in this process.
        m_application = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_bus.address(), u"application"_s));
        m_caller = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_bus.address(), u"caller"_s));
        ASSERT_TRUE(m_application->registerService(cinderly::intentsBus::serviceName()));
        server = std::make_unique<cinderly::IntentServer>(harness.model(), engine);
        // An adaptor has to be created on the heap as a child of the object it extends; the object
        // deletes it, and ExportAdaptors below puts its slots on the bus.
        new cinderly::IntentsAdaptor(&object, *server, *m_application);
        ASSERT_TRUE(m_application->registerObject(cinderly::intentsBus::objectPath(), &object,
                                                  QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportAdaptors));
    }

    void TearDown() override
    {
        server.reset();
        // The questions' windows go before the engine that made them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Empty when SetUp stopped before the connections were made, as when an assertion there
        // fails.
        if (m_application) {
            m_application->unregisterObject(cinderly::intentsBus::objectPath());
            // The handle goes first: Qt closes a named connection once disconnectFromBus was
            // called and no QDBusConnection refers to it any more.
            m_application.reset();
            QDBusConnection::disconnectFromBus(u"application"_s);
        }
        leave();
        SharedContainerTest::TearDown();
    }

    // The caller leaves the bus.
    void leave()
    {
        if (!m_caller)
            return;
        m_caller.reset();
        QDBusConnection::disconnectFromBus(u"caller"_s);
    }

    // Sends the intent; the answer arrives in `answer`.
    void send(const cinderly::Intent &intent)
    {
        // An answer left from an earlier send would end the next wait at once.
        answer.reset();
        cinderly::intentsBus::sendIntent(*m_caller, intent, &context, [this](const IntentAnswer &given) { answer = given; });
    }

    // Turns the event loop until the reply arrives. Each poll also moves the harness's clock to
    // its next deadline, since a step held back on that clock would otherwise get no answer. On a
    // timeout the test fails and a default IntentAnswer is returned, so callers can go on
    // comparing.
    IntentAnswer wait()
    {
        // The store gathers setpoint steps on the harness's clock.
        EXPECT_TRUE(testsupport::waitUntil([&] {
            if (const auto next = harness.clock.nextDeadline())
                harness.clock.advanceTo(*next);
            return answer.has_value();
        }));
        return answer.value_or(IntentAnswer());
    }

    // Waits for the question and answers it as the user.
    QString answerQuestion(bool confirmed)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return server->question() != nullptr; }));
        QQuickWindow *question = server->question();
        if (!question)
            return QString();
        const QString text = question->property("question").toString();
        // Called by name because answer is a function of the QML window, whose untyped parameter
        // is a QVariant.
        QMetaObject::invokeMethod(question, "answer", Q_ARG(QVariant, confirmed));
        return text;
    }

    std::size_t commandsSent() { return harness.cinderly.received("POST", u"api/v1/smokers/{}/commands"_s).size(); }

    // The engine outlives the model attached to it.
    QQmlEngine engine;
    apptest::AppHarness harness;
    QString smokerID;
    BusObject object;
    std::unique_ptr<cinderly::IntentServer> server;
    std::optional<IntentAnswer> answer;
    QObject context;

private:
    devicetest::PrivateSessionBus m_bus;
    std::unique_ptr<QDBusConnection> m_application;
    std::unique_ptr<QDBusConnection> m_caller;
};

TEST_F(IntentServerTest, aSetTemperatureIsSentOnlyOnceTheUserConfirmsIt)
{
    // 227 is not a value the grill takes: the question names both numbers, and agreeing to 225
    // leads to one command.
    send(cinderly::SetGrillTemperatureIntent{227, smokerID});
    EXPECT_EQ(answerQuestion(true), u"The grill accepts 225, not 227. Set Kitchen to 225 degrees?"_s);
    EXPECT_EQ(wait(), IntentAnswer::answer(u"Sent. I'll let you know if the grill doesn't confirm it."_s));
    EXPECT_EQ(commandsSent(), 1u);

    send(cinderly::SetGrillTemperatureIntent{250, smokerID});
    EXPECT_EQ(answerQuestion(false), u"Set Kitchen to 250 degrees?"_s);
    EXPECT_EQ(wait().outcome, IntentAnswer::Outcome::cancelled);
    EXPECT_EQ(commandsSent(), 1u) << "declined: nothing is sent";
}

TEST_F(IntentServerTest, aStopIsAskedWithTheSmokersNameAndReachesTheStore)
{
    send(cinderly::StopMonitoringIntent{});
    EXPECT_EQ(answerQuestion(true), u"Stop recording with Kitchen? The grill keeps running."_s);
    EXPECT_EQ(wait().outcome, IntentAnswer::Outcome::answered) << answer->dialog.toStdString();
    EXPECT_FALSE(harness.model().store()->activeCook(smokerID)) << "the recording stopped";
}

TEST_F(IntentServerTest, aCallerThatGoesAwayClosesItsQuestionAndNothingIsSent)
{
    send(cinderly::StopMonitoringIntent{smokerID});
    ASSERT_TRUE(testsupport::waitUntil([&] { return server->question() != nullptr; }));
    // Nothing answers the question here; the loss of the caller's connection is what has to close
    // it.
    leave();
    EXPECT_TRUE(testsupport::waitUntil([&] { return server->question() == nullptr; }));
    EXPECT_TRUE(harness.model().store()->activeCook(smokerID)) << "still recording";
}

TEST_F(IntentServerTest, theOtherIntentsReachTheStoreWithTheModel)
{
    send(cinderly::AddMarkIntent{cinderly::MarkPresetOption::wrapped, std::nullopt, smokerID});
    EXPECT_EQ(wait().outcome, IntentAnswer::Outcome::answered) << answer->dialog.toStdString();
    EXPECT_TRUE(cinderly::readPendingActions().isEmpty()) << "sent by the model, not queued";

    send(cinderly::CheckCookIntent{std::nullopt, smokerID});
    const IntentAnswer checked = wait();
    EXPECT_TRUE(checked.dialog.startsWith(u"Kitchen is at "_s)) << checked.dialog.toStdString();
    ASSERT_TRUE(checked.smoker);
    EXPECT_EQ(checked.smoker->id, smokerID);

    send(cinderly::ExtendCookIntent{smokerID});
    EXPECT_EQ(wait().outcome, IntentAnswer::Outcome::answered) << answer->dialog.toStdString();
    EXPECT_FALSE(harness.cinderly.received("POST", u"api/v1/cooks/{}/extend"_s).empty()
                 && harness.cinderly.received("PATCH", u"api/v1/cooks/{}"_s).empty());
}

TEST_F(IntentServerTest, aRaisedQuestionHasNoDefaultButtonSoReturnConfirmsNothing)
{
    // Kept outside the row's lambda so the handle to the detached task lasts as long as the loop.
    platform::TaskHandle<IntentAnswer> asked;
    struct Row
    {
        const char *question;
        std::function<void()> ask;
    };
    // The first two questions are raised by intents sent over the bus. The third comes from
    // calling perform directly with a temperature of 0, which makes the server ask for the number.
    const Row rows[] = {
        {"a new grill temperature", [&] { send(cinderly::SetGrillTemperatureIntent{250, smokerID}); }},
        {"a stop", [&] { send(cinderly::StopMonitoringIntent{smokerID}); }},
        {"the temperature to set",
         [&] { asked = platform::launchDetached(server->perform(cinderly::SetGrillTemperatureIntent{0, smokerID}, true)); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.question);
        row.ask();
        ASSERT_TRUE(testsupport::waitUntil([&] { return server->question() != nullptr; }));
        // Becomes null if a key press closes and deletes the window, so the checks below do not
        // touch a dangling pointer.
        const QPointer<QQuickWindow> question = server->question();
        // Raised over whatever the user was typing in.
        ASSERT_TRUE(testsupport::waitUntil([&] { return QGuiApplication::focusWindow() == question; }));
        QObject *confirm = viewtest::findObject(*question->contentItem(), u"confirm"_s);
        ASSERT_TRUE(confirm);
        EXPECT_FALSE(confirm->property("highlighted").toBool()) << "no button looks like the default";
        EXPECT_FALSE(confirm->property("activeFocus").toBool());

        // Return and the keypad's Enter are separate key codes in Qt, and either may trigger a
        // default button.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            if (question)
                QTest::keyClick(question, key);
        }
        ASSERT_TRUE(question && server->question() == question) << "still waiting for a choice";
        EXPECT_FALSE(question->property("done").toBool());
        // Declining clears the question, so the next row waits for a new window and does not find
        // this one.
        answerQuestion(false);
        ASSERT_TRUE(testsupport::waitUntil([&] { return server->question() == nullptr; }));
    }
    EXPECT_EQ(commandsSent(), 0u);
    EXPECT_TRUE(harness.model().store()->activeCook(smokerID)) << "still recording";
}

// A shortcut's sentence is a desktop notification; a window stays for a smoke's card, and for a
// sentence no notification could show.
TEST_F(IntentServerTest, aShortcutsSentenceIsANotificationAndACardAWindow)
{
    QStringList posted;
    bool serverShows = true;
    // Takes the place of the desktop's notification service: done reports whether the sentence
    // could be shown, and serverShows lets the test switch that.
    server->setNotifier([&](const QString &text, std::function<void(bool)> done) {
        posted.append(text);
        done(serverShows);
    });
    server->showAnswer(IntentAnswer::answer(u"Added Spritzed to Pork butt at 13:29."_s));
    EXPECT_EQ(posted, QStringList{u"Added Spritzed to Pork butt at 13:29."_s});
    EXPECT_FALSE(server->answerWindow());

    IntentAnswer card = IntentAnswer::answer(u"Kitchen is at 108 degrees, set to 107."_s);
    // Setting the smoker is what turns the answer into a card; the count of posted sentences stays
    // at 1.
    card.smoker = widgettest::cookingSmoker(smokerID);
    server->showAnswer(card);
    EXPECT_EQ(posted.size(), 1);
    ASSERT_TRUE(server->answerWindow());
    // A dialog: nothing to minimise or maximise.
    const Qt::WindowFlags flags = server->answerWindow()->flags();
    // Qt::Dialog shares a bit with Qt::Window, so the type is compared as a whole under the mask.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    server->answerWindow()->close();
    ASSERT_TRUE(testsupport::waitUntil([&] { return server->answerWindow() == nullptr || !server->answerWindow()->isVisible(); }));

    // The notifier is still asked, hence two posts, and its false then brings the sentence up in a
    // window.
    serverShows = false;
    server->showAnswer(IntentAnswer::failure(u"Open Cinderly to do this."_s));
    EXPECT_EQ(posted.size(), 2);
    ASSERT_TRUE(server->answerWindow());
    EXPECT_TRUE(server->answerWindow()->isVisible());
}

TEST_F(IntentServerTest, aCheckedSmokeIsAnsweredWithItsCard)
{
    // No notifier is set in this test, and even a plain sentence comes up in a window.
    IntentAnswer spoken = IntentAnswer::answer(u"Added Spritzed."_s);
    server->showAnswer(spoken);
    ASSERT_TRUE(server->answerWindow());
    // The card item exists in the window even without a smoke, so finding it says nothing; isShown
    // decides.
    QObject *card = viewtest::findObject(*server->answerWindow()->contentItem(), u"cookSnippet"_s);
    ASSERT_TRUE(card);
    EXPECT_FALSE(viewtest::isShown(*card)) << "an answer about no smoke has no card";

    spoken.dialog = u"Kitchen is at 108 degrees, set to 107."_s;
    spoken.smoker = widgettest::cookingSmoker(smokerID);
    spoken.unit = cinderly::TemperatureUnit::celsius;
    server->showAnswer(spoken);
    QQuickWindow *window = server->answerWindow();
    ASSERT_TRUE(window);
    QQuickItem &content = *window->contentItem();
    ASSERT_TRUE(testsupport::waitUntil([&] { return viewtest::findObject(content, u"cookSnippet"_s, true) != nullptr; }));
    // A missing item gives an empty text, so the comparison fails instead of following a null
    // pointer.
    const auto text = [&](const QString &name) {
        QObject *found = viewtest::findObject(content, name, true);
        return found ? found->property("text").toString() : QString();
    };
    EXPECT_EQ(text(u"questionText"_s), spoken.dialog);
    EXPECT_EQ(text(u"snippetStateTitle"_s), u"Live"_s);
    EXPECT_EQ(text(u"snippetGrill"_s), u"108°"_s);
    EXPECT_EQ(text(u"snippetSetpoint"_s), u"Set 107°"_s);
    QObject *first = viewtest::findObject(content, u"snippetProbe0"_s, true);
    QObject *second = viewtest::findObject(content, u"snippetProbe1"_s, true);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(viewtest::findObject(*first, u"probeName"_s)->property("text").toString(), u"Flat"_s);
    EXPECT_EQ(viewtest::findObject(*first, u"probeTarget"_s)->property("text").toString(), u"→ 95°"_s);
    EXPECT_EQ(viewtest::findObject(*second, u"probeValue"_s)->property("text").toString(), u"77°"_s);
    EXPECT_FALSE(viewtest::findObject(*second, u"probeTarget"_s, true)) << "no target, no arrow";
}

TEST_F(IntentServerTest, setpointStepsAreBoundedAndRateLimited)
{
    // Time stands still until the test moves it, so all the steps below fall at the same instant
    // and inside one window.
    auto now = std::chrono::steady_clock::time_point();
    server->setClock([&] { return now; });
    send(cinderly::StepSetpointIntent{smokerID, 4});
    EXPECT_EQ(wait(), IntentAnswer::failure(u"The setpoint moves at most 3 steps at a time."_s));
    for (int call = 0; call < cinderly::IntentServer::stepsPerWindow; ++call) {
        send(cinderly::StepSetpointIntent{smokerID, 1});
        EXPECT_NE(wait().outcome, IntentAnswer::Outcome::cancelled);
    }
    // One call over the allowance is refused, and a step down counts like a step up.
    send(cinderly::StepSetpointIntent{smokerID, -1});
    EXPECT_EQ(wait(), IntentAnswer::failure(u"The setpoint was changed too often. Try again in a moment."_s));
    // Moving on by exactly one window is enough to lift the refusal.
    now += cinderly::IntentServer::stepWindow;
    send(cinderly::StepSetpointIntent{smokerID, -1});
    EXPECT_NE(wait(), IntentAnswer::failure(u"The setpoint was changed too often. Try again in a moment."_s));
}

} // namespace

} // namespace scenestest
