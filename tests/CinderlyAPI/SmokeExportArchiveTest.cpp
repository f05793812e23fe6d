/*
 * Exports a smoke from the test service and reads the downloaded zip back, down to its file names,
 * JSON, CSV rows and photo bytes. The fixture's constructor builds the smoke through the client
 * and keeps the ids that the names in the archive are made of. Each test then calls exportedZip,
 * which asks for the export, moves the service's clock on, checks that the export is ready and
 * downloads it. Two tests look inside with zipEntries, and the third hands the archive to the
 * command line tools unzip and jq.
 */
#include "OperationsFixture.h"
#include "ZipEntries.h"

#include "CinderlyModels/Foundation/Exports.h"

#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SimulatorsArea.h"
#include "DevServices/Cinderly/SmokersArea.h"

#include "TestSupport/RunTask.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qprocess.h>
#include <QtCore/qstandardpaths.h>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using cinderly::models::CreateExportRequest;
using cinderly::models::Export;
using cinderly::models::ExportFormat;
using apitest::zipEntries;
using testsupport::runTask;

namespace {

// Different fillers give images a test can tell apart. The length 11 is spelled out because the
// literal holds zero bytes: without it the array would end at the first of them, after four bytes.
QByteArray exportedJPEG(const QByteArray &filler)
{
    return QByteArray("\xFF\xD8\xFF\xC0\x00\x11\x08\x01\x00\x01\x00", 11) + QByteArray(10, '\0') + filler + "\xFF\xD9";
}

// A smoke recording on a simulated smoker, with two readings and a note with a photo.
class SmokeExportArchiveTest : public apitest::OperationsTest
{
protected:
    // The order matters: the smoke names the smoker, the readings need the smoke under way, and
    // the photo needs the entry. The photo can be sent from here because display, like the other
    // members, is initialised before this body runs.
    SmokeExportArchiveTest()
    {
        smokerID = runTask(client().createSimulator(u"Backyard"_s)).id;
        const cinderly::models::Timestamp now = cinderly::models::Timestamp::now();
        cinderly::models::CreateSmokeRequest plan;
        plan.title = u"Pork butt"_s;
        plan.timeZone = u"UTC"_s;
        plan.anchor = cinderly::models::ScheduleAnchor::start;
        plan.anchorAt = now;
        cinderly::models::PhaseInput smoke;
        smoke.kind = cinderly::models::PhaseKind::smoke;
        smoke.plannedMs = 3'600'000;
        // The phase is started from the outset, so the smoker has an active cook for cookID() to
        // find without a separate start call.
        smoke.startedAt = cinderly::models::Nullable<cinderly::models::Timestamp>(now);
        plan.phases = std::vector<cinderly::models::PhaseInput>{smoke};
        plan.devices = {cinderly::models::SmokeDeviceInput{cinderly::models::DeviceKind::smoker, smokerID, 0, std::nullopt}};
        smokeID = runTask(client().createSmoke(plan, cinderly::api::IdempotencyKey::makeRandom())).id();
        for (int reading = 0; reading < 2; ++reading)
            EXPECT_TRUE(service.area<devservices::SimulatorsArea>().step(smokerID));
        const QString entryID = runTask(client().createSmokeEntry(
                                            smokeID, cinderly::models::CreateSmokeEntryRequest(u"Bark set"_s, std::nullopt, now, now),
                                            cinderly::api::IdempotencyKey::makeRandom()))
                                    .id;
        photoID = runTask(client().uploadSmokePhoto(smokeID, entryID, display, exportedJPEG("thumb"),
                                                    cinderly::api::IdempotencyKey::makeRandom()))
                      .id;
    }

    // The downloaded archive of a finished export of the smoke, or of every smoke.
    QByteArray exportedZip(const CreateExportRequest &request)
    {
        const Export created = runTask(client().createExport(request, {}));
        // Moves the service's time on without a real wait. The export is then fetched again,
        // because created still holds the answer from before the step.
        serviceClock.advance(1s);
        const Export ready = runTask(client().getExport(created.id));
        EXPECT_EQ(ready.state, Export::State::ready);
        EXPECT_TRUE(ready.expiresAt.has_value());
        // ASSERT can't be used in a function that returns a value, so the if guards the
        // dereference instead.
        if (ready.expiresAt) {
            // Seven days are 604,800,000 ms. The 60,000 ms of slack cover the second added above
            // and the time the calls take.
            EXPECT_NEAR(double(ready.expiresAt->milliseconds - cinderly::models::Timestamp::now().milliseconds),
                        double(std::chrono::milliseconds(7 * 24h).count()), 60'000.0);
        }
        return runTask(client().downloadExport(created.id));
    }

    QByteArray exportedZip() { return exportedZip(CreateExportRequest::smoke(smokeID, ExportFormat::json)); }

    QString folderName() const { return smokeID + u'/'; }
    // Read from the service's own state, not through the client. Empty when the smoker has no
    // active cook.
    QString cookID()
    {
        return service.area<devservices::SmokersArea>().find(accountID, smokerID)->smoker.activeCookId.value_or(QString());
    }

    const QByteArray display = exportedJPEG("display");
    QString smokerID;
    QString smokeID;
    QString photoID;
};

TEST_F(SmokeExportArchiveTest, HoldsThePhasesNotesReadingsAndPhotosAndLastsSevenDays)
{
    const std::map<QString, QByteArray> entries = zipEntries(exportedZip());
    // The local hides the method of the same name, even in its own initialiser, hence this->.
    const QString cookID = this->cookID();
    ASSERT_FALSE(cookID.isEmpty());
    QStringList names;
    for (const auto &[name, bytes] : entries)
        names.append(name);
    // The map hands out its names in sorted order, so the list is written that way too. Comparing
    // whole lists also catches a file that should not be there.
    EXPECT_EQ(names, (QStringList{folderName() + cookID + u".json"_s, folderName() + u"photos/"_s + photoID + u".jpg"_s,
                                  folderName() + u"smoke.json"_s}));

    const auto smoke = platform::json::decode<cinderly::models::SmokeDetail>(entries.at(folderName() + u"smoke.json"_s));
    EXPECT_EQ(smoke.phases.size(), 1u);
    ASSERT_EQ(smoke.entries.size(), 1u);
    EXPECT_EQ(smoke.entries.front().text, u"Bark set"_s);
    const auto cook = platform::json::decode<cinderly::models::CookExport>(entries.at(folderName() + cookID + u".json"_s));
    EXPECT_EQ(cook.readings.size(), 2u);
    EXPECT_EQ(entries.at(folderName() + u"photos/"_s + photoID + u".jpg"_s), display);
}

// Every smoke, in both formats: each smoke's tables and files once in its folder, named by their
// ids, and beside the folders only the recordings that belong to no smoke. A CSV archive holds no
// JSON.
TEST_F(SmokeExportArchiveTest, AllSmokesHoldEachFileOnceUnderItsOwnName)
{
    // A second smoker with a cook started straight in the service. It belongs to no smoke, so its
    // recording is expected beside the folder and not in it.
    const QString lone = service.area<devservices::SmokersArea>().addSmoker(accountID, u"Kettle"_s).id;
    const QString loneCook = service.area<devservices::CooksArea>().startCook(accountID, lone)->cook.id;
    const QString cook = cookID();
    const QString photo = folderName() + u"photos/"_s + photoID + u".jpg"_s;
    struct Case
    {
        ExportFormat format;
        QStringList names;
    };
    const Case cases[] = {
        {ExportFormat::csv,
         {loneCook + u".csv"_s, folderName() + cook + u".csv"_s, folderName() + u"notes.csv"_s, folderName() + u"phases.csv"_s, photo}},
        {ExportFormat::json, {loneCook + u".json"_s, folderName() + cook + u".json"_s, photo, folderName() + u"smoke.json"_s}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.format == ExportFormat::csv ? "csv" : "json");
        const std::map<QString, QByteArray> entries = zipEntries(exportedZip(CreateExportRequest::all(each.format)));
        QStringList names;
        for (const auto &[name, bytes] : entries)
            names.append(name);
        QStringList expected = each.names;
        // Where the lone cook's file falls depends on how its id compares with the smoke's, so the
        // expected names are sorted as the map sorts its keys.
        expected.sort();
        EXPECT_EQ(names.join(u' ').toStdString(), expected.join(u' ').toStdString());
        // A missing photo shows up as a mismatch with display, where at() alone would throw and
        // end the test before the next format.
        EXPECT_EQ(entries.count(photo) ? entries.at(photo) : QByteArray(), display);
    }

    const std::map<QString, QByteArray> csv = zipEntries(exportedZip(CreateExportRequest::all(ExportFormat::csv)));
    // Rows end in \r\n, so splitting at \n leaves the \r on each row and an empty piece after the
    // last. A header and one phase give 3 pieces.
    const QList<QByteArray> phases = csv.at(folderName() + u"phases.csv"_s).split('\n');
    ASSERT_EQ(phases.size(), 3);
    EXPECT_EQ(phases[0], QByteArray("position,kind,name,plannedSeconds,startedAt\r"));
    EXPECT_TRUE(phases[1].startsWith("0,smoke,")) << phases[1].constData();
    // The phase was planned as 3,600,000 ms, and the table gives seconds: 3600.
    EXPECT_TRUE(phases[1].contains(",3600,")) << phases[1].constData();
    const QList<QByteArray> notes = csv.at(folderName() + u"notes.csv"_s).split('\n');
    ASSERT_EQ(notes.size(), 3);
    EXPECT_EQ(notes[0], QByteArray("at,preset,text,photos\r"));
    // The note has no preset, so its column is empty and two commas stand before the text. The
    // photo's path is relative to the smoke's folder.
    EXPECT_TRUE(notes[1].endsWith(",,Bark set,photos/" + photoID.toUtf8() + ".jpg\r")) << notes[1].constData();
    // A header and the two readings.
    EXPECT_EQ(csv.at(folderName() + cook + u".csv"_s).count("\r\n"), 3);
}

// Readers that share nothing with the writer.
TEST_F(SmokeExportArchiveTest, UnzipAndJqReadTheArchive)
{
    const QString unzip = QStandardPaths::findExecutable(u"unzip"_s);
    const QString jq = QStandardPaths::findExecutable(u"jq"_s);
    if (unzip.isEmpty() || jq.isEmpty())
        GTEST_SKIP() << "unzip or jq is missing";
    testsupport::TemporaryFolder folder;
    const QString path = folder.write(u"export.zip"_s, exportedZip());
    constexpr int limitMs = 120'000;
    QProcess test;
    test.start(unzip, {u"-t"_s, path});
    ASSERT_TRUE(test.waitForFinished(limitMs));
    EXPECT_EQ(test.exitCode(), 0) << test.readAll().constData();

    QProcess extract;
    // With -p unzip writes the bare bytes of the file to standard output, ready to be passed on to
    // jq.
    extract.start(unzip, {u"-p"_s, path, folderName() + u"smoke.json"_s});
    ASSERT_TRUE(extract.waitForFinished(limitMs));
    QProcess query;
    // Without -r jq would print the row as a quoted JSON string, with the tabs escaped.
    query.start(jq, {u"-r"_s, u"[(.phases | length), .entries[0].text, (.entries[0].photos | length)] | @tsv"_s});
    ASSERT_TRUE(query.waitForStarted(limitMs));
    query.write(extract.readAllStandardOutput());
    // jq reads until its input ends. With the channel left open it would keep waiting, and the
    // next line would run into its time limit.
    query.closeWriteChannel();
    ASSERT_TRUE(query.waitForFinished(limitMs));
    EXPECT_EQ(query.readAllStandardOutput().trimmed(), QByteArray("1\tBark set\t1"));
}

} // namespace
