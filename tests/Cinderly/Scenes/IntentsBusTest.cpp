#include "Cinderly/Scenes/IntentsBus.h"
#include "Cinderly/Scenes/StandInApplication.h"

#include "Cinderly/Domain/PendingActionQueue.h"
#include "Cinderly/Domain/SharedContainerFixture.h"
#include "CinderlyWidgets/WidgetFixtures.h"
#include "TestSupport/RunTask.h"
#include "TesselDevice/PrivateSessionBus.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtDBus/qdbusconnection.h>
#include <QtDBus/qdbusconnectioninterface.h>
#include <QtDBus/qdbuserror.h>
#include <QtDBus/qdbusvirtualobject.h>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

TEST(IntentsBusCalls, everyIntentGoesOverTheBusAndComesBackTheSame)
{
    // The values cover what the wire could lose: intents with nothing set, an id holding a
    // separator or a path, and negative numbers.
    const Intent intents[] = {
        AddMarkIntent{MarkPresetOption::addedPellets, u"s1|2"_s, u"s1"_s},
        AddMarkIntent{},
        MarkWrappedIntent{u"s1|0"_s},
        MarkPulledIntent{},
        StepSetpointIntent{u"smk/../x"_s, -1},
        CheckCookIntent{std::nullopt, u"s2"_s},
        SetGrillTemperatureIntent{-40, std::nullopt},
        StopMonitoringIntent{u"s1"_s},
        ExtendCookIntent{},
        StartMonitoringIntent{u"s3"_s},
    };
    for (const Intent &intent : intents) {
        SCOPED_TRACE(intent.index());
        const QDBusMessage call = intentsBus::callMessage(intent);
        EXPECT_EQ(call.service(), u"com.halvo.Cinderly"_s);
        EXPECT_EQ(call.path(), u"/com/halvo/Cinderly"_s);
        EXPECT_EQ(call.interface(), u"com.halvo.Cinderly.Intents"_s);
        EXPECT_EQ(intentsBus::intentOfCall(call), intent);
    }
    // D-Bus has no null, so an id that is not set travels as an empty string, here the middle one
    // of the three arguments.
    const QDBusMessage mark = intentsBus::callMessage(AddMarkIntent{MarkPresetOption::onSmoker, std::nullopt, u"s1"_s});
    EXPECT_EQ(mark.member(), u"AddMark"_s);
    EXPECT_EQ(mark.arguments(), (QVariantList{u"on-smoker"_s, QString(), u"s1"_s}));
    EXPECT_TRUE(intentsBus::introspection().contains(uR"(<method name="StepSetpoint"><arg name="smokerID" type="s")"_s));
}

TEST(IntentsBusCalls, callsThatAreNotTheInterfacesAreRefused)
{
    const auto call = [](const QString &member, const QVariantList &arguments, const QString &interface) {
        QDBusMessage message = QDBusMessage::createMethodCall(u"com.halvo.Cinderly"_s, u"/com/halvo/Cinderly"_s, interface, member);
        message.setArguments(arguments);
        return intentsBus::intentOfCall(message);
    };
    const QString intents = u"com.halvo.Cinderly.Intents"_s;
    EXPECT_FALSE(call(u"AddMark"_s, {u"note"_s, QString(), QString()}, intents)) << "the note has no option";
    EXPECT_FALSE(call(u"AddMark"_s, {u"spritzed"_s, QString(), QString(1025, u'x')}, intents)) << "overlong";
    EXPECT_FALSE(call(u"StepSetpoint"_s, {u"s1"_s, 1}, intents)) << "a 32-bit number is not the signature";
    EXPECT_FALSE(call(u"StepSetpoint"_s, {u"s1"_s}, intents));
    EXPECT_FALSE(call(u"Activate"_s, {QStringList()}, intents));
    // The right method under another interface is refused, while an empty interface is accepted
    // below.
    EXPECT_FALSE(call(u"ExtendCook"_s, {QString()}, u"com.halvo.Cinderly.Application"_s));
    // A call without an interface names its method alone.
    EXPECT_EQ(call(u"ExtendCook"_s, {u"s1"_s}, QString()), Intent(ExtendCookIntent{u"s1"_s}));
    // The count as a 64-bit number is accepted. Five steps pass here although IntentServer refuses
    // more than 3: the bound is the server's, not the parser's.
    EXPECT_EQ(call(u"StepSetpoint"_s, {u"s1"_s, QVariant::fromValue(qlonglong(5))}, intents),
              Intent(StepSetpointIntent{u"s1"_s, 5}));
}

TEST(IntentsBusCalls, answersComeBackAsTheyWereGiven)
{
    // Gives the answer as the application would, as a reply to the call, and reads it back as the
    // caller would, without a bus.
    const auto roundTrip = [](const Intent &intent, const IntentAnswer &answer) {
        return intentsBus::answerOfReply(intent, intentsBus::replyMessage(intentsBus::callMessage(intent), answer));
    };
    const IntentAnswer sent = IntentAnswer::answer(u"Sent. I'll let you know if the grill doesn't confirm it."_s);
    EXPECT_EQ(roundTrip(SetGrillTemperatureIntent{225, std::nullopt}, sent), sent);
    // A step has nothing to say when it works, so its reply is empty; the caller reads that as an
    // answer with an empty sentence.
    EXPECT_EQ(intentsBus::replyMessage(intentsBus::callMessage(StepSetpointIntent{u"s1"_s, 1}), IntentAnswer()).arguments(),
              QVariantList());
    const IntentAnswer failed = IntentAnswer::failure(u"Open Cinderly to do this."_s);
    EXPECT_EQ(roundTrip(StepSetpointIntent{u"s1"_s, 1}, failed), failed);
    IntentAnswer declined;
    declined.outcome = IntentAnswer::Outcome::cancelled;
    EXPECT_EQ(roundTrip(StopMonitoringIntent{}, declined), declined);

    const QDBusMessage call = intentsBus::callMessage(AddMarkIntent{});
    // Nobody performs intents: the caller does it without a model.
    for (const QString &name : {u"org.freedesktop.DBus.Error.ServiceUnknown"_s, u"org.freedesktop.DBus.Error.UnknownMethod"_s,
                                u"org.freedesktop.DBus.Error.UnknownInterface"_s}) {
        // An empty optional tells the caller that nobody has acted on the intent, so it can
        // perform it itself without doing it twice.
        EXPECT_EQ(intentsBus::answerOfReply(AddMarkIntent{}, call.createErrorReply(name, u"no"_s)), std::nullopt);
    }
    // Someone owns the name but did not answer: whether it happened is not known, so nothing is queued.
    EXPECT_EQ(intentsBus::answerOfReply(AddMarkIntent{}, call.createErrorReply(u"org.freedesktop.DBus.Error.NoReply"_s, u"late"_s)),
              IntentAnswer::failure(u"Cinderly didn't answer."_s));
}

// Sends over a real bus that starts out with no application on it; a test that needs one calls
// startApplication first. The snapshot written in SetUp is what the caller works from when it has
// no model.
class IntentsBusSendTest : public SharedContainerTest
{
protected:
    void SetUp() override
    {
        SharedContainerTest::SetUp();
        DEVICETEST_NEED(m_bus.problem());
        m_caller = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_bus.address(), u"caller"_s));
        ASSERT_TRUE(m_caller->isConnected());
        SmokerSnapshot live = widgettest::cookingSmoker(u"s1"_s);
        ASSERT_TRUE(widgettest::signedInSnapshot({live}).write());
    }

    void TearDown() override
    {
        m_caller.reset();
        QDBusConnection::disconnectFromBus(u"caller"_s);
        if (m_applicationStarted) {
            QDBusConnection::connectToBus(m_bus.address(), u"application"_s).unregisterObject(intentsBus::objectPath());
            QDBusConnection::disconnectFromBus(u"application"_s);
        }
        SharedContainerTest::TearDown();
    }

    void startApplication()
    {
        QDBusConnection application = QDBusConnection::connectToBus(m_bus.address(), u"application"_s);
        ASSERT_TRUE(application.registerService(intentsBus::serviceName()));
        ASSERT_TRUE(application.registerVirtualObject(intentsBus::objectPath(), &m_application));
        m_applicationStarted = true;
    }

    // Sends and waits for the answer, checking that sending never waits for it.
    IntentAnswer send(const Intent &intent)
    {
        std::optional<IntentAnswer> answer;
        intentsBus::sendIntent(*m_caller, intent, &m_context, [&](const IntentAnswer &a) { answer = a; });
        EXPECT_FALSE(answer) << "answered before the event loop turned";
        EXPECT_TRUE(testsupport::waitUntil([&] { return answer.has_value(); }));
        return answer.value_or(IntentAnswer());
    }

    QDBusConnection &caller() { return *m_caller; }

    StandInApplication m_application;
    QObject m_context;

private:
    devicetest::PrivateSessionBus m_bus;
    std::unique_ptr<QDBusConnection> m_caller;
    bool m_applicationStarted = false;
};

TEST_F(IntentsBusSendTest, withoutTheApplicationASetpointStepAsksToOpenItAndANoteIsQueued)
{
    // Without a model the two intents part: the step is refused and leaves the queue empty, the
    // note is written to it and answered as added.
    EXPECT_EQ(send(StepSetpointIntent{u"s1"_s, 1}), IntentAnswer::failure(u"Open Cinderly to do this."_s));
    EXPECT_TRUE(readPendingActions().isEmpty());
    EXPECT_EQ(send(AddMarkIntent{}).dialog, u"Added Spritzed. Cinderly sends it when it next opens."_s);
    EXPECT_EQ(readPendingActions().size(), 1);
}

// Whatever stands in the queue's place, or in its lock's, the next quick note and the next AddMark
// nobody on the bus performs are queued; what stood there is kept beside the queue.
TEST_F(IntentsBusSendTest, whatStandsInTheQueuesPlaceNeverBlocksTheNextNotes)
{
    const QString queue = containerFile(u"pending-actions.json"_s);
    const QString lock = queue + u".lock"_s;
    // The notes in it are valid; being 64 KB over the limit is the one thing wrong with it.
    const QByteArray oversized = queuedNotes(largestPendingActionsBytes + 64 * 1024);
    // Small enough for the queue and holding a single note, the one the lock row expects to find
    // still queued.
    const QByteArray earlier = queuedNotes(200);
    const QString elsewhere = folder.write(u"elsewhere.json"_s, earlier);
    const auto contents = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    };
    // lstat looks at the link itself and does not open anything: a link is not taken for its
    // target, and a pipe without a writer does not block. Zero stands for nothing there.
    const auto kind = [](const QString &path) {
        struct stat info {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
    };
    struct Row
    {
        const char *name;
        // The path that holds something else, and what.
        QString path;
        std::function<void()> place;
        // Checks what was kept, under its new name.
        std::function<void(const QString &)> kept;
        // The notes queued before, which stay queued.
        qsizetype stillQueued = 0;
    };
    const Row rows[] = {
        {"over the limit with valid notes", queue, [&] { folder.write(u"group/pending-actions.json"_s, oversized); },
         [&](const QString &aside) { EXPECT_TRUE(contents(aside) == oversized); }},
        {"a 200 MB file", queue,
         [&] {
             QFile file(queue);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // resize sets the length without the test writing the bytes, and the check compares
             // the size and does not read the content back.
             ASSERT_TRUE(file.resize(200'000'000));
         },
         [&](const QString &aside) { EXPECT_EQ(QFileInfo(aside).size(), 200'000'000); }},
        {"a folder", queue,
         [&] { folder.write(u"group/pending-actions.json/inside"_s, "kept"); },
         [&](const QString &aside) { EXPECT_EQ(contents(aside + u"/inside"_s), "kept"); }},
        {"a pipe", queue, [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(queue).constData(), 0600), 0); },
         [&](const QString &aside) { EXPECT_EQ(kind(aside), unsigned(S_IFIFO)); }},
        {"a link", queue, [&] { ASSERT_TRUE(QFile::link(elsewhere, queue)); },
         [&](const QString &aside) {
             EXPECT_EQ(QFileInfo(aside).symLinkTarget(), elsewhere);
             EXPECT_EQ(folder.read(u"elsewhere.json"_s), earlier) << "written through the link";
         }},
        {"a folder as the lock", lock,
         [&] {
             // The lock alone is blocked here: the queue beside it is valid, so its note has to
             // survive.
             folder.write(u"group/pending-actions.json"_s, earlier);
             ASSERT_TRUE(QDir().mkpath(lock));
         },
         [&](const QString &aside) { EXPECT_EQ(kind(aside), unsigned(S_IFDIR)); }, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an empty container. The snapshot is written again before place
        // runs, as mkfifo and the link need the folder to exist.
        QDir(container()).removeRecursively();
        ASSERT_TRUE(widgettest::signedInSnapshot({widgettest::cookingSmoker(u"s1"_s)}).write());
        row.place();
        // Taken before the calls, which move the obstacle away; the kind found under the new name
        // is compared with it.
        const unsigned placed = kind(row.path);

        // The widget's quick note, and a call that finds no application.
        EXPECT_EQ(performWithoutModel(AddMarkIntent::forPreset(MarkPreset::wrapped, u"s1"_s)).dialog,
                  u"Added Wrapped. Cinderly sends it when it next opens."_s);
        EXPECT_EQ(send(AddMarkIntent{}).dialog, u"Added Spritzed. Cinderly sends it when it next opens."_s);
        // Both new notes plus those from before: 0 + 2 for a blocked queue, 1 + 2 when the lock
        // was blocked.
        EXPECT_EQ(readPendingActions().size(), row.stillQueued + 2);
        EXPECT_EQ(kind(row.path), unsigned(S_IFREG)) << "a fresh queue or lock";

        // completeBaseName cuts the last suffix: pending-actions.json is looked for as
        // pending-actions.unreadable-*, and pending-actions.json.lock as
        // pending-actions.json.unreadable-*, so a kept lock is not mistaken for a kept queue.
        const QFileInfo named(row.path);
        // The System filter is needed for the pipe, which QDir leaves out otherwise.
        const QStringList aside = QDir(container()).entryList({named.completeBaseName() + u".unreadable-*"_s},
                                                              QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        if (aside.size() != 1) {
            ADD_FAILURE() << "what stood there is gone, or kept twice: " << aside.join(u' ').toStdString();
            continue;
        }
        const QString keptAt = containerFile(aside.front());
        EXPECT_EQ(kind(keptAt), placed);
        row.kept(keptAt);
    }
}

TEST_F(IntentsBusSendTest, theRunningApplicationGetsTheStepAndNothingIsQueued)
{
    startApplication();
    EXPECT_EQ(send(StepSetpointIntent{u"s1"_s, -1}), IntentAnswer::answer(QString()));
    EXPECT_EQ(m_application.asked, (QList<Intent>{StepSetpointIntent{u"s1"_s, -1}}));

    // An answer from the application is final even when it is a failure; queuing the note as well
    // could add it twice later.
    m_application.answer = IntentAnswer::failure(u"The grill is off."_s);
    EXPECT_EQ(send(AddMarkIntent{}), IntentAnswer::failure(u"The grill is off."_s));
    EXPECT_TRUE(readPendingActions().isEmpty()) << "the application answered, so the caller queues nothing";
}

TEST_F(IntentsBusSendTest, anApplicationWithoutTheIntentsCountsAsNone)
{
    // Set before the name is taken. The bus then finds an owner, but one that refuses the
    // interface, and the caller treats this as if no one were there.
    m_application.servesIntents = false;
    startApplication();
    EXPECT_EQ(send(StepSetpointIntent{u"s1"_s, 1}), IntentAnswer::failure(u"Open Cinderly to do this."_s));
    EXPECT_TRUE(m_application.asked.isEmpty());
}

TEST_F(IntentsBusSendTest, noAnswerIsGivenOnceTheCallerIsGone)
{
    startApplication();
    bool answered = false;
    {
        QObject context;
        intentsBus::sendIntent(caller(), StepSetpointIntent{u"s1"_s, 1}, &context, [&](const IntentAnswer &) { answered = true; });
    }
    // Replies come in the order of the calls: once the second is answered, the first has arrived.
    send(ExtendCookIntent{});
    // Both intents did reach the application: leaving drops the answer, not the call.
    EXPECT_EQ(m_application.asked.size(), 2);
    EXPECT_FALSE(answered);
}


// A bus that can start Cinderly from its service file, here a stand-in that notes each start and
// ends without taking the name, as a start that fails does.
class IntentsBusActivationTest : public SharedContainerTest
{
protected:
    // The order matters: the program and its service file are written first, then the bus is
    // started with their folder, and then the caller connects.
    void SetUp() override
    {
        SharedContainerTest::SetUp();
        // A program that ends with 0 might have left a daemon behind: the bus would wait for it.
        const QString program = m_services.write(u"cinderly"_s, "#!/bin/sh\necho started >> '"_ba
                                                                    + QFile::encodeName(startsFile()) + "'\nexit 1\n"_ba);
        // A freshly written file is not executable, and the bus could not start it.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeServiceFile(programToStart(program));
        m_bus.emplace(devicetest::PrivateSessionBus::Activation{m_services.path()});
        DEVICETEST_NEED(m_bus->problem());
        m_caller = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_bus->address(), u"activating-caller"_s));
        ASSERT_TRUE(m_caller->isConnected());
        ASSERT_TRUE(widgettest::signedInSnapshot({widgettest::cookingSmoker(u"s1"_s)}).write());
    }

    void TearDown() override
    {
        m_caller.reset();
        QDBusConnection::disconnectFromBus(u"activating-caller"_s);
        m_bus.reset();
        SharedContainerTest::TearDown();
    }

    // Called from SetUp, when the object is complete, so a derived fixture's override takes
    // effect.
    virtual QString programToStart(const QString &standIn) const { return standIn; }

    void writeServiceFile(const QString &program)
    {
        m_services.write(u"com.halvo.Cinderly.service"_s,
                         "[D-BUS Service]\nName=com.halvo.Cinderly\nExec="_ba + QFile::encodeName(program) + "\n"_ba);
    }

    QString startsFile() const { return folder.filePath(u"starts"_s); }
    int starts() const
    {
        QFile file(startsFile());
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    }

    IntentAnswer send(const Intent &intent)
    {
        std::optional<IntentAnswer> answer;
        QObject context;
        // context is declared after answer and so destroyed first: after a timeout, a late reply
        // no longer writes to answer.
        intentsBus::sendIntent(*m_caller, intent, &context, [&](const IntentAnswer &a) { answer = a; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return answer.has_value(); }, std::chrono::seconds(20)));
        return answer.value_or(IntentAnswer());
    }

    testsupport::TemporaryFolder m_services;
    std::optional<devicetest::PrivateSessionBus> m_bus;
    std::unique_ptr<QDBusConnection> m_caller;
};

TEST_F(IntentsBusActivationTest, onlyTheSetpointStepMayStartCinderly)
{
    // Every other call keeps its path without a model, and a later start's hand-over starts nothing.
    const QString openCinderly = u"Open Cinderly to do this."_s;
    // These go before the step: the count of starts must still be 0 after them, and their three
    // notes are what the queue holds at the end.
    const struct
    {
        Intent intent;
        IntentAnswer::Outcome outcome;
        // Empty: any sentence (the snapshot's answer).
        QString dialog;
    } others[] = {
        {AddMarkIntent{}, IntentAnswer::Outcome::answered, u"Added Spritzed. Cinderly sends it when it next opens."_s},
        {MarkWrappedIntent{}, IntentAnswer::Outcome::answered, u"Added Wrapped. Cinderly sends it when it next opens."_s},
        {MarkPulledIntent{}, IntentAnswer::Outcome::answered, u"Added Pulled. Cinderly sends it when it next opens."_s},
        {CheckCookIntent{}, IntentAnswer::Outcome::answered, QString()},
        {SetGrillTemperatureIntent{225, std::nullopt}, IntentAnswer::Outcome::failed, openCinderly},
        {StopMonitoringIntent{}, IntentAnswer::Outcome::failed, openCinderly},
        {ExtendCookIntent{}, IntentAnswer::Outcome::failed, openCinderly},
        {StartMonitoringIntent{}, IntentAnswer::Outcome::failed, openCinderly},
    };
    for (const auto &each : others) {
        SCOPED_TRACE(each.intent.index());
        const IntentAnswer answer = send(each.intent);
        EXPECT_EQ(answer.outcome, each.outcome) << qPrintable(answer.dialog);
        if (each.dialog.isEmpty())
            EXPECT_FALSE(answer.dialog.isEmpty());
        else
            EXPECT_EQ(answer.dialog, each.dialog);
    }
    // The bus gives this error for a call that asked it not to start the service; if starting were
    // allowed, the program would run and the count below would be 1.
    const QDBusMessage handOver = m_caller->call(intentsBus::activateCall({u"--shortcut"_s, u"check-a-smoke"_s}), QDBus::Block, 20'000);
    EXPECT_EQ(handOver.errorName().toStdString(), "org.freedesktop.DBus.Error.NameHasNoOwner");
    EXPECT_EQ(starts(), 0);

    // The step asks the bus to start it; a start that does not come up asks the user to open it.
    EXPECT_EQ(send(StepSetpointIntent{u"s1"_s, 1}), IntentAnswer::failure(u"Open Cinderly to do this."_s));
    EXPECT_EQ(starts(), 1);
    EXPECT_EQ(readPendingActions().size(), 3) << "the three quick notes were queued, the step was not";
}

// Differs from its base in that the service file names a program that does not exist, so the bus
// fails to run it at all instead of seeing it end early.
class IntentsBusMissingProgramTest : public IntentsBusActivationTest
{
protected:
    QString programToStart(const QString &) const override { return folder.filePath(u"missing/cinderly"_s); }
};

TEST_F(IntentsBusMissingProgramTest, aProgramTheBusCannotStartAsksToOpenCinderly)
{
    EXPECT_EQ(send(StepSetpointIntent{u"s1"_s, 1}), IntentAnswer::failure(u"Open Cinderly to do this."_s));
    EXPECT_TRUE(readPendingActions().isEmpty());
}

} // namespace

} // namespace cinderly
