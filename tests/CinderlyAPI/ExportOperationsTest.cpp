/*
 * Checks creating, polling and downloading exports, plus the simulator calls, from the request
 * line down to the file on disk. The first fixture talks to a development service holding a cook
 * with three readings, and moves that service's clock by hand so that jobs finish when a test
 * wants them to. The second replaces the service with scripted answers, which allows redirects,
 * credentials and disk errors to be set up exactly. Download tests look at the folder as well as
 * the result, because a failed download must leave earlier files untouched and no partial file
 * behind.
 */
#include "OperationsFixture.h"
#include "ZipEntries.h"
#include "Support/ScriptedTransport.h"

#include "CinderlyAPI/Core/AuthProviders.h"
#include "CinderlyAPI/Operations/ExportFileDownload.h"

#include "CinderlyModels/Foundation/Exports.h"
#include "CinderlyModels/Live/CookExport.h"
#include "CinderlyModels/Smokers/SmokerSimulation.h"

#include "Platform/WholeFileWrite.h"

#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/ExportsArea.h"
#include "DevServices/Cinderly/SmokersArea.h"

#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using apitest::OperationRow;
using apitest::zipEntries;
using cinderly::api::CinderlyClient;
using cinderly::api::CinderlyError;
using cinderly::models::CreateExportRequest;
using cinderly::models::Export;
using cinderly::models::ExportFormat;
using testsupport::runTask;

namespace {

// Uses lstat so that a link would be reported as itself and not as the file it points to. The
// struct is zeroed first, so the result does not come from stray memory.
mode_t fileMode(const QString &path)
{
    struct stat status{};
    ::lstat(QFile::encodeName(path).constData(), &status);
    // Drops the file type bits and keeps the permissions: 0100600 becomes 0600.
    return status.st_mode & 0777;
}

class ExportOperationsTest : public apitest::OperationsTest
{
protected:
    // The order matters: the cook needs the smoker's id, and readings are recorded for a smoker
    // whose cook has started. The three readings lie a minute apart, with the grill at 200, 201,
    // 202 and the food at 40, 41, 42. The tests below compare these numbers and the count, so
    // change them together.
    ExportOperationsTest()
    {
        const QString smokerID = service.area<devservices::SmokersArea>().addSmoker(accountID, u"Kettle"_s).id;
        devservices::CooksArea &cooks = service.area<devservices::CooksArea>();
        cookID = cooks.startCook(accountID, smokerID)->cook.id;
        for (int minute = 0; minute < 3; ++minute) {
            cinderly::models::Reading reading;
            reading.receivedAt = cinderly::models::Timestamp{1'700'000'000'000 + minute * 60'000};
            // No setpoint is set, which is why that column is empty in the CSV test.
            reading.grill = 200 + minute;
            // The probe's id food-1 turns up again as a column heading in the CSV export.
            reading.probes.push_back({u"food-1"_s, true, 40.0 + minute, std::nullopt});
            cooks.record(smokerID, reading);
        }
    }

    // A ready export of the cook, as the caller sees it.
    QString readyExport(ExportFormat format)
    {
        // A new job is still queued, and one second on the service's clock is enough to finish it.
        // The state is checked with EXPECT, so the id is returned even if the job is not ready.
        const Export created = runTask(client().createExport(CreateExportRequest::cook(cookID, format), {}));
        serviceClock.advance(1s);
        EXPECT_EQ(runTask(client().getExport(created.id)).state, Export::State::ready);
        return created.id;
    }

    // Describes a download into a subfolder that does not exist yet, so saving has to create it.
    // The limit is 1 MiB. The callback holds this, so the result must not outlive the fixture.
    cinderly::api::ExportFileDownload into(const QString &fileName)
    {
        return {folder.filePath(u"exports"_s), fileName, 1024 * 1024, [this](qint64 bytes) { progress.push_back(bytes); }};
    }

    QString cookID;
    testsupport::TemporaryFolder folder;
    // Byte counts in the order the callback reported them; the last one should equal the size of
    // the file.
    std::vector<qint64> progress;
};

// The rows build on each other. The first creates exp-1, which the next three read, and
// createSimulator makes smk-2, since the fixture's smoker already took smk-1. The simulation rows
// then read and change that same simulator, so moving a row breaks those after it.
const std::vector<OperationRow> &exportAndSimulatorRows()
{
    static const std::vector<OperationRow> rows{
        {"createExport",
         [](CinderlyClient client, QString cookID) -> platform::Task<QString> {
             // The fixed key lets the row state it as an expectation. The answer to the creation
             // says running even though the test sets the duration to 0; the job is first seen as
             // ready in the next row.
             const Export created = co_await client.createExport(CreateExportRequest::cook(cookID, ExportFormat::json),
                                                                  apitest::rowKey("key-export-1"));
             co_return created.id + (created.isFinished() ? u" finished"_s : u" running"_s);
         },
         "POST /api/v1/exports HTTP/1.1", QByteArray(R"({"cookId":"cook-1","format":"json","scope":"cook"})"), "key-export-1",
         u"exp-1 running"_s},
        {"getExport",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             const Export job = co_await client.getExport(u"exp-1"_s);
             // bytes may be unset, and an empty optional is not greater than 0, so a ready job
             // without a size also gives "not ready".
             co_return job.state == Export::State::ready && job.bytes > 0 ? u"ready"_s : u"not ready"_s;
         },
         "GET /api/v1/exports/exp-1 HTTP/1.1", std::nullopt, {}, u"ready"_s},
        {"listExports",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             const auto jobs = co_await client.listExports();
             co_return QString::number(jobs.size()) + u' ' + jobs.front().id;
         },
         "GET /api/v1/exports HTTP/1.1", std::nullopt, {}, u"1 exp-1"_s},
        {"downloadExport",
         [](CinderlyClient client, QString cookID) -> platform::Task<QString> {
             const QByteArray zip = co_await client.downloadExport(u"exp-1"_s);
             // Counts entries by name, so the result is 1 only if the archive holds cook-1.json.
             co_return QString::number(zipEntries(zip).count(cookID + u".json"_s));
         },
         "GET /api/v1/exports/exp-1/download HTTP/1.1", std::nullopt, {}, u"1"_s},
        {"createSimulator",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             const cinderly::models::Smoker smoker = co_await client.createSimulator(u"Yard/Sim"_s);
             co_return smoker.id + u' ' + smoker.name + u' ' + smoker.adapter;
         },
         "POST /api/v1/simulators HTTP/1.1", QByteArray(R"({"name":"Yard/Sim"})"), {}, u"smk-2 Yard/Sim simulator"_s},
        {"getSimulation",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // Reads the simulator before anything has configured it: a setpoint of 225 and not
             // running.
             const auto simulation = co_await client.getSimulation(u"smk-2"_s);
             co_return QString::number(simulation.setpoint) + (simulation.running ? u" on"_s : u" off"_s);
         },
         "GET /api/v1/smokers/smk-2/simulation HTTP/1.1", std::nullopt, {}, u"225 off"_s},
        {"configureSimulation whole",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // The arguments are positional. As the expected body shows, they are running, pit
             // temperature, food temperature, setpoint, probe count and speed.
             const cinderly::models::SmokerSimulation wanted(false, 70, 40, 250, 1, 2);
             const auto simulation = co_await client.configureSimulation(u"smk-2"_s, wanted);
             co_return QString::number(simulation.setpoint) + u' ' + QString::number(simulation.probeCount);
         },
         "PUT /api/v1/smokers/smk-2/simulation HTTP/1.1",
         QByteArray(R"({"foodTemperature":40,"pitTemperature":70,"probeCount":1,"running":false,"setpoint":250,"speed":2})"), {},
         u"250 1"_s},
        {"configureSimulation running",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // This overload sends running alone. The setpoint of 250 in the answer was stored by
             // the row before, which shows that the other settings are kept.
             const auto simulation = co_await client.configureSimulation(u"smk-2"_s, true);
             co_return QString::number(simulation.setpoint) + (simulation.running ? u" on"_s : u" off"_s);
         },
         "PUT /api/v1/smokers/smk-2/simulation HTTP/1.1", QByteArray(R"({"running":true})"), {}, u"250 on"_s},
    };
    return rows;
}

TEST_F(ExportOperationsTest, EachOperationSendsItsRowAndDecodesTheAnswer)
{
    // No row advances the clock, so jobs must take no time or getExport would not find exp-1
    // ready.
    service.area<devservices::ExportsArea>().setDuration(0s);
    checkRows(exportAndSimulatorRows(), cookID);
    // Must follow checkRows, because back() needs at least one recorded download. The braces in
    // the pattern stand for the export's id.
    EXPECT_EQ(service.received(QByteArrayLiteral("GET"), u"api/v1/exports/{}/download"_s).back().header("Accept"),
              QByteArray("application/zip"));
}

TEST_F(ExportOperationsTest, AnExportIsPolledUntilReadyThenSavedPrivatelyAsAZip)
{
    const Export created = runTask(client().createExport(CreateExportRequest::cook(cookID, ExportFormat::json), {}));
    // The clock has not moved since the creation, so the job is still queued and the download on
    // the next line is refused.
    EXPECT_EQ(runTask(client().getExport(created.id)).state, Export::State::queued);
    EXPECT_THROW(runTask(client().downloadExportFile(created.id, into(u"cook.zip"_s))), CinderlyError);
    serviceClock.advance(1s);
    const Export ready = runTask(client().getExport(created.id));
    ASSERT_EQ(ready.state, Export::State::ready);

    const QString path = runTask(client().downloadExportFile(created.id, into(u"cook.zip"_s)));
    EXPECT_EQ(path, folder.filePath(u"exports/cook.zip"_s));
    // Folder and file are open to their owner alone: 0700 and 0600.
    EXPECT_EQ(fileMode(folder.filePath(u"exports"_s)), 0700u);
    EXPECT_EQ(fileMode(path), 0600u);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray zip = file.readAll();
    // The size announced by the service has to match the bytes that were saved.
    EXPECT_EQ(zip.size(), *ready.bytes);
    // Ends the test here if nothing was reported, since back() on an empty vector is undefined.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), zip.size());

    const auto entries = zipEntries(zip);
    // A fatal check, because begin()->second below needs an entry to exist.
    ASSERT_EQ(entries.size(), 1u);
    const auto exported = cinderly::models::CinderlyJSON::decode<cinderly::models::CookExport>(entries.begin()->second);
    EXPECT_EQ(exported.cook.id, cookID);
    EXPECT_EQ(exported.readings.size(), 3u);
    // Nothing but the file: the partial write of the refused attempt is gone.
    EXPECT_EQ(QDir(folder.filePath(u"exports"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"cook.zip"_s});
}

TEST_F(ExportOperationsTest, ACsvExportHoldsOneLinePerReading)
{
    const QString id = readyExport(ExportFormat::csv);
    const auto entries = zipEntries(runTask(client().downloadExport(id)));
    ASSERT_EQ(entries.count(cookID + u".csv"_s), 1u);
    // Splitting at the newline leaves the carriage return at the end of each line, so the expected
    // texts include it.
    const QList<QByteArray> lines = entries.at(cookID + u".csv"_s).split('\n');
    EXPECT_EQ(lines.at(0), QByteArray("receivedAt,grill,setpoint,food-1\r"));
    // The gap between the two commas is the setpoint that was not set, and 40.0 is written as 40.
    EXPECT_EQ(lines.at(1), QByteArray("2023-11-14T22:13:20.000Z,200,,40\r"));
    // One heading, three readings and the empty piece after the final newline make 5.
    EXPECT_EQ(lines.size(), 5);
}

TEST_F(ExportOperationsTest, AStorageRedirectIsFollowedWithoutTheCredential)
{
    const QString id = readyExport(ExportFormat::json);
    service.area<devservices::ExportsArea>().setRedirectsToStorage(true);
    const QString path = runTask(client().downloadExportFile(id, into(u"cook.zip"_s)));

    // The last request received is the hop to storage, and the one before it is the API call that
    // was redirected. The first must not carry the credential and the second must.
    const QByteArray &storageHead = service.receivedHeads().back();
    EXPECT_TRUE(storageHead.startsWith("GET /storage/exports/")) << storageHead.toStdString();
    // Header names ignore case, so the head is lowered before the search; otherwise
    // "Authorization" could slip past.
    EXPECT_FALSE(storageHead.toLower().contains("authorization")) << storageHead.toStdString();
    EXPECT_TRUE(service.receivedHeads().at(service.receivedHeads().size() - 2).toLower().contains("authorization: "));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(zipEntries(file.readAll()).size(), 1u);
}

TEST_F(ExportOperationsTest, AFailedDownloadKeepsTheEarlierFile)
{
    testsupport::TemporaryFolder exports;
    // Puts a file under the name the download will use, so that a replacement or a loss would show
    // in its contents.
    exports.write(u"cook.zip"_s, "earlier");
    const QString id = readyExport(ExportFormat::json);
    // Refuses the next download only, which lets the second attempt below get as far as the size
    // limit.
    service.failNext("GET", u"api/v1/exports/{}/download"_s, {.status = 503, .code = u"unavailable"_s});
    cinderly::api::ExportFileDownload download{exports.path(), u"cook.zip"_s, 1024 * 1024, {}};
    try {
        runTask(client().downloadExportFile(id, download));
        FAIL() << "a refused download saved a file";
    } catch (const CinderlyError &error) {
        EXPECT_EQ(error.code(), u"unavailable"_s);
    }
    // Larger than the caller allows: refused as it arrives, nothing replaced.
    download.maxBytes = 16;
    // 16 bytes is too small for any ZIP, whose end record alone takes 22.
    EXPECT_THROW(runTask(client().downloadExportFile(id, download)), CinderlyError);
    EXPECT_EQ(exports.read(u"cook.zip"_s), QByteArray("earlier"));
    // Hidden entries are listed as well, so a leftover temporary file would be noticed whatever
    // its name.
    EXPECT_EQ(exports.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{u"cook.zip"_s});
}

TEST_F(ExportOperationsTest, TheFileMustBeAPlainNameInItsFolder)
{
    const QString id = readyExport(ExportFormat::json);
    // An empty name, the parent folder, a way out of the folder and a path into a subfolder are
    // all refused.
    for (const QString &name : {u""_s, u".."_s, u"../cook.zip"_s, u"a/b.zip"_s}) {
        SCOPED_TRACE(name.toStdString());
        // The count must not change, which proves that the name is checked before a request is
        // sent.
        const std::size_t before = service.received().size();
        EXPECT_THROW(runTask(client().downloadExportFile(id, into(name))), CinderlyError);
        EXPECT_EQ(service.received().size(), before);
    }
    // A link in the file's place is not written through.
    QDir().mkpath(folder.filePath(u"exports"_s));
    // The target lies outside the exports folder, so a write through the link would change a file
    // elsewhere.
    const QString target = folder.write(u"elsewhere.txt"_s, "mine");
    ASSERT_TRUE(QFile::link(target, folder.filePath(u"exports/cook.zip"_s)));
    // This failure comes from writing the file, hence FileWriteError and not the CinderlyError
    // given for bad names.
    EXPECT_THROW(runTask(client().downloadExportFile(id, into(u"cook.zip"_s))), platform::FileWriteError);
    EXPECT_EQ(folder.read(u"elsewhere.txt"_s), QByteArray("mine"));
}

// The same download against a scripted transport: where a redirect may lead, and what it carries.
class ExportRedirectTest : public ::testing::Test
{
protected:
    // Each call builds a client on the same transport, so the tests can read from it what any of
    // these clients sent. Without an argument the client carries the token t0k.
    CinderlyClient client(std::shared_ptr<cinderly::api::AuthProvider> auth = std::make_shared<cinderly::api::TokenAuthProvider>(u"t0k"_s))
    {
        return apitest::scriptedClient(transport, std::move(auth));
    }

    std::shared_ptr<apitest::ScriptedTransport> transport = std::make_shared<apitest::ScriptedTransport>();
    testsupport::TemporaryFolder folder;
};

TEST_F(ExportRedirectTest, OnlyOneHopToHttpsStorageWithoutTheCredential)
{
    // saved also decides how many requests are expected: two if the redirect is followed, one if
    // it is refused.
    struct Case
    {
        const char *location;
        bool saved;
    };
    // Only the https address without a user and password is followed; plain http, embedded
    // credentials and ftp each end the download after the first answer.
    for (const Case &each : {Case{"https://storage.example/f?sig=1", true}, Case{"http://storage.example/f", false},
                             Case{"https://user:pw@storage.example/f", false}, Case{"ftp://storage.example/f", false}}) {
        SCOPED_TRACE(each.location);
        transport->script({cinderly::api::HTTPResponse{302, {{"Location", each.location}}, {}},
                           cinderly::api::HTTPResponse{200, {}, "zip bytes"}});
        // The transport keeps its record across the loop, so the counts below are relative to this
        // one.
        const std::size_t before = transport->sent().size();
        const cinderly::api::ExportFileDownload download{folder.path(), u"e.zip"_s, 1024, {}};
        if (each.saved) {
            const QString path = runTask(client().downloadExportFile(u"exp-1"_s, download));
            EXPECT_EQ(folder.read(u"e.zip"_s), QByteArray("zip bytes"));
            ASSERT_EQ(transport->sent().size(), before + 2);
            const cinderly::api::HTTPRequest &hop = transport->lastSent();
            EXPECT_EQ(hop.url, QUrl(QString::fromLatin1(each.location)));
            // The credential stays with the API. The hop to storage goes without it but still asks
            // for a ZIP, while the request at index before, the first of this round, does carry
            // it.
            EXPECT_FALSE(hop.header("Authorization"));
            EXPECT_EQ(hop.header("Accept"), QByteArray("application/zip"));
            EXPECT_EQ(transport->sent().at(before).header("Authorization"), QByteArray("Bearer t0k"));
        } else {
            EXPECT_THROW(runTask(client().downloadExportFile(u"exp-1"_s, download)), CinderlyError);
            EXPECT_EQ(transport->sent().size(), before + 1);
        }
        // Clears the folder so that a file saved in one round cannot affect the next; where
        // nothing was saved this has no effect.
        QFile::remove(folder.filePath(u"e.zip"_s));
    }
    // A second redirect is not followed.
    transport->script({cinderly::api::HTTPResponse{302, {{"Location", "https://storage.example/a"}}, {}},
                       cinderly::api::HTTPResponse{302, {{"Location", "https://storage.example/b"}}, {}}});
    EXPECT_THROW(runTask(client().downloadExportFile(u"exp-1"_s, {folder.path(), u"e.zip"_s, 1024, {}})), CinderlyError);
    EXPECT_FALSE(QFile::exists(folder.filePath(u"e.zip"_s)));
}

TEST_F(ExportRedirectTest, ADiskThatFillsUpFailsTheDownloadAndKeepsTheEarlierFile)
{
    folder.write(u"e.zip"_s, "earlier");
    transport->script({cinderly::api::HTTPResponse{200, {}, QByteArray(2000, 'z')}});
    // The limit of 1 MiB is far above the 2000 bytes sent, so the failure cannot come from the
    // download's own size check.
    const cinderly::api::ExportFileDownload download{folder.path(), u"e.zip"_s, 1024 * 1024, {}};
    // Kept outside the block so the error can be examined once the file size limit no longer
    // applies.
    std::exception_ptr failure;
    {
        // Stops files from growing past 100 bytes, well short of the 2000 in the answer. The limit
        // is confined to this block so that it does not affect anything the test writes
        // afterwards.
        const testsupport::FileSizeLimit fullDisk(100);
        failure = testsupport::failureOf([&] { runTask(client().downloadExportFile(u"exp-1"_s, download)); });
    }

    // Has to be fatal: rethrowing an empty exception_ptr is undefined.
    ASSERT_TRUE(failure) << "a download the disk could not hold was reported as saved";
    try {
        std::rethrow_exception(failure);
    } catch (const platform::FileWriteError &error) {
        // The cause must survive as noSpace, so that a caller can tell a full disk from a network
        // failure.
        EXPECT_EQ(error.problem(), platform::FileWriteProblem::noSpace);
    } catch (...) {
        ADD_FAILURE() << "a file the disk could not hold failed as something else (a lost connection?)";
    }
    EXPECT_EQ(folder.read(u"e.zip"_s), QByteArray("earlier"));
    EXPECT_EQ(folder.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{u"e.zip"_s});
}

TEST_F(ExportRedirectTest, ThePreparedRequestUsesAKeptCredentialAndNeedsOne)
{
    // The scripted provider has a single answer ready, the credential "kept", and records how it
    // was asked.
    const auto kept = std::make_shared<apitest::ScriptedAuth>(
        std::vector<apitest::ScriptedAuth::Answer>{std::optional(cinderly::api::AuthCredential::bearer(u"kept"_s))});
    const cinderly::api::HTTPRequest prepared = runTask(client(kept).downloadExportRequest(u"a/b"_s));
    // The slash in the id is encoded, so a/b remains one path segment.
    EXPECT_EQ(prepared.url.toString(QUrl::FullyEncoded), u"https://cinderly.test/api/v1/exports/a%2Fb/download"_s);
    EXPECT_EQ(prepared.header("Authorization"), QByteArray("Bearer kept"));
    EXPECT_EQ(prepared.header("Accept"), QByteArray("application/zip"));
    // The provider was asked exactly once, with false.
    EXPECT_EQ(kept->asked(), std::vector<bool>{false});
    // Preparing the request only builds it; nothing goes out through the transport.
    EXPECT_TRUE(transport->sent().empty());

    // A provider that answers with no credential leads to notSignedIn, not to a request without
    // the header.
    const auto none = std::make_shared<apitest::ScriptedAuth>(std::vector<apitest::ScriptedAuth::Answer>{std::nullopt});
    try {
        runTask(client(none).downloadExportRequest(u"exp-1"_s));
        FAIL() << "prepared a request without a credential";
    } catch (const CinderlyError &error) {
        EXPECT_EQ(error.kind(), CinderlyError::Kind::notSignedIn);
    }
    EXPECT_TRUE(transport->sent().empty());
}

TEST_F(ExportRedirectTest, AnEmptyDownloadIsAnEmptyBuffer)
{
    // A 200 with no body is a valid result and gives an empty buffer instead of an error.
    transport->answer(200);
    EXPECT_TRUE(runTask(client().downloadExport(u"exp-1"_s)).isEmpty());
    EXPECT_EQ(transport->lastSent().header("Accept"), QByteArray("application/zip"));
}

} // namespace
