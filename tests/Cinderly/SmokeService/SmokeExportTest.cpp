/*
 * Checks that a smoke is exported as JSON or ZIP into a file in the Exports folder. The JSON comes
 * from a GET on the smoke, while a ZIP goes through a job: created by POST, checked by GET until
 * it is ready, then downloaded. scriptJob() replaces the job's three routes with a scripted run of
 * states, and the polling test moves the clock forward itself. The rest covers file names,
 * permissions and the sentences shown for failures.
 */
#include "SmokeServiceFixture.h"
#include "UnwritableFolder.h"

#include "CinderlyModels/Foundation/Exports.h"
#include "DevServices/Cinderly/CinderlyDevService.h"

#include "Platform/Tasks/TaskHandle.h"

#include <QtCore/qfileinfo.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace models = cinderly::models;
using smoketest::SmokeServiceTest;

namespace {

class ExportTest : public SmokeServiceTest
{
protected:
    ExportTest() : smokeID(addServiceSmoke(u"Pork Butt"_s)) {}

    // The service's export job answers each status check with the next state of the script, and
    // stays at the last.
    void scriptJob(std::vector<models::Export::State> states)
    {
        // The script needs at least one state: the creation answers with the front one, and the
        // index below is held at size() - 1, which would wrap round for an empty vector.
        script = std::move(states);
        const auto job = [this](models::Export::State state) {
            models::Export made;
            made.id = u"e1"_s;
            made.scope = models::ExportScope::smoke;
            made.smokeId = smokeID;
            made.format = models::ExportFormat::json;
            made.state = state;
            return made;
        };
        using Access = devservices::CinderlyDevService::Access;
        cinderlyService.route("POST", u"api/v1/exports"_s, Access::signedIn, [this, job](const devservices::CinderlyCall &call) {
            return call.record(job(script.front()), 201);
        });
        cinderlyService.route("GET", u"api/v1/exports/{}"_s, Access::signedIn, [this, job](const devservices::CinderlyCall &call) {
            // With queued, running, ready the creation answers queued, the first check running and
            // the second ready; later checks stay at ready.
            checks = std::min(checks + 1, script.size() - 1);
            return call.record(job(script[checks]));
        });
        cinderlyService.route("GET", u"api/v1/exports/{}/download"_s, Access::signedIn, [](const devservices::CinderlyCall &) {
            return devservices::DevResponse{200, QByteArray("PK\x05\x06zip"), {{"Content-Type", "application/zip"}}};
        });
    }
    // Counts the job's status checks only; the download has a path of its own and is not among
    // them.
    std::size_t statusChecks() const { return cinderlyService.received("GET", u"api/v1/exports/e1"_s).size(); }

    QString smokeID;
    std::vector<models::Export::State> script;
    // Index of the last state given out. scriptJob() does not reset it, so a test that scripts
    // several longer jobs sets it to 0 itself.
    std::size_t checks = 0;
};

TEST_F(ExportTest, TheJsonExportIsAPrivateFileNamedAfterTheSmoke)
{
    const cinderly::Smoke loaded = loadIntoStore(smokeID);
    // The day in the file name is the day the smoke starts, taken in UTC and not in the machine's
    // zone.
    const QString day = QDateTime::fromMSecsSinceEpoch(cinderly::millisecondsSince1970(loaded.summary->startAt), QTimeZone::utc())
                            .toString(u"yyyy-MM-dd"_s);
    const QString path = run(smokes->exportSmoke(smokeID));
    EXPECT_EQ(QFileInfo(path).fileName(), u"Cinderly-"_s + day + u"-pork-butt.json"_s);
    EXPECT_EQ(QFileInfo(path).absolutePath(), folder.filePath(u"Exports"_s));
    // Apart from the owner's read and write bits nothing may be set, so no access for group or
    // others and no execute bit.
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser), 0);
    EXPECT_EQ(QFile::permissions(folder.filePath(u"Exports"_s)) & (QFile::ReadOther | QFile::ReadGroup), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Pork Butt"));
    // Again: the same name, the file replaced.
    EXPECT_EQ(run(smokes->exportSmoke(smokeID)), path);
}

TEST_F(ExportTest, AReadyZipIsDownloadedAtOnceWithProgress)
{
    loadIntoStore(smokeID);
    // The creation already answers ready, so the download follows without a status check and the
    // clock need not move.
    scriptJob({models::Export::State::ready});
    qint64 received = 0;
    const QString path = run(smokes->exportSmokeZip(smokeID, [&](qint64 bytes) { received = bytes; }));
    EXPECT_TRUE(path.endsWith(u"-pork-butt.zip"_s));
    EXPECT_EQ(statusChecks(), 0u);
    EXPECT_EQ(received, 7);
}

TEST_F(ExportTest, ARunningZipIsCheckedEveryFiveSecondsUntilItEnds)
{
    struct Row { const char *name; models::Export::State last; std::chrono::seconds wait; QString failure; };
    const Row rows[] = {
        {"ready", models::Export::State::ready, 10s, QString()},
        {"failed", models::Export::State::failed, 10s, u"The ZIP wasn't made. Nothing was downloaded. Try again."_s},
        {"still running", models::Export::State::running, 605s,
         u"The ZIP is taking longer than usual. Nothing was downloaded. Try again later."_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        checks = 0;
        scriptJob({models::Export::State::queued, models::Export::State::running, row.last});
        const std::size_t before = statusChecks();
        // Launched instead of run to its end, because the export sleeps on the test's clock and
        // this test has to move that clock meanwhile.
        auto exported = platform::launch(smokes.get(), smokes->exportSmokeZip(smokeID));
        // After each check the export either sleeps until the next one or ends.
        const auto sleepingOrDone = [&] { return exported.isFinished() || clock.sleeperCount() > 0; };
        // Time moves only once the export sleeps; moved earlier, the step would pass before the
        // sleep began. The last row allows 605 s, but the loop leaves as soon as the export ends:
        // 120 checks at five seconds each take 600 s.
        for (std::chrono::seconds waited = 0s; waited < row.wait && waitFor(sleepingOrDone) && !exported.isFinished(); waited += 5s)
            advance(5s);
        ASSERT_TRUE(waitFor([&] { return exported.isFinished(); }));
        if (row.failure.isEmpty())
            EXPECT_TRUE(exported.result().endsWith(u".zip"_s));
        else
            EXPECT_EQ(failureText([&] { exported.result(); }), row.failure);
        // One check per five seconds, the first after the creation.
        EXPECT_EQ(statusChecks() - before, row.last == models::Export::State::running ? 120u : 2u);
    }
}

TEST_F(ExportTest, TheHourlyLimitHasItsOwnSentence)
{
    cinderlyService.failNext("POST", u"api/v1/exports"_s, {.status = 429, .code = u"rate_limited"_s});
    EXPECT_EQ(failureText([&] { run(smokes->exportSmokeZip(smokeID)); }),
              u"You've made 20 exports in the last hour. Try again later."_s);
    cinderlyService.failNext("GET", u"api/v1/smokes/{}/export"_s, {.status = 500});
    EXPECT_EQ(failureText([&] { run(smokes->exportSmoke(smokeID)); }), cinderly::ServiceError::serverError().errorDescription());
}

// Either export that cannot write its file says what failed, never that the service was out of reach.
TEST_F(ExportTest, AnExportThatCannotBeWrittenSaysWhatFailed)
{
    loadIntoStore(smokeID);
    scriptJob({models::Export::State::ready});
    const QString exports = folder.filePath(u"Exports"_s);
    const std::pair<livetest::FolderTrouble, QString> rows[] = {
        {livetest::FolderTrouble::diskFull, u"The disk is full. Nothing was saved. Free up some space and try again."_s},
        {livetest::FolderTrouble::notPermitted, u"Cinderly can't write to its temporary folder. Nothing was saved."_s},
        {livetest::FolderTrouble::fileInItsPlace, u"Cinderly couldn't write the file. Nothing was saved. Try again."_s},
    };
    for (const bool zip : {false, true}) {
        for (const auto &[trouble, sentence] : rows) {
            SCOPED_TRACE((zip ? "zip: " : "json: ") + sentence.toStdString());
            QString shown;
            {
                // Lives only in this block, so it is gone before the folder is listed and before
                // the next row makes its own.
                const livetest::UnwritableFolder unwritable(trouble, exports);
                shown = failureText([&] { run(zip ? smokes->exportSmokeZip(smokeID) : smokes->exportSmoke(smokeID)); });
            }
            EXPECT_EQ(shown, sentence);
            // Hidden files are listed too, so a half-written file under a hidden name would also
            // be noticed.
            EXPECT_TRUE(QDir(exports).entryList(QDir::Files | QDir::Hidden).isEmpty());
        }
    }
}

} // namespace
