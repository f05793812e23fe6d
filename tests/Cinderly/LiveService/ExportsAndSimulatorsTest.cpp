/*
 * Tests account exports from creation to the file on disk, then simulators created and driven
 * through the service. An export is asked for, becomes ready once the test clock moves on, is
 * listed and is downloaded into a folder of the fixture. Refusals and disk troubles are scripted
 * one at a time, and the sentence shown is checked along with the absence of a file. The simulator
 * test follows one smoker through creation, configuration, start and stop, then reads the recorded
 * requests.
 */
#include "LiveServiceFixture.h"
#include "UnwritableFolder.h"

#include "CinderlyModels/Smokers/SmokerSimulation.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/ExportsArea.h"
#include "DevServices/Cinderly/SimulatorsArea.h"
#include "DevServices/Cinderly/SmokersArea.h"

#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using livetest::LiveServiceTest;
using cinderly::AccountExport;
using cinderly::ServiceError;

namespace {

// Adds a recording smoker and a download folder that belongs to the test to the common fixture.
class ExportsTest : public LiveServiceTest
{
protected:
    // The folder member is built before this body runs, so its path can be used here. The
    // fixture's service is replaced by one with the changed environment, since the download folder
    // is handed over at construction.
    ExportsTest()
    {
        addSmoker(u"Back yard"_s, true);
        cinderly::LiveService::Environment withFolder = environment();
        withFolder.downloadFolder = folder.filePath(u"downloads"_s);
        service = std::make_unique<cinderly::LiveService>(account, makeClient(), withFolder);
    }

    // Returns the export as it was when created, so its state still says preparing. The clock step
    // afterwards is what makes the service report it ready; a test that needs the ready state or
    // the size must list the exports again.
    AccountExport readyExport()
    {
        const AccountExport created = run(service->createExport(cinderly::ExportFormat::csv));
        serviceClock.advance(1s);
        return created;
    }

    testsupport::TemporaryFolder folder;
};

TEST_F(ExportsTest, AReadyExportDownloadsIntoThePrivateFolderUnderItsNameAndReplacesAnEarlierFile)
{
    // The returned copy is checked as preparing, and the listing below as ready, which shows the
    // state moved with the clock.
    const AccountExport created = readyExport();
    EXPECT_EQ(created.state, AccountExport::State::preparing);
    EXPECT_EQ(created.format, u"csv"_s);
    const auto posts = cinderlyService.received("POST", u"api/v1/exports"_s);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts.front().body, QByteArray(R"({"format":"csv","scope":"all"})"));

    const QList<AccountExport> listed = run(service->exports());
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.front().state, AccountExport::State::ready);
    // The size must be present, because the checks below dereference it.
    EXPECT_TRUE(listed.front().bytes);

    std::vector<qint64> progress;
    // The expected path is built with the same time zone as the service's name for the file;
    // another zone could give another name.
    const QString path = run(service->download(listed.front(), [&](qint64 bytes) { progress.push_back(bytes); }));
    EXPECT_EQ(path, folder.filePath(u"downloads/"_s + listed.front().fileName(QTimeZone::systemTimeZone())));
    EXPECT_TRUE(QFileInfo(path).fileName().endsWith(u"-all-smokes-csv.zip"_s));
    EXPECT_EQ(QFileInfo(path).size(), *listed.front().bytes);
    // No read permission for group or others may remain on the folder, as an export holds account
    // data.
    EXPECT_EQ(QFileInfo(folder.filePath(u"downloads"_s)).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    ASSERT_FALSE(progress.empty());
    // Progress is a running total, not the size of each piece, so its last value equals the whole
    // file.
    EXPECT_EQ(progress.back(), *listed.front().bytes);

    // Twice: the same place, the file written again whole.
    QFile(path).resize(1);
    EXPECT_EQ(run(service->download(listed.front())), path);
    EXPECT_EQ(QFileInfo(path).size(), *listed.front().bytes);
}

TEST_F(ExportsTest, RefusalsGetTheExportsOwnSentences)
{
    // Asked for before any export exists, so the sentence comes from the scripted 429 and not from
    // a limit reached by earlier calls.
    cinderlyService.failNext("POST", u"api/v1/exports"_s, {.status = 429, .code = u"rate_limited"_s});
    EXPECT_EQ(failureText([&] { run(service->createExport(cinderly::ExportFormat::json)); }),
              u"You've exported all smokes 3 times today. Try again tomorrow, or export one smoke."_s);

    // The listing is skipped here: the copy from creation is enough to ask for a download.
    const AccountExport ready = readyExport();
    struct Row
    {
        int status;
        QString code;
        QString sentence;
    };
    // 410 and 404 both mean the export is gone and a new one is needed; the other statuses ask for
    // another try. 206 and 201 count as failures although they are success codes.
    const std::vector<Row> rows{
        {410, u"gone"_s, u"This export expired. Prepare a new one."_s},
        {404, u"not_found"_s, u"This export expired. Prepare a new one."_s},
        {500, u"internal"_s, u"The download didn't finish. Nothing was saved. Try again."_s},
        // Only a 200 is the whole file.
        {206, u"partial"_s, u"The download didn't finish. Nothing was saved. Try again."_s},
        {201, u"created"_s, u"The download didn't finish. Nothing was saved. Try again."_s},
    };
    for (const Row &row : rows) {
        // Scripted anew for each row, because one entry answers one request.
        cinderlyService.failNext("GET", u"api/v1/exports/{}/download"_s, {.status = row.status, .code = row.code});
        EXPECT_EQ(failureText([&] { run(service->download(ready)); }), row.sentence) << row.status;
    }
    // Checked once after the five refusals: a file left by one of them would still be here.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(u"downloads/"_s + ready.fileName(QTimeZone::systemTimeZone()))));

    cinderlyService.failNext("GET", u"api/v1/exports"_s, {.status = 503, .code = u"unavailable"_s});
    EXPECT_EQ(failureText([&] { run(service->exports()); }), ServiceError::serverError().errorDescription());
}

// A file that cannot be written says what failed, never that the service was out of reach.
TEST_F(ExportsTest, ADownloadThatCannotBeWrittenSaysWhatFailed)
{
    const AccountExport ready = readyExport();
    const QString downloads = folder.filePath(u"downloads"_s);
    // A full disk, a refused permission and a file standing where the folder belongs each have
    // their own sentence, so a cause must not collapse into the general one.
    const std::pair<livetest::FolderTrouble, QString> rows[] = {
        {livetest::FolderTrouble::diskFull, u"The disk is full. Nothing was saved. Free up some space and try again."_s},
        {livetest::FolderTrouble::notPermitted, u"Cinderly can't write to its temporary folder. Nothing was saved."_s},
        {livetest::FolderTrouble::fileInItsPlace, u"Cinderly couldn't write the file. Nothing was saved. Try again."_s},
    };
    for (const auto &[trouble, sentence] : rows) {
        SCOPED_TRACE(sentence.toStdString());
        QString shown;
        {
            // The guard lives only for this block, so the checks below and the next row run after
            // its destructor. The sentence is carried out in shown for that reason.
            const livetest::UnwritableFolder unwritable(trouble, downloads);
            shown = failureText([&] { run(service->download(ready)); });
        }
        EXPECT_EQ(shown, sentence);
        EXPECT_FALSE(QFileInfo::exists(downloads + u'/' + ready.fileName(QTimeZone::systemTimeZone())));
    }
}

// Follows one simulator through the service's own list, the store and the requests sent.
TEST_F(LiveServiceTest, ASimulatorJoinsTheSmokersAndItsSimulationIsDrivenThroughTheService)
{
    run(service->refresh(true));
    const cinderly::Smoker created = run(service->createSimulator(u"Test rig"_s));
    EXPECT_EQ(created.profile.brand, u"Cinderly"_s);
    ASSERT_EQ(service->smokers().size(), 1u);
    EXPECT_EQ(service->smokers().front().adapter, u"simulator"_s);
    // The new smoker must reach the store through a single upsert, since the store's smokers list
    // is not filled by a fleet load.
    ASSERT_EQ(store.smokers.size(), 1);
    EXPECT_EQ(store.smokers.front().id, created.id);

    // Starts from the present simulation and changes two fields, so the others go back as they
    // were read.
    cinderly::models::SmokerSimulation wanted = run(service->simulation(created.id));
    wanted.setpoint = 250;
    wanted.probeCount = 2;
    const cinderly::models::SmokerSimulation configured = run(service->configureSimulation(created.id, wanted));
    EXPECT_EQ(configured.setpoint, 250);
    EXPECT_EQ(configured.probeCount, 2);

    EXPECT_TRUE(run(service->setSimulationRunning(created.id, true)).running);
    EXPECT_FALSE(run(service->setSimulationRunning(created.id, false)).running);
    const auto puts = cinderlyService.received("PUT", u"api/v1/smokers/{}/simulation"_s);
    // Three: the configuration, the start and the stop. Reading the simulation adds none.
    ASSERT_EQ(puts.size(), 3u);
    // Stopping sends the running field alone, so it cannot overwrite the setpoint or probe count
    // set before.
    EXPECT_EQ(puts.back().body, QByteArray(R"({"running":false})"));

    EXPECT_EQ(failureText([&] { run(service->simulation(u"no-such-smoker"_s)); }), ServiceError::notFound().errorDescription());
}

} // namespace
