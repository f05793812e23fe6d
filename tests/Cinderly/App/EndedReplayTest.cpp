#include "ChildProcess.h"

#include "Cinderly/Domain/PendingActionQueue.h"

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SmokersArea.h"
#include "DevServices/Cinderly/SmokesArea.h"
#include "DevServices/Tessel/DevAccounts.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/TesselToken.h"

#include "TestSupport/EnvironmentVariable.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qeventloop.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtimer.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Where a run of the application is ended during the replay, counting the notes the service has
// answered in that run: the moment it has answered one (before the answer reaches the application),
// or the moment the application reads the smoke back after it (the note is on the service, its
// quick note still queued).
enum class Moment { noteAnswered, smokeReadBack };
// Killed at once, or asked to quit as the user quits it.
enum class Ending { killed, quit };

struct Stop
{
    Moment moment;
    int note;
    Ending ending = Ending::killed;
};

struct Row
{
    const char *name;
    std::vector<Stop> stops;
};

constexpr int queuedNotes = 5;

// A smoke recording the cook of the account's one smoker, and quick notes the widget queued for
// that smoker while the application was not running.
class EndedReplay : public ::testing::TestWithParam<Row>
{
protected:
    EndedReplay()
    {
        const devservices::DevAccount &account = tessel.accounts().accountForAppleUser(u"dev.ada"_s, u"Ada"_s);
        m_arguments = QStringList{tessel.baseURL().toString(), tessel.options().projectID, cinderly.baseURL().toString(),
                                  account.accountID, m_session, u"dev.ada"_s, account.email, account.name};
        tessel.accounts().openSession(m_session, account.accountID);
        const QString smokerID = cinderly.area<devservices::SmokersArea>().addSmoker(account.accountID, u"Backyard"_s).id;
        const cinderly::models::Cook cook = cinderly.area<devservices::CooksArea>().startCook(account.accountID, smokerID)->cook;
        devservices::SmokesArea::StoredSmoke &smoke =
            cinderly.area<devservices::SmokesArea>().addSmoke(account.accountID, u"Pork butt"_s);
        cinderly::models::SmokeDevice device;
        device.id = u"device-1"_s;
        device.kind = cinderly::models::DeviceKind::smoker;
        device.smokerId = smokerID;
        device.cookId = cook.id;
        device.state = cinderly::models::DeviceState::recording;
        smoke.smoke.devices.push_back(device);
        m_entries = &smoke.entries;
        for (int index = 0; index < queuedNotes; ++index) {
            const cinderly::PendingAction action{QUuid::createUuid(), cook.startedAt.date() - std::chrono::seconds(index),
                                                 cinderly::PendingAction::Mark{smokerID, cinderly::MarkPreset::spritzed, std::nullopt}};
            EXPECT_TRUE(cinderly::appendPendingAction(action));
            m_queued.push_back(action);
        }
    }

    struct Run
    {
        QProcess::ExitStatus status = QProcess::CrashExit;
        QByteArray output;
    };

    // Starts the application and lets it run until it ends by itself, or until the stop.
    Run run(std::optional<Stop> stop)
    {
        QProcess child;
        child.setProgram(QStringLiteral(REPLAY_CHILD));
        child.setArguments(m_arguments);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            environment.insert(QString::fromLatin1(name), folder.filePath(u"home/"_s + QString::fromLatin1(name)));
        child.setProcessEnvironment(environment);
        apptest::leaveNoCoreFile(child);
        QEventLoop loop;
        apptest::quitWhenEnded(child, loop);

        int notes = 0;
        // Both end the child before the service's answer is written, so that it ends with the
        // request unanswered: a killed one never reads it, one that quits stops waiting for it.
        const auto end = [&] {
            if (std::exchange(stop, std::nullopt)->ending == Ending::quit) {
                child.write("quit\n");
                child.waitForBytesWritten();
            } else {
                child.kill();
            }
            child.waitForFinished();
        };
        const QMetaObject::Connection watching = QObject::connect(
            &cinderly, &devservices::CinderlyDevService::requestReceived, &loop, [&](const devservices::DevRequest &request) {
                if (request.method == "POST" && request.route == u"api/v1/smokes/{}/entries")
                    ++notes;
                if (!stop || notes != stop->note)
                    return;
                const Moment moment = request.method == "POST" ? Moment::noteAnswered : Moment::smokeReadBack;
                if (moment == stop->moment && (moment == Moment::noteAnswered || request.route == u"api/v1/smokes/{}"))
                    end();
            });
        // Only a guard against a hang: a replay of a few notes ends in about a second.
        QTimer::singleShot(60'000, &loop, [&child] { child.kill(); });
        child.start();
        loop.exec();
        QObject::disconnect(watching);
        EXPECT_FALSE(stop) << "the stop was never reached";
        return {child.exitStatus(), child.readAllStandardOutput()};
    }

    // How many notes on the service each queued quick note made.
    std::vector<int> notesOnService() const
    {
        std::vector<int> counts;
        for (const cinderly::PendingAction &action : m_queued) {
            counts.push_back(int(std::count_if(m_entries->begin(), m_entries->end(), [&](const cinderly::models::SmokeEntry &entry) {
                return entry.at.date() == action.createdAt;
            })));
        }
        return counts;
    }

    testsupport::TemporaryFolder folder;
    testsupport::EnvironmentVariable container{"CINDERLY_SHARED_CONTAINER", QFile::encodeName(folder.filePath(u"group"_s))};
    devservices::TesselDevService tessel;
    devservices::CinderlyDevService cinderly{tessel};

private:
    QString m_session = tessel::TesselToken::random();
    QStringList m_arguments;
    std::vector<cinderly::PendingAction> m_queued;
    const std::vector<cinderly::models::SmokeEntry> *m_entries = nullptr;
};

// However often the application ends during the replay, each quick note is on the service once
// after the next start has replayed what was left.
TEST_P(EndedReplay, LeavesEachQueuedNoteOnTheServiceOnce)
{
    for (const Stop &stop : GetParam().stops) {
        const Run ended = run(stop);
        if (stop.ending == Ending::killed) {
            EXPECT_EQ(ended.status, QProcess::CrashExit);
        } else {
            EXPECT_EQ(ended.status, QProcess::NormalExit);
            EXPECT_EQ(ended.output, QByteArray("quit\n"));
        }
    }
    const Run last = run(std::nullopt);
    EXPECT_EQ(last.status, QProcess::NormalExit);
    EXPECT_EQ(last.output, QByteArray("replayed\n"));
    EXPECT_EQ(notesOnService(), std::vector<int>(queuedNotes, 1));
    EXPECT_TRUE(cinderly::readPendingActions().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Stops, EndedReplay,
    ::testing::Values(Row{"KilledAsTheFirstNoteIsAnswered", {{Moment::noteAnswered, 1}}},
                      Row{"KilledAsTheFirstNoteIsReadBack", {{Moment::smokeReadBack, 1}}},
                      Row{"KilledAsTheThirdNoteIsAnswered", {{Moment::noteAnswered, 3}}},
                      Row{"KilledAsTheLastNoteIsReadBack", {{Moment::smokeReadBack, queuedNotes}}},
                      Row{"KilledAgainAndAgain",
                          {{Moment::noteAnswered, 2}, {Moment::noteAnswered, 1}, {Moment::smokeReadBack, 2}, {Moment::noteAnswered, 1}}},
                      Row{"QuitAsTheSecondNoteIsAnswered", {{Moment::noteAnswered, 2, Ending::quit}}},
                      Row{"QuitAndThenKilled", {{Moment::smokeReadBack, 1, Ending::quit}, {Moment::noteAnswered, 1}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
