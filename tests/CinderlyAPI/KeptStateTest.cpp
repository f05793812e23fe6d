/*
 * Runs development service doubles, or small hand-made parts, on a state folder inside a temporary
 * directory, lets them go, and starts new ones on the same folder to check what a restart finds.
 * Data goes from a part's present value through a save into numbered files plus a list that names
 * them, and comes back through restore, whose outcome is a StateFiles::Restored. Parts are added
 * before restore is called, and restore comes before the first save. The end of a block often
 * matters as much as a call, because destroying a StateFiles saves once more and lets go of the
 * folder. Between two lives, helpers copy, damage or rewrite the files on disk, and
 * value-parameterized suites run one body over a table of cases.
 */
#include "Support/ClientFixtures.h"

#include "CinderlyAPI/Core/AuthProviders.h"
#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Core/URLSessionTransport.h"

#include "CinderlyModels/Foundation/Exports.h"
#include "CinderlyModels/Smokers/SmokerSimulation.h"
#include "CinderlyModels/Smokes/FoodItemRequests.h"

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/ExportsArea.h"
#include "DevServices/Cinderly/KeptDoubles.h"
#include "DevServices/Cinderly/LiveSocketArea.h"
#include "DevServices/Cinderly/SimulatorsArea.h"
#include "DevServices/Cinderly/SmokersArea.h"
#include "DevServices/Cinderly/SmokesArea.h"
#include "DevServices/Http/StateFiles.h"
#include "DevServices/Tessel/SupportArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/AccountRecords.h"
#include "TesselCore/TesselToken.h"
#include "TesselTransport/SupportBodies.h"
#include "TesselTransport/TesselClientBodies.h"

#include "Platform/Json/Json.h"
#include "Platform/Tasks/TestClock.h"

#include "TestSupport/ChildProcess.h"
#include "TestSupport/ProcessWrites.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtNetwork/qhostaddress.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkreply.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qcryptographichash.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qlockfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>

#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using devhttp::StateFiles;
using testsupport::runTask;

namespace {

// Both doubles over one state folder, as the development services program starts them.
struct Doubles
{
    // By the time the body runs, each member is built, the two services included, so keepBoth can
    // hand their parts to a state that so far knows just its folder.
    explicit Doubles(const QString &folder) : state(folder)
    {
        devservices::keepBoth(state, tessel, cinderly);
        // Restoring follows keepBoth because restore gives the files it finds to the parts that
        // were added. The outcome is stored instead of asserted, since several tests expect
        // something other than a successful restore.
        restored = state.restore();
    }

    // Talks to the Cinderly double over real HTTP with the session token as its credential, so a
    // test goes through the same path as the application. Clients made by one Doubles report to
    // the same events member, and they are of use while that Doubles lives, because the service
    // they call is one of its members.
    cinderly::api::CinderlyClient client(const QString &session)
    {
        return cinderly::api::CinderlyClient(apitest::testConfiguration(cinderly.baseURL()),
                                             std::make_shared<cinderly::api::TokenAuthProvider>(session),
                                             std::make_shared<cinderly::api::URLSessionTransport>(), events.sink());
    }

    // The path is put straight behind the root's own path and no separator is added, which is why
    // callers pass it without a leading slash, as in "account/sign-in".
    QUrl tesselURL(const QString &path) const
    {
        QUrl url = tessel.apiRootURL();
        url.setPath(url.path() + path);
        return url;
    }

    // Stands before cinderly, which takes its address: members are destroyed in reverse order, so
    // the clock outlives the service that uses it. Time on it moves when a test calls advance.
    platform::TestClock clock;
    // How far the Cinderly double's calendar is ahead of the system's.
    std::chrono::milliseconds calendarAhead{0};
    // Built before cinderly, whose constructor takes it as an argument, and destroyed after it.
    devservices::TesselDevService tessel;
    // The now callback reads calendarAhead at each call, so a test can move the calendar after the
    // doubles are running. Because the callback holds this and the options hold the clock's
    // address, a Doubles has to stay where it was built and must not be copied or moved.
    devservices::CinderlyDevService cinderly{
        tessel, devservices::CinderlyDevService::Options{
                    .now = [this] { return cinderly::models::Timestamp::now().milliseconds + calendarAhead.count(); }, .clock = &clock}};
    apitest::RecordedEvents events;
    // Last, so that it saves while the areas are still whole.
    StateFiles state;
    // Its initializer runs before the constructor's body, so the value assigned there is the one
    // that stays. Standing behind state does no harm to the order of destruction, as an enumerator
    // has nothing to destroy.
    StateFiles::Restored restored = StateFiles::Restored::nothing;
};

// The result of one raw exchange. A status of 0 means that no HTTP status arrived, for example
// because the connection failed or the wait ran out.
struct KeptAnswer
{
    int status = 0;
    QByteArray body;
    // True when the answer carried "Idempotency-Replayed: true", which marks it as the stored
    // answer to an earlier request with the same key.
    bool replayed = false;
};

// Sends one request without the API client, for routes the client does not cover and for tests
// that must choose the idempotency key or the assertion themselves. It blocks for up to ten
// seconds while the reply comes in. A timeout is recorded as a non-fatal failure and the caller
// still gets an answer, so callers check the status.
KeptAnswer keptExchange(const QByteArray &method, const QUrl &url, const QByteArray &authorization, const QByteArray &body = {},
                        const QByteArray &idempotencyKey = {})
{
    // Declared before the reply, so the reply is destroyed first and never outlives the manager
    // that made it.
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", authorization);
    // Without a key the header is left out altogether, so the request counts as one that has no
    // key and not as one with a blank key.
    if (!idempotencyKey.isEmpty())
        request.setRawHeader("Idempotency-Key", idempotencyKey);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    // The caller owns a reply that Qt returns, hence the unique_ptr. With no body the overload
    // without data is used; requests that need a JSON body but have nothing to say pass "{}".
    std::unique_ptr<QNetworkReply> reply(body.isEmpty() ? network.sendCustomRequest(request, method)
                                                        : network.sendCustomRequest(request, method, body));
    EXPECT_TRUE(testsupport::waitUntil([&] { return reply->isFinished(); }, std::chrono::seconds(10)));
    // An attribute that was not set converts to 0, which gives the status its meaning of no
    // answer.
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
            reply->rawHeader("Idempotency-Replayed") == "true"};
}

// Makes image bytes that differ by their filler, so a test can tell a display rendition from a
// thumbnail and choose how large the upload is. The result is 23 bytes longer than the filler:
// jpeg("thumb") has 28.
QByteArray jpeg(const QByteArray &filler)
{
    // The length 11 is given because the literal holds zero bytes. Without it the array would end
    // at the first of them, after four bytes.
    return QByteArray("\xFF\xD8\xFF\xC0\x00\x11\x08\x01\x00\x01\x00", 11) + QByteArray(10, '\0') + filler + "\xFF\xD9";
}

// Each test gets a temporary folder of its own with the state in a subfolder, so a test can also
// look for files that landed beside the state. It also holds the steps that several tests share:
// signing in, keeping parts, and running a second life.
class KeptStateTest : public testsupport::TemporaryFolderTest
{
protected:
    // Names the folder without creating it. Through the fixture's folder object the same files are
    // reached by relative paths such as "state/kept/generation.json".
    QString stateFolder() const { return folder.filePath(u"state"_s); }

    // A browser sign-in's last step, as the application sends it; the session token.
    QString signIn(Doubles &doubles)
    {
        // The caller of the sign-in route picks the session token and the service takes it over
        // when it answers 200. The identity is fixed, so signing in again gives another session of
        // the same account, which tests address as acct-dev-0001.
        const QString session = tessel::TesselToken::random();
        const tessel::TesselClient::SignInBody body{u"identity-ada"_s, u"nonce"_s, session, u"device-1"_s, u"Ada"_s, std::nullopt};
        EXPECT_EQ(keptExchange("POST", doubles.tesselURL(u"account/sign-in"_s), {},
                           platform::json::encode(body, platform::json::Form::Tessel))
                      .status,
                  200);
        return session;
    }

    // Doubles started on the folder, restored as expected, that sign in and save; what they said.
    std::string changeAndSave(StateFiles::Restored expected)
    {
        // Capturing starts before the doubles exist, because what they say about a folder they
        // cannot use comes while they restore. It ends after the inner block, so messages of the
        // save at destruction are caught as well.
        testing::internal::CaptureStderr();
        {
            Doubles doubles(stateFolder());
            EXPECT_EQ(doubles.restored, expected);
            signIn(doubles);
            // The run both reports a change and saves at once, so a state that must not be written
            // is put to the test by each way of asking, and again when the block ends.
            doubles.state.changed();
            doubles.state.saveNow();
        }
        return testing::internal::GetCapturedStderr();
    }

    // A kept state in the test's folder of these parts, not read yet.
    std::unique_ptr<StateFiles> keptIn(std::vector<devhttp::StatePart> parts) const
    {
        // The parts hold pointers to the Counter, Lines or Many they were made from, and the
        // StateFiles saves when it is destroyed. Callers therefore declare those objects before
        // the pointer they get here, so that they are still alive for that last save.
        auto state = std::make_unique<StateFiles>(stateFolder());
        for (devhttp::StatePart &part : parts)
            state->add(std::move(part));
        return state;
    }

    // Trades a session for an account assertion and returns the complete value of an Authorization
    // header, with nothing to put in front of it. The Cinderly service accepts such a value where
    // a session token goes otherwise.
    QByteArray assertion(Doubles &doubles, const QString &session)
    {
        const KeptAnswer answer = keptExchange("POST", doubles.tesselURL(u"account/assertion"_s), "Bearer " + session.toUtf8(), "{}");
        EXPECT_EQ(answer.status, 200);
        return platform::json::decode<tessel::AccountAssertion>(answer.body).authorizationValue().toUtf8();
    }
};

// The first life makes one thing of each kind through both services and ends without an explicit
// save, so what the second life finds was written as the first was destroyed. What is compared
// later lives outside the block, as copies.
TEST_F(KeptStateTest, NewDoublesOnTheSameFolderFindTheSignedInAccountAndEverythingItMade)
{
    QString session;
    QByteArray earlierAssertion;
    QString smokerID, cookID, smokeID, photoID;
    std::vector<double> keptProbes, keptEvaporation;
    std::vector<std::optional<cinderly::models::Timestamp>> keptStalled;
    std::map<QString, QString> keptAlerts;
    const QByteArray display = jpeg("display"), thumb = jpeg("thumb");
    {
        Doubles first(stateFolder());
        EXPECT_EQ(first.restored, StateFiles::Restored::nothing);
        session = signIn(first);
        earlierAssertion = assertion(first, session);
        const cinderly::api::CinderlyClient client = first.client(session);
        smokerID = runTask(client.createSimulator(u"Backyard"_s)).id;
        cinderly::models::StartCookRequest start;
        start.title = u"Pork butt"_s;
        cookID = runTask(client.startCook(smokerID, start, cinderly::api::IdempotencyKey::makeRandom())).id;
        // Each step records one reading into the active cook. Two here explain the count of 2
        // after the restart, and one more step after it makes 3.
        ASSERT_TRUE(first.cinderly.area<devservices::SimulatorsArea>().step(smokerID));
        ASSERT_TRUE(first.cinderly.area<devservices::SimulatorsArea>().step(smokerID));
        // Part way through a stall, with an alert raised.
        {
            // find gives a const view, and the test needs values that two ordinary steps would not
            // produce. A field left out of the kept state would then come back visibly different
            // instead of matching by chance.
            auto &simulation = const_cast<devservices::SimulatorsArea::Simulation &>(
                *first.cinderly.area<devservices::SimulatorsArea>().find(smokerID));
            simulation.evaporation.front() = 42;
            simulation.stalledSince.front() = cinderly::models::Timestamp{1'750'000'000'000};
            simulation.grillAwaySeconds = 90;
            simulation.alerts[u"probe-target-reached/food-1"_s] = u"alert-7"_s;
            // Copied after the edits above, so the comparison after the restart includes the 42,
            // the stall's start and the raised alert.
            keptProbes = simulation.probes;
            keptEvaporation = simulation.evaporation;
            keptStalled = simulation.stalledSince;
            keptAlerts = simulation.alerts;
        }

        cinderly::models::CreateSmokeRequest plan;
        plan.title = u"Brisket"_s;
        plan.timeZone = u"UTC"_s;
        plan.anchor = cinderly::models::ScheduleAnchor::end;
        plan.anchorAt = cinderly::models::Timestamp{1'800'000'000'000};
        plan.phases = std::vector<cinderly::models::PhaseInput>{
            {std::nullopt, cinderly::models::PhaseKind::smoke, std::nullopt, 3'600'000, std::nullopt}};
        smokeID = runTask(client.createSmoke(plan, cinderly::api::IdempotencyKey::makeRandom())).id();
        const cinderly::models::Timestamp at = cinderly::models::Timestamp::now();
        const QString entryID = runTask(client.createSmokeEntry(
                                            smokeID, cinderly::models::CreateSmokeEntryRequest(u"Bark set"_s, std::nullopt, at, at),
                                            cinderly::api::IdempotencyKey::makeRandom()))
                                    .id;
        photoID = runTask(client.uploadSmokePhoto(smokeID, entryID, display, thumb, cinderly::api::IdempotencyKey::makeRandom())).id;

        const tessel::supportwire::CreateTicketBody ticket{u"Probe drops out"_s, u"Every hour or so."_s, u"op-1"_s, u"device-1"_s};
        // This goes to the Tessel double while the cook and the smoke went to the Cinderly one, so
        // the one folder has to bring back the state of both.
        EXPECT_EQ(keptExchange("POST", first.tesselURL(u"support/tickets"_s), "Bearer " + session.toUtf8(),
                           platform::json::encode(ticket, platform::json::Form::Tessel))
                      .status,
                  200);
    }

    Doubles second(stateFolder());
    // Fatal on failure, because the rest of the test reads things that exist only if the restore
    // worked.
    ASSERT_EQ(second.restored, StateFiles::Restored::restored);
    // The smoker's followers learn its recording again from the restored state.
    const auto &streamed = second.cinderly.area<devservices::LiveSocketArea>().stream(smokerID).snapshot();
    ASSERT_TRUE(streamed.cook);
    EXPECT_EQ(streamed.cook->id, cookID);
    // The stored session still signs in, and an assertion issued before the restart still holds.
    EXPECT_EQ(keptExchange("GET", second.tesselURL(u"account"_s), "Bearer " + session.toUtf8()).status, 200);
    QUrl smokers = second.cinderly.baseURL();
    smokers.setPath(u"/api/v1/smokers"_s);
    // The assertion was issued by the first Tessel double. It is accepted here because the signing
    // key is part of the kept state; with a new key it would no longer verify.
    EXPECT_EQ(keptExchange("GET", smokers, earlierAssertion).status, 200);
    EXPECT_EQ(keptExchange("GET", smokers, assertion(second, session)).status, 200);

    const cinderly::api::CinderlyClient client = second.client(session);
    const std::vector<cinderly::models::Smoker> listed = runTask(client.listSmokers());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front().name, u"Backyard"_s);
    EXPECT_EQ(listed.front().activeCookId, cookID);
    // Counts the cook's points through the API at each call, so the same lambda serves before and
    // after the next step.
    const auto readings = [&] {
        return runTask(client.getReadings(cookID, std::nullopt, std::nullopt, std::nullopt, std::nullopt)).points.size();
    };
    EXPECT_EQ(readings(), 2u);
    // The simulation stands where it stood, stall and alerts with it.
    const devservices::SimulatorsArea::Simulation *restored = second.cinderly.area<devservices::SimulatorsArea>().find(smokerID);
    // A null pointer here means that the smoker came back without its simulation; stopping now
    // avoids dereferencing it below.
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->probes, keptProbes);
    EXPECT_EQ(restored->evaporation, keptEvaporation);
    EXPECT_EQ(restored->stalledSince, keptStalled);
    EXPECT_EQ(restored->grillAwaySeconds, 90);
    EXPECT_EQ(restored->alerts, keptAlerts);
    // The simulation goes on recording into the same cook.
    ASSERT_TRUE(second.cinderly.area<devservices::SimulatorsArea>().step(smokerID));
    EXPECT_EQ(readings(), 3u);

    const cinderly::models::SmokeDetail smoke = runTask(client.getSmoke(smokeID));
    ASSERT_EQ(smoke.entries.size(), 1u);
    EXPECT_EQ(smoke.entries.front().text, u"Bark set"_s);
    ASSERT_EQ(smoke.entries.front().photos.size(), 1u);
    EXPECT_EQ(runTask(client.getPhoto(photoID, cinderly::models::PhotoRendition::display, std::nullopt)).value(), display);
    EXPECT_EQ(runTask(client.getPhoto(photoID, cinderly::models::PhotoRendition::thumb, std::nullopt)).value(), thumb);

    const KeptAnswer tickets = keptExchange("GET", second.tesselURL(u"support/tickets"_s), "Bearer " + session.toUtf8());
    EXPECT_EQ(tickets.status, 200);
    EXPECT_TRUE(tickets.body.contains("Probe drops out")) << tickets.body.toStdString();

    // Ids go on from where they were, never handing out one already taken.
    EXPECT_NE(runTask(client.createSimulator(u"Patio"_s)).id, smokerID);
}

// What a folder holds, by path below it: each file's bytes, and for anything else (a pipe, a folder,
// a file too large to compare) what it is.
std::map<QString, QByteArray> contentsOf(const QString &root)
{
    // Keyed and ordered by relative path, so two snapshots compare equal whatever order the file
    // system lists them in. A folder that does not exist gives an empty map.
    std::map<QString, QByteArray> contents;
    // System brings in pipes, and Hidden brings in names that start with a dot. Without these
    // flags a stray entry of either kind would go unnoticed in a comparison.
    QDirIterator each(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (each.hasNext()) {
        const QFileInfo info(each.next());
        const QString relative = QDir(root).relativeFilePath(info.filePath());
        // The kind is settled before a file is opened. Opening a pipe for reading would wait for a
        // writer that never comes, and a file above 64 MiB is described by its size instead of
        // being loaded.
        if (info.isDir())
            contents[relative] = "(folder)";
        else if (!info.isFile())
            contents[relative] = "(not a file)";
        else if (info.size() > 64 * 1024 * 1024)
            contents[relative] = "(" + QByteArray::number(info.size()) + " bytes)";
        else {
            QFile file(info.filePath());
            // A file that cannot be opened still gets an entry, so its presence takes part in the
            // comparison.
            contents[relative] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
        }
    }
    return contents;
}

// The file of the kept generation that holds a part's file now.
QString keptFile(const QString &stateFolder, const QString &name)
{
    // A part's file carries a number on disk: for "cinderly-smokers.json" the stem is
    // "cinderly-smokers" and a match looks like "cinderly-smokers.12.json". The stem is escaped
    // because names may hold dots, and the digits between the dots keep a file such as
    // "cinderly-smokers.backup.json" from matching.
    const QString stem = name.chopped(int(qstrlen(".json")));
    const QRegularExpression pattern(u"^"_s + QRegularExpression::escape(stem) + uR"(\.\d+\.json$)"_s);
    const QStringList found = QDir(StateFiles::generationFolder(stateFolder)).entryList(QDir::Files).filter(pattern);
    // Gives an empty path unless exactly one file matches, so a leftover of an earlier save beside
    // the present file also counts as not found. Callers assert that the path is not empty.
    return found.size() == 1 ? QDir(StateFiles::generationFolder(stateFolder)).filePath(found.front()) : QString();
}

// The kept list as the services wrote it before a list named only what differs from a full list:
// version 1, every file of the generation in it.
QJsonObject earlierList(const QString &stateFolder)
{
    const QDir kept(StateFiles::generationFolder(stateFolder));
    // Reads one list as a JSON object. A file that does not open is recorded as a failure and
    // gives an empty object, so the merge below goes on with nothing from it.
    const auto read = [&](const QString &file) {
        QFile opened(kept.filePath(file));
        EXPECT_TRUE(opened.open(QIODevice::ReadOnly)) << file.toStdString();
        return QJsonDocument::fromJson(opened.readAll()).object();
    };
    const QJsonObject list = read(u"generation.json"_s);
    std::map<QString, QJsonValue> files;
    // A list without "full" names its files itself, so a list already in the older form passes
    // through the merge with the same files.
    if (list.contains(u"full"_s)) {
        for (const QJsonValue &each : read(list[u"full"_s][u"file"_s].toString())[u"files"_s].toArray())
            files[each[u"name"_s].toString()] = each;
    }
    // Removals come first and the list's own entries after them, so an entry in the newer list
    // wins. With a full list of a and b, "removed" holding b, and "files" holding a newer a and a
    // c, the result is the newer a and c.
    for (const QJsonValue &name : list[u"removed"_s].toArray())
        files.erase(name.toString());
    for (const QJsonValue &each : list[u"files"_s].toArray())
        files[each[u"name"_s].toString()] = each;
    QJsonArray all;
    for (const auto &[name, each] : files)
        all.append(each);
    // The generation number is carried over unchanged, and the entries come out in order of their
    // names because the map sorts them.
    return {{u"version"_s, 1}, {u"generation"_s, list[u"generation"_s]}, {u"files"_s, all}};
}

// A part's file of the kept state changed as a crafted state would change it, with a list that
// says so.
void rewriteKept(const QString &stateFolder, const QString &name, const std::function<QByteArray(QByteArray)> &change)
{
    // An ASSERT that fails in this function leaves the function but not the test that called it;
    // the test is then marked as failed and runs on.
    const QDir kept(StateFiles::generationFolder(stateFolder));
    QJsonObject list = earlierList(stateFolder);
    QJsonArray files = list[u"files"_s].toArray();
    for (qsizetype index = 0; index < files.size(); ++index) {
        QJsonObject each = files[index].toObject();
        if (each[u"name"_s].toString() != name)
            continue;
        QFile file(kept.filePath(each[u"file"_s].toString()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = change(file.readAll());
        file.close();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // The size and the digest in the list are brought in line with the new bytes. Otherwise
        // the start would already reject the file for not matching its list, and the change would
        // never reach the code that decodes the part.
        each[u"size"_s] = double(bytes.size());
        each[u"sha256"_s] = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        // toObject gave a copy, so the changed entry has to be put back into the array, and the
        // array into the list after the loop.
        files[index] = each;
    }
    list[u"files"_s] = files;
    QFile listed(kept.filePath(u"generation.json"_s));
    ASSERT_TRUE(listed.open(QIODevice::WriteOnly | QIODevice::Truncate));
    listed.write(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// One way to spoil a kept state. The file is given by its part's name, without the number it has
// on disk; an empty name stands for the list itself.
struct Damage
{
    // Becomes the last piece of the test's name, so it is limited to letters, digits and
    // underscores, as GoogleTest requires.
    const char *name;
    // A part's file, or the list of the generation's files.
    QString file;
    // Gets the path on disk after the first doubles have saved and closed, and before the second
    // ones start.
    std::function<void(const QString &path)> damage;
};

// Changes a file in place and leaves the list alone, so the size or digest recorded there no
// longer fits. rewriteKept is the counterpart that keeps the two in agreement.
void rewrite(const QString &path, const std::function<QByteArray(QByteArray)> &change)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray changed = change(file.readAll());
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(changed);
}

class DamagedStateTest : public KeptStateTest, public ::testing::WithParamInterface<Damage>
{
};

// Three lives on one folder: the first saves, the second meets the damage, the third reads what
// the second saved. One bad file sends the whole generation aside, because the files refer to each
// other and a mix of kept and fresh ones would not fit together.
TEST_P(DamagedStateTest, SetsTheWholeStateAsideTogetherAndTheDoublesStartAfresh)
{
    {
        Doubles first(stateFolder());
        const QString session = signIn(first);
        runTask(first.client(session).createSimulator(u"Backyard"_s));
    }
    // The full list goes through keptFile like a part's file, since it too has a number on disk:
    // "generation-full.json" finds "generation-full.N.json".
    const QString path = GetParam().file.isEmpty() ? StateFiles::listFile(stateFolder()) : keptFile(stateFolder(), GetParam().file);
    ASSERT_FALSE(path.isEmpty());
    GetParam().damage(path);
    // Taken after the damage, so the folder set aside is compared with the damaged files as they
    // lay there and not with the state as it was saved.
    const std::map<QString, QByteArray> kept = contentsOf(StateFiles::generationFolder(stateFolder()));

    QString aside;
    {
        testing::internal::CaptureStderr();
        Doubles second(stateFolder());
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(second.restored, StateFiles::Restored::setAside);
        // Every file together, the damaged one with those that refer to it, as they were; and it says where.
        aside = second.state.setAsideFolder();
        EXPECT_TRUE(QFileInfo(aside).fileName().startsWith(u"damaged-"_s)) << aside.toStdString();
        EXPECT_EQ(contentsOf(aside), kept);
        EXPECT_NE(said.find(aside.toStdString()), std::string::npos) << said;
        // Nothing of the rest either: no account, no smoker.
        EXPECT_TRUE(second.tessel.accounts().account(u"acct-dev-0001"_s) == std::nullopt);
        // A smoker that came back without its account, or the other way round, would be the
        // half-restored state that setting everything aside rules out.
        EXPECT_TRUE(second.cinderly.area<devservices::SimulatorsArea>().find(u"smk-1"_s) == nullptr);

        // The fresh state is saved beside what was set aside, and read back whole the next time.
        second.state.changed();
        second.state.saveNow();
    }
    Doubles third(stateFolder());
    EXPECT_EQ(third.restored, StateFiles::Restored::restored);
    // Two later saves, one explicit and one at destruction, and another start have happened since;
    // the folder set aside has to be the same byte for byte.
    EXPECT_EQ(contentsOf(aside), kept);
}

// Some cases are meant to be hard to notice. "Backyard" and "Backyarx" have eight letters each, so
// the JSON still decodes and the size still matches, and the recorded digest is what gives the
// change away. The altered name in the full list keeps its length in the same way.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStateTest,
    ::testing::Values(
        Damage{"CutShort", u"cinderly-smokers.json"_s,
               [](const QString &path) { rewrite(path, [](QByteArray bytes) { return bytes.left(bytes.size() / 2); }); }},
        Damage{"AnotherVersion", u"tessel-accounts.json"_s,
               [](const QString &path) { rewrite(path, [](QByteArray bytes) { return bytes.replace("\"version\":1", "\"version\":7"); }); }},
        Damage{"NotAKey", u"tessel-signing-key.json"_s,
               [](const QString &path) { rewrite(path, [](QByteArray) { return QByteArray(R"({"version":1,"key":"AAAA"})"); }); }},
        // Still a state that decodes, but not the one saved with the rest.
        Damage{"ChangedSinceTheSave", u"cinderly-smokers.json"_s,
               [](const QString &path) { rewrite(path, [](QByteArray bytes) { return bytes.replace("Backyard", "Backyarx"); }); }},
        Damage{"Missing", u"cinderly-smokers.json"_s, [](const QString &path) { ASSERT_TRUE(QFile::remove(path)); }},
        // The files without the list that says which of them are the state.
        Damage{"TheListMissing", QString(), [](const QString &path) { ASSERT_TRUE(QFile::remove(path)); }},
        // The full list that the list names, not as it was saved, or gone.
        Damage{"TheFullListChanged", u"generation-full.json"_s,
               [](const QString &path) { rewrite(path, [](QByteArray bytes) { return bytes.replace("cinderly-smokers", "cinderly-smokerz"); }); }},
        Damage{"TheFullListMissing", u"generation-full.json"_s, [](const QString &path) { ASSERT_TRUE(QFile::remove(path)); }}),
    [](const auto &info) { return std::string(info.param.name); });

// One way to make a kept file something that cannot be read at all, as opposed to reading it and
// finding it wrong. A damaged state is moved aside, while an unreadable one is left where it is.
struct Unreadable
{
    const char *name;
    // A part's file, or the list of the generation's files.
    QString file;
    // Replaces or resizes the file at the path it gets, between the first doubles and the run that
    // fails to read it.
    std::function<void(const QString &path)> make;
};

class UnreadableStateTest : public KeptStateTest, public ::testing::WithParamInterface<Unreadable>
{
};

// The run has to work without the kept state and must not save over it, since the files may become
// readable again once their owner deals with the one in the way.
TEST_P(UnreadableStateTest, LeavesEveryFileAsItIsAndSavesNothingThatRun)
{
    {
        Doubles first(stateFolder());
        const QString session = signIn(first);
        runTask(first.client(session).createSimulator(u"Backyard"_s));
    }
    const QString path = GetParam().file.isEmpty() ? StateFiles::listFile(stateFolder()) : keptFile(stateFolder(), GetParam().file);
    ASSERT_FALSE(path.isEmpty());
    GetParam().make(path);
    // Covers the whole state folder and not just the generation, so a folder set aside or a new
    // file beside the kept ones would show up as a difference.
    const std::map<QString, QByteArray> kept = contentsOf(stateFolder());

    // What this run changes is not saved over the kept state.
    const std::string said = changeAndSave(StateFiles::Restored::unreadable);
    EXPECT_EQ(contentsOf(stateFolder()), kept);
    // Which file, and what to do about it.
    EXPECT_NE(said.find(path.toStdString()), std::string::npos) << said;
    EXPECT_NE(said.find("move that file away, or start with --reset"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableStateTest,
    ::testing::Values(Unreadable{"APipe", u"cinderly-smokers.json"_s,
                                 [](const QString &path) {
                                     // mkfifo fails when the path exists, so the file goes first.
                                     // A plain open for reading on this pipe would hang, so the
                                     // test also shows that the start looks at the kind of file
                                     // beforehand.
                                     ASSERT_TRUE(QFile::remove(path));
                                     ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                                 }},
                      Unreadable{"AFolder", u"tessel-accounts.json"_s,
                                 [](const QString &path) {
                                     // The folder takes the file's name and is not empty, so it
                                     // can be neither opened as a file nor removed like one.
                                     ASSERT_TRUE(QFile::remove(path));
                                     ASSERT_TRUE(QDir().mkpath(path + u"/inside"_s));
                                 }},
                      // Sparse: the size is past the limit without the disk holding it.
                      Unreadable{"OverTheLimit", u"cinderly-cooks.json"_s,
                                 [](const QString &path) { ASSERT_TRUE(QFile(path).resize(StateFiles::largestFile + 1)); }},
                      Unreadable{"TheListAFolder", QString(),
                                 [](const QString &path) {
                                     ASSERT_TRUE(QFile::remove(path));
                                     ASSERT_TRUE(QDir().mkpath(path));
                                 }},
                      Unreadable{"TheFullListAFolder", u"generation-full.json"_s,
                                 [](const QString &path) {
                                     ASSERT_TRUE(QFile::remove(path));
                                     ASSERT_TRUE(QDir().mkpath(path));
                                 }}),
    [](const auto &info) { return std::string(info.param.name); });

// A part of one number, its revision, whose encoding can be made to fail as a full disk would fail
// its write, or to end the process there as a kill would.
struct Counter
{
    // Serves as the file's content and as its revision at once, so raising it both changes the
    // bytes and tells a save that the file has changed.
    int value = 0;
    // Makes the encoding throw. Since a save encodes the parts' files in turn, a file that comes
    // earlier may already be on disk by then.
    bool fails = false;
    // Makes the encoding end the process through _exit, which runs no destructors, so no further
    // save and no tidying up follow.
    bool kills = false;

    // The returned part points back at this Counter, which therefore must stay in place and
    // outlive the StateFiles that holds the part.
    devhttp::StatePart part(const QString &name)
    {
        return {[this, name] {
                    return std::vector<devhttp::StateFile>{{name, value, [this] {
                                                                 // Three steps are nested here: listing the files,
                                                                 // taking a copy of the present values, and encoding
                                                                 // from that copy. A change to the Counter after the
                                                                 // copy was taken does not reach the bytes being
                                                                 // written.
                                                                 return std::function<QByteArray()>([value = value, fails = fails, kills = kills] {
                                                                     if (kills)
                                                                         ::_exit(0);
                                                                     if (fails)
                                                                         throw std::runtime_error("no space left");
                                                                     return QByteArray::number(value);
                                                                 });
                                                             }}};
                },
                [this, name](const devhttp::StateFileSet &files) -> std::function<void()> {
                    // Reading and applying are separate: this call parses, and the function it
                    // returns assigns. When the file is absent an empty function comes back and
                    // the value stays as it was, which is 0 for a new Counter.
                    const auto file = files.find(name);
                    if (file == files.end())
                        return {};
                    return [this, value = file->second.toInt()] { this->value = value; };
                }};
    }
};

// Parts are saved in the order they were added, so the smokers' file with value 2 is written
// before the simulations' encoding throws. Reading back 1 and 1 shows that a file counts only once
// a list names it.
TEST_F(KeptStateTest, ASaveThatFailsPartWayLeavesTheGenerationBeforeWhole)
{
    Counter smokers{1}, simulations{1};
    {
        const std::unique_ptr<StateFiles> state = keptIn({smokers.part(u"smokers.json"_s), simulations.part(u"simulations.json"_s)});
        ASSERT_EQ(state->restore(), StateFiles::Restored::nothing);
        state->saveNow();
        // The smokers' file is written, the simulations' is not.
        smokers.value = simulations.value = 2;
        // Stays set until the block ends, so the save made at destruction fails as well and cannot
        // repair the state behind the test's back.
        simulations.fails = true;
        state->saveNow();
    }
    // New counters start at 0, so the 1 expected below can have come only from the disk.
    Counter restoredSmokers, restoredSimulations;
    const std::unique_ptr<StateFiles> state = keptIn({restoredSmokers.part(u"smokers.json"_s), restoredSimulations.part(u"simulations.json"_s)});
    ASSERT_EQ(state->restore(), StateFiles::Restored::restored);
    EXPECT_EQ(restoredSmokers.value, 1);
    EXPECT_EQ(restoredSimulations.value, 1);
    // Nor is anything of the failed save left behind: the list, the full list and the two files.
    EXPECT_EQ(QDir(StateFiles::generationFolder(stateFolder())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 4);
}

// A part of one file that only grows: a line per value after a first line, its revision the number
// of values.
struct Lines
{
    // Only ever extended by the tests, which the revision relies on: as it is the number of
    // values, replacing one in place would leave the revision unchanged.
    std::vector<int> values;

    // From 0 it gives the whole file, first line included; from a later index just the lines to
    // add. With the values 1, 2 and 3, from 0 gives "lines\n1\n2\n3\n" and from 2 gives "3\n".
    static QByteArray linesOf(const std::vector<int> &values, std::size_t from)
    {
        QByteArray bytes = from == 0 ? QByteArray("lines\n") : QByteArray();
        for (std::size_t index = from; index < values.size(); ++index)
            bytes += QByteArray::number(values[index]) + '\n';
        return bytes;
    }

    devhttp::StatePart part(const QString &name)
    {
        return {[this, name] {
                    devhttp::StateFile file{name, qint64(values.size()),
                                            [this] { return std::function<QByteArray()>([values = values] { return linesOf(values, 0); }); }};
                    // Offering this function is what lets a save extend the file on disk. It gets
                    // the revision the file already holds and yields the bytes that follow it,
                    // again from a copy of the values.
                    file.appended = [this](qint64 revision) {
                        return std::function<QByteArray()>([values = values, revision] { return linesOf(values, std::size_t(revision)); });
                    };
                    return std::vector<devhttp::StateFile>{std::move(file)};
                },
                [this, name](const devhttp::StateFileSet &files) -> std::function<void()> {
                    const auto file = files.find(name);
                    if (file == files.end())
                        return {};
                    QList<QByteArray> lines = file->second.split('\n');
                    // The text ends in a line end, so splitting "lines\n1\n2\n" gives "lines",
                    // "1", "2" and an empty last piece. A missing first line or a last piece with
                    // something in it means that the file is not whole, and throwing refuses it.
                    if (lines.value(0) != "lines" || !lines.last().isEmpty())
                        throw std::runtime_error("not a file of lines");
                    std::vector<int> read;
                    // Starts behind the first line and stops before the empty last piece.
                    for (qsizetype index = 1; index + 1 < lines.size(); ++index)
                        read.push_back(lines[index].toInt());
                    return [this, read] { values = read; };
                }};
    }
};

// Follows one growing file through a normal save, a save that fails after it added to the file,
// and two restarts. The list records how far the file counts, so bytes beyond that point are no
// part of the state.
TEST_F(KeptStateTest, AFileThatGrowsIsAddedToInPlaceAndReadBackAsFarAsItsListSays)
{
    Lines readings{{1, 2}};
    Counter simulations{1};
    QString file;
    {
        const std::unique_ptr<StateFiles> state = keptIn({readings.part(u"readings.json"_s), simulations.part(u"simulations.json"_s)});
        ASSERT_EQ(state->restore(), StateFiles::Restored::nothing);
        state->saveNow();
        // The path includes the file's number, so finding the same path after the next save proves
        // that the file was extended and not written anew.
        file = keptFile(stateFolder(), u"readings.json"_s);
        ASSERT_FALSE(file.isEmpty());
        readings.values.push_back(3);
        state->saveNow();
        // The same file, with the new line after the others.
        EXPECT_EQ(keptFile(stateFolder(), u"readings.json"_s), file);
        EXPECT_EQ(folder.read(QDir(folder.path()).relativeFilePath(file)), "lines\n1\n2\n3\n");
        // A save that adds a line and then fails: the file holds more than the kept list says.
        readings.values.push_back(4);
        simulations.value = 2;
        // The readings are the first part, so their new line reaches the disk before this part
        // fails, and the list from the save before stays in force.
        simulations.fails = true;
        state->saveNow();
        EXPECT_EQ(folder.read(QDir(folder.path()).relativeFilePath(file)), "lines\n1\n2\n3\n4\n");
    }
    {
        Lines restored;
        Counter restoredSimulations;
        const std::unique_ptr<StateFiles> state = keptIn({restored.part(u"readings.json"_s), restoredSimulations.part(u"simulations.json"_s)});
        ASSERT_EQ(state->restore(), StateFiles::Restored::restored);
        // The list was written when the file had 12 bytes, "lines\n" and three lines of two; the
        // file now has 14. The 4 lies behind the recorded end and is not read.
        EXPECT_EQ(restored.values, (std::vector<int>{1, 2, 3}));
        // Added to again from where the kept list ends.
        restored.values.push_back(5);
        state->saveNow();
        // The 5 stands where the 4 was, so the leftover bytes were dropped and did not end up in
        // the middle of the file.
        EXPECT_EQ(folder.read(QDir(folder.path()).relativeFilePath(file)), "lines\n1\n2\n3\n5\n");
    }
    Lines restored;
    Counter restoredSimulations;
    const std::unique_ptr<StateFiles> state = keptIn({restored.part(u"readings.json"_s), restoredSimulations.part(u"simulations.json"_s)});
    ASSERT_EQ(state->restore(), StateFiles::Restored::restored);
    EXPECT_EQ(restored.values, (std::vector<int>{1, 2, 3, 5}));
}

// One size to try against the limit of 1024 bytes. 508 added lines make 8 + 508 * 2 = 1024 bytes,
// which just fits, and 509 make 1026.
struct Limit
{
    const char *name;
    // Lines added after a first save of "lines\n1\n" (8 bytes): each a digit and a line end.
    int added;
    bool saved;
};

class WriteLimitTest : public KeptStateTest, public ::testing::WithParamInterface<Limit>
{
};

// What a start reads back a save writes, and what would pass the limit it refuses: the state saved
// before stays, and it says which file.
TEST_P(WriteLimitTest, ASaveWritesOnlyWhatAStartReadsBack)
{
    // Room for the list of the files too.
    constexpr qint64 limit = 1024;
    Lines readings{{1}};
    std::string said;
    {
        StateFiles state(stateFolder());
        // Set before restoring and again on the readers below, since the limit applies to what a
        // start reads as well as to what a save writes.
        state.setLargestFile(limit);
        state.add(readings.part(u"readings.json"_s));
        ASSERT_EQ(state.restore(), StateFiles::Restored::nothing);
        state.saveNow();
        for (int line = 0; line < GetParam().added; ++line)
            readings.values.push_back(line % 10);
        // Capturing begins after the first small save, so what is caught comes from the two saves
        // that may be refused.
        testing::internal::CaptureStderr();
        state.saveNow();
        // A file past the limit from the start is refused as well as one that grows past it.
        Lines copy = readings;
        // The copy is declared before this StateFiles, whose part points at it, and so outlives
        // its save at destruction. This folder has no earlier state, so a refused save leaves it
        // with none.
        StateFiles fresh(folder.filePath(u"fresh"_s));
        fresh.setLargestFile(limit);
        fresh.add(copy.part(u"readings.json"_s));
        ASSERT_EQ(fresh.restore(), StateFiles::Restored::nothing);
        fresh.saveNow();
        // Read before the block ends, because a refused file is tried again when both states are
        // destroyed and those messages are not part of what is compared.
        said = testing::internal::GetCapturedStderr();
    }
    const std::vector<int> expected = GetParam().saved ? readings.values : std::vector<int>{1};
    for (const QString &kept : {stateFolder(), folder.filePath(u"fresh"_s)}) {
        Lines restored;
        StateFiles state(kept);
        state.setLargestFile(limit);
        state.add(restored.part(u"readings.json"_s));
        const StateFiles::Restored outcome = state.restore();
        // Where the save is refused, the first folder still has its earlier state with the single
        // value 1, while the fresh one was never saved and reports nothing.
        if (kept == stateFolder() || GetParam().saved) {
            EXPECT_EQ(outcome, StateFiles::Restored::restored);
            EXPECT_EQ(restored.values, expected);
        } else {
            EXPECT_EQ(outcome, StateFiles::Restored::nothing);
        }
    }
    if (GetParam().saved)
        EXPECT_EQ(said, "");
    else
        EXPECT_NE(said.find("readings.json would be 1026 bytes, past the 1024 that a start reads back"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Files, WriteLimitTest,
                         ::testing::Values(Limit{"AtTheLimit", 508, true}, Limit{"PastTheLimit", 509, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A save that fails must not note the smokers' revision 2 as written. If it did, the last save
// would see no change there, write just the simulations, and the restart would read 1 for the
// smokers.
TEST_F(KeptStateTest, ChangesAfterAFailedSaveAreSavedAtQuit)
{
    Counter smokers{1}, simulations{1};
    {
        const std::unique_ptr<StateFiles> state = keptIn({smokers.part(u"smokers.json"_s), simulations.part(u"simulations.json"_s)});
        ASSERT_EQ(state->restore(), StateFiles::Restored::nothing);
        state->saveNow();
        // A save that fails with the smokers changed: their new revision is not on disk.
        smokers.value = 2;
        simulations.value = 2;
        simulations.fails = true;
        state->saveNow();
        // Then a change that can be saved, and the quit, before the event loop runs again.
        simulations.fails = false;
        // No save is asked for after this change; the StateFiles saves when the block ends, and
        // that is the quit the test is about.
        simulations.value = 3;
    }
    Counter restoredSmokers, restoredSimulations;
    const std::unique_ptr<StateFiles> state = keptIn({restoredSmokers.part(u"smokers.json"_s), restoredSimulations.part(u"simulations.json"_s)});
    ASSERT_EQ(state->restore(), StateFiles::Restored::restored);
    EXPECT_EQ(restoredSmokers.value, 2);
    EXPECT_EQ(restoredSimulations.value, 3);
}

// The names of the files in the kept generation's folder.
QStringList keptNames(const QString &stateFolder)
{
    // Hidden entries and folders count too, so nothing an interrupted save leaves behind under
    // such a name is missed. The names are sorted so that two lists can be compared directly.
    QStringList names = QDir(StateFiles::generationFolder(stateFolder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// One moment for a save to be killed, with what the next start must report and the smokers' value
// it must find.
struct KilledSave
{
    const char *name;
    // Saves that complete before the one that is killed.
    int savesBefore;
    StateFiles::Restored restored;
    int smokers;
};

class KilledSaveTest : public KeptStateTest, public ::testing::WithParamInterface<KilledSave>
{
};

// Killed after it wrote a file and before its list: the next start finds the state before it,
// without what it wrote, and leaves a file someone put there alone.
TEST_P(KilledSaveTest, LeavesTheStateBeforeItAndNothingOfItsOwn)
{
    // In the case without an earlier save the list of names stays empty, so the folder must have
    // nothing in it once the next start has tidied up.
    Counter smokers{1}, simulations{1};
    QStringList before;
    if (GetParam().savesBefore > 0) {
        const std::unique_ptr<StateFiles> state = keptIn({smokers.part(u"smokers.json"_s), simulations.part(u"simulations.json"_s)});
        ASSERT_EQ(state->restore(), StateFiles::Restored::nothing);
        state->saveNow();
        // A name close to the smokers' own files but not in their numbered form. Cleaning up by a
        // loose match on the beginning of the name would take it away.
        folder.write(u"state/kept/smokers.backup"_s, "by hand");
        before = keptNames(stateFolder());
    }
    // The save runs in a child process because it ends the process. The parent's counters keep
    // their value of 1, since the child changes its own copies. Exit code 0 comes from the _exit
    // inside the encoding; if that is not reached the child returns 1 and the assertion fails.
    ASSERT_EQ(testsupport::exitCodeInChild([&] {
                  const std::unique_ptr<StateFiles> state = keptIn({smokers.part(u"smokers.json"_s), simulations.part(u"simulations.json"_s)});
                  state->restore();
                  // Set after the restore, which would otherwise put the values from disk back and
                  // leave nothing new to save.
                  smokers.value = simulations.value = 2;
                  simulations.kills = true;
                  state->saveNow();
                  return 1;
              }),
              0);
    // The smokers' file of the killed save is there, with its list of what it writes.
    ASSERT_GT(keptNames(stateFolder()).size(), before.size());

    testing::internal::CaptureStderr();
    Counter restoredSmokers, restoredSimulations;
    const std::unique_ptr<StateFiles> state = keptIn({restoredSmokers.part(u"smokers.json"_s), restoredSimulations.part(u"simulations.json"_s)});
    EXPECT_EQ(state->restore(), GetParam().restored);
    EXPECT_EQ(restoredSmokers.value, GetParam().smokers);
    // An interrupted save is an expected event: the leftovers go without a message and no folder
    // is set aside.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(state->setAsideFolder().isEmpty());
    EXPECT_EQ(keptNames(stateFolder()), before);
}

INSTANTIATE_TEST_SUITE_P(Saves, KilledSaveTest,
                         ::testing::Values(KilledSave{"TheFirst", 0, StateFiles::Restored::nothing, 0},
                                           KilledSave{"ALaterOne", 1, StateFiles::Restored::restored, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(KeptStateTest, AFileSomeonePutInTheFolderOutlivesSavesAndAReset)
{
    {
        Doubles first(stateFolder());
        signIn(first);
        first.state.saveNow();
        folder.write(u"state/kept/cinderly-smokers.backup.json"_s, "by hand");
        // Each round saves a changed set of smokers under a new number and makes the file of the
        // round before obsolete. Removing the obsolete ones is where the hand-made file could be
        // lost.
        for (const char *name : {"Backyard", "Patio"}) {
            runTask(first.client(signIn(first)).createSimulator(QString::fromLatin1(name)));
            first.state.saveNow();
        }
    }
    EXPECT_EQ(folder.read(u"state/kept/cinderly-smokers.backup.json"_s), "by hand");
    // As the development services program starts with --reset.
    StateFiles(stateFolder()).clear();
    // Once the state is forgotten it is the one file left, kept as a damaged state is.
    testing::internal::CaptureStderr();
    Doubles third(stateFolder());
    const std::string said = testing::internal::GetCapturedStderr();
    // clear removed the state's own files and its list. What remains is a file without a list,
    // which a start treats like a damaged state and moves aside, so the file is not lost here
    // either.
    EXPECT_EQ(third.restored, StateFiles::Restored::setAside);
    const QString aside = third.state.setAsideFolder();
    EXPECT_EQ(contentsOf(aside), (std::map<QString, QByteArray>{{u"cinderly-smokers.backup.json"_s, "by hand"}}));
    EXPECT_NE(said.find(aside.toStdString()), std::string::npos) << said;
}

// The first doubles stay alive throughout and hold the folder's lock. Both services run in this
// process, which is why the message is expected to name this process's own id.
TEST_F(KeptStateTest, ASecondServiceOnTheSameFolderIsRefusedAndSaysWhy)
{
    Doubles first(stateFolder());
    signIn(first);
    first.state.saveNow();
    // Includes the lock file, so the refused run may neither change the state nor touch the lock
    // of the one that holds it.
    const std::map<QString, QByteArray> kept = contentsOf(stateFolder());

    const std::string said = changeAndSave(StateFiles::Restored::inUse);
    EXPECT_EQ(contentsOf(stateFolder()), kept);
    const std::string refusal = stateFolder().toStdString() + " is in use by another cinderly-dev-services (process "
                                + std::to_string(QCoreApplication::applicationPid()) + ")";
    EXPECT_NE(said.find(refusal), std::string::npos) << said;
}

// Tells apart a folder whose lock was left by a process that ended from a folder that was never
// locked. The two lead to different messages about the same lack of room.
struct LockRefusal
{
    const char *name;
    // A process that ended leaves its lock in the folder first.
    bool lockLeft;
};

class LockRefusalTest : public KeptStateTest, public ::testing::WithParamInterface<LockRefusal>
{
};

// With no room for a lock file (a file size limit of 0 fails every write as a full disk does), the
// start says why it cannot keep the state and that the services stop, never that another process
// has the folder when the one that left the lock has ended.
TEST_P(LockRefusalTest, SaysWhyTheLockCannotBeTakenAndThatTheServicesStop)
{
    const QString lockFile = QDir(stateFolder()).filePath(u"in-use.lock"_s);
    qint64 leftBy = 0;
    if (GetParam().lockLeft) {
        // The child takes the lock by restoring and then ends at once, so the lock file stays with
        // the id of a process that is gone. The return behind _exit is not reached and just gives
        // the lambda its result type.
        ASSERT_EQ(testsupport::exitCodeInChild([&] {
                      StateFiles state(stateFolder());
                      state.restore();
                      // Ends without letting go of it, as a killed process does.
                      ::_exit(0);
                      return 1;
                  }),
                  0);
        QString host, application;
        // Reads the id of the ended child from the lock file, since the message is expected to
        // name it.
        ASSERT_TRUE(QLockFile(lockFile).getLockInfo(&leftBy, &host, &application));
    }
    // A pipe carries the child's messages because the file size limit applies to regular files and
    // not to pipes. A capture that goes through a file could not store anything under a limit of
    // 0.
    int said[2];
    ASSERT_EQ(::pipe(said), 0);
    const int outcome = testsupport::exitCodeInChild([&] {
        ::close(said[0]);
        ::dup2(said[1], STDERR_FILENO);
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit is set in the child alone, so the parent can still write. Passing it raises
        // SIGXFSZ, which would end the process, so that signal is ignored first and the write
        // fails with EFBIG instead.
        const rlimit noRoom{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &noRoom);
        StateFiles state(stateFolder());
        // The outcome travels back as the child's exit code, so it is compared as an int below.
        return int(state.restore());
    });
    ::close(said[1]);
    std::string message;
    char buffer[4096];
    // Reads until the end of the pipe, which is reached because the parent closed its own writing
    // end first. With that end still open, read would wait forever.
    for (ssize_t count; (count = ::read(said[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, std::size_t(count));
    ::close(said[0]);

    EXPECT_EQ(outcome, int(StateFiles::Restored::cannotLock)) << message;
    // EFBIG is the error a write gets under the file size limit, so the message has to pass on the
    // system's own reason.
    const std::string why = std::string(" (") + std::strerror(EFBIG) + ")";
    const std::string expected = GetParam().lockLeft ? stateFolder().toStdString() + " holds the lock of cinderly-dev-services process "
                                                            + std::to_string(leftBy) + ", which has ended, and it cannot be replaced" + why
                                                      : "cannot lock " + stateFolder().toStdString() + why;
    EXPECT_NE(message.find(expected), std::string::npos) << message;
    EXPECT_EQ(message.find("in use by another"), std::string::npos) << message;
    EXPECT_NE(message.find("; the development services stop: free space on its disk or make it writable"), std::string::npos)
        << message;
}

INSTANTIATE_TEST_SUITE_P(Folders, LockRefusalTest,
                         ::testing::Values(LockRefusal{"ALockLeftByAProcessThatEnded", true}, LockRefusal{"NoLockYet", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The program as the run script starts it: the services it prints are there, and so is their state
// on disk, even for a kill at once; a second program on the same folder stops with why.
TEST_F(KeptStateTest, TheServicesProgramHasSavedItsStateOnceItSaysTheServicesRun)
{
    // Free ports that the program picks itself: a port found free here could be taken before it listens.
    const QStringList arguments{u"--tessel-port"_s, u"0"_s, u"--cinderly-port"_s, u"0"_s,
                                u"--seed-development-account"_s, u"--state-folder"_s, stateFolder()};
    // Started, and read until it names the Cinderly service; everything it printed, its messages too.
    const auto start = [&](QProcess &services) {
        // Both output channels are read as one, so the messages of the program are found in the
        // same text as the addresses it prints.
        services.setProcessChannelMode(QProcess::MergedChannels);
        services.start(QString::fromUtf8(DEV_SERVICES_PROGRAM), arguments);
        QByteArray printed;
        // Stops once the Cinderly line is there, or when nothing comes for 30 seconds or the
        // program ends. In the latter cases the text is returned as it is and the caller's
        // expectation fails with it.
        while (!printed.contains("Cinderly development service:") && services.waitForReadyRead(30'000))
            printed += services.readAllStandardOutput();
        return printed;
    };
    {
        QProcess services;
        const QByteArray printed = start(services);
        EXPECT_TRUE(printed.contains("Development account:")) << printed.toStdString();
        // Cannot be caught by the program, so nothing is saved on the way out. The second start
        // then has to find the state that was written before the line appeared.
        services.kill();
        services.waitForFinished();
    }
    QProcess services;
    const QByteArray printed = start(services);
    EXPECT_TRUE(printed.contains("Kept state: " + stateFolder().toUtf8())) << printed.toStdString();

    QProcess second;
    // Started while the other still runs. Its channels stay apart, so the refusal is read from its
    // standard error.
    second.start(QString::fromUtf8(DEV_SERVICES_PROGRAM), arguments);
    ASSERT_TRUE(second.waitForFinished(30'000));
    const QByteArray refusal = second.readAllStandardError();
    EXPECT_EQ(second.exitCode(), 1) << refusal.toStdString();
    // The process id is asked for while that program is still running, because it is gone once the
    // process has ended.
    EXPECT_TRUE(refusal.contains(" is in use by another cinderly-dev-services (process " + QByteArray::number(services.processId()) + ")"))
        << refusal.toStdString();
    // Asks the program to quit and waits for it, so it no longer uses the folder when the fixture
    // removes it.
    services.terminate();
    services.waitForFinished();
}

// A folder of the earlier layout, one file per part beside the lock and the cooks in one file, is
// read as one state and replaced by the first saved generation.
TEST_F(KeptStateTest, AStateOfTheEarlierLayoutIsReadAndReplacedWhole)
{
    {
        Doubles first(stateFolder());
        signIn(first);
    }
    const QString kept = StateFiles::generationFolder(stateFolder());
    // The entries give both names of each file: the plain one that the earlier layout used and the
    // numbered one it has now.
    const QJsonArray listed = earlierList(stateFolder())[u"files"_s].toArray();
    ASSERT_FALSE(listed.isEmpty());
    for (const QJsonValue &each : listed) {
        const QString name = each[u"name"_s].toString();
        // Files other than the cooks' are copied byte for byte under their plain name. The cooks'
        // file is written out by hand, because the earlier layout held the cooks themselves in it.
        const QByteArray bytes = name == u"cinderly-cooks.json"_s ? QByteArray(R"({"version":1,"cooks":[],"next":4,"nextJournal":1})")
                                                                   : folder.read(u"state/kept/"_s + each[u"file"_s].toString());
        folder.write(u"state/"_s + name, bytes);
    }
    // The present generation has to go, or the start would read that and never look at the files
    // beside it.
    ASSERT_TRUE(QDir(kept).removeRecursively());

    {
        Doubles second(stateFolder());
        ASSERT_EQ(second.restored, StateFiles::Restored::restored);
        EXPECT_TRUE(second.tessel.accounts().account(u"acct-dev-0001"_s) != std::nullopt);
        second.state.changed();
        second.state.saveNow();
        // The first save creates the list and removes the old files. Were they to stay, the folder
        // would hold two states at once.
        EXPECT_TRUE(QFileInfo::exists(StateFiles::listFile(stateFolder())));
        for (const QJsonValue &each : listed)
            EXPECT_FALSE(QFileInfo::exists(QDir(stateFolder()).filePath(each[u"name"_s].toString()))) << each[u"name"_s].toString().toStdString();
    }
    Doubles third(stateFolder());
    ASSERT_EQ(third.restored, StateFiles::Restored::restored);
    EXPECT_TRUE(third.tessel.accounts().account(u"acct-dev-0001"_s) != std::nullopt);
}

using testsupport::bytesWritten;

// Copies the readings of each cook in the order the service holds them, so comparing two results
// checks that order too.
std::vector<std::vector<cinderly::models::Reading>> readingsOf(Doubles &doubles)
{
    std::vector<std::vector<cinderly::models::Reading>> readings;
    for (const devservices::CooksArea::StoredCook &stored : doubles.cinderly.area<devservices::CooksArea>().cooks())
        readings.push_back(stored.readings);
    return readings;
}

// A long recording makes the difference plain: rewriting its file would cost about its whole size,
// while adding to it costs one line and the list.
TEST_F(KeptStateTest, ASaveAfterAReadingAddsItToItsFileAndWritesLittleElse)
{
    std::vector<std::vector<cinderly::models::Reading>> recorded;
    {
        Doubles doubles(stateFolder());
        const cinderly::api::CinderlyClient client = doubles.client(signIn(doubles));
        const QString smokerID = runTask(client.createSimulator(u"Backyard"_s)).id;
        auto &simulators = doubles.cinderly.area<devservices::SimulatorsArea>();
        // A finished cook, and a recording of a while.
        const QString finishedID = runTask(client.startCook(smokerID, {}, cinderly::api::IdempotencyKey::makeRandom())).id;
        // Gives the finished cook one reading of its own, so the restart has to keep the two
        // recordings apart.
        ASSERT_TRUE(simulators.step(smokerID));
        runTask(client.stopCook(finishedID));
        const QString recordingID = runTask(client.startCook(smokerID, {}, cinderly::api::IdempotencyKey::makeRandom())).id;
        for (int count = 0; count < 2000; ++count)
            ASSERT_TRUE(simulators.step(smokerID));
        doubles.state.saveNow();
        const QString readings = keptFile(stateFolder(), u"cinderly-readings-"_s + recordingID + u"-0.json"_s);
        ASSERT_FALSE(readings.isEmpty());
        const QByteArray before = folder.read(QDir(folder.path()).relativeFilePath(readings));

        ASSERT_TRUE(simulators.step(smokerID));
        // The cost of the save is the difference between two readings of a counter, taken directly
        // around it so that making the reading itself is left out.
        const qint64 writtenBefore = bytesWritten();
        doubles.state.saveNow();
        const qint64 written = bytesWritten() - writtenBefore;
        // The same file, one reading longer.
        EXPECT_EQ(keptFile(stateFolder(), u"cinderly-readings-"_s + recordingID + u"-0.json"_s), readings);
        const QByteArray after = folder.read(QDir(folder.path()).relativeFilePath(readings));
        // The earlier bytes must be untouched, and exactly one line end may follow them: one
        // reading, one line.
        EXPECT_TRUE(after.startsWith(before));
        EXPECT_EQ(after.mid(before.size()).count('\n'), 1);
        EXPECT_GT(written, 0);
        // Leaves room for the lists and the smaller files that a save also writes. Writing the
        // recording again would exceed it by far.
        EXPECT_LT(written, before.size() / 10);
        recorded = readingsOf(doubles);
    }
    // And the cooks come back with every reading.
    Doubles later(stateFolder());
    ASSERT_EQ(later.restored, StateFiles::Restored::restored);
    EXPECT_EQ(readingsOf(later), recorded);
    ASSERT_EQ(recorded.size(), 2u);
    // The 2000 steps of the loop and the one that was measured.
    EXPECT_EQ(recorded.back().size(), 2001u);
}

// A recording kept before, its readings in one record a file, goes on in files a save adds to.
TEST_F(KeptStateTest, ARecordingKeptInTheEarlierFormIsReadAndRecordsOn)
{
    QString smokerID, readingsName;
    std::vector<std::vector<cinderly::models::Reading>> recorded;
    {
        Doubles first(stateFolder());
        const cinderly::api::CinderlyClient client = first.client(signIn(first));
        smokerID = runTask(client.createSimulator(u"Backyard"_s)).id;
        const QString cookID = runTask(client.startCook(smokerID, {}, cinderly::api::IdempotencyKey::makeRandom())).id;
        for (int count = 0; count < 3; ++count)
            ASSERT_TRUE(first.cinderly.area<devservices::SimulatorsArea>().step(smokerID));
        recorded = readingsOf(first);
        readingsName = u"cinderly-readings-"_s + cookID + u"-0.json"_s;
    }
    // The files as the services wrote them before, and a list that says so.
    const QString kept = StateFiles::generationFolder(stateFolder());
    QJsonObject list = earlierList(stateFolder());
    QJsonArray files = list[u"files"_s].toArray();
    for (qsizetype index = 0; index < files.size(); ++index) {
        QJsonObject each = files[index].toObject();
        const QString file = u"state/kept/"_s + each[u"file"_s].toString();
        QByteArray bytes = folder.read(file);
        if (each[u"name"_s].toString() == readingsName) {
            // The first line describes the file and is dropped; the others are one reading each.
            // Three readings r1, r2 and r3 become {"readings":[r1,r2,r3],"version":1}.
            QList<QByteArray> lines = bytes.trimmed().split('\n');
            lines.removeFirst();
            bytes = R"({"readings":[)" + lines.join(',') + R"(],"version":1})";
        } else if (each[u"name"_s].toString().startsWith(u"cinderly-cook-"_s)) {
            // The cook's own file loses the field that goes with the newer form. The prefix ends
            // in a hyphen, so it does not catch "cinderly-cooks.json".
            QJsonObject cook = QJsonDocument::fromJson(bytes).object();
            cook.remove(u"readingsPerFile"_s);
            bytes = QJsonDocument(cook).toJson(QJsonDocument::Compact);
        } else {
            continue;
        }
        folder.write(file, bytes);
        // Size and digest follow the new bytes, because a mismatch would have the state set aside
        // as damaged before the older form was ever tried.
        each[u"size"_s] = double(bytes.size());
        each[u"sha256"_s] = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        // Takes away the mark of a file that later saves may extend, which a file in the older
        // form does not have.
        each.remove(u"grows"_s);
        files[index] = each;
    }
    list[u"files"_s] = files;
    folder.write(u"state/kept/generation.json"_s, QJsonDocument(list).toJson(QJsonDocument::Compact));

    {
        Doubles second(stateFolder());
        ASSERT_EQ(second.restored, StateFiles::Restored::restored);
        EXPECT_EQ(readingsOf(second), recorded);
        // Once written again in the form of now, the file takes the readings that follow.
        for (int count = 0; count < 2; ++count) {
            // Saving after each step matters: the first save has to write the file in the new
            // form, and the second has to add to that file. The three earlier readings and these
            // two make the 5 expected at the end.
            ASSERT_TRUE(second.cinderly.area<devservices::SimulatorsArea>().step(smokerID));
            second.state.saveNow();
        }
        recorded = readingsOf(second);
    }
    Doubles third(stateFolder());
    ASSERT_EQ(third.restored, StateFiles::Restored::restored);
    EXPECT_EQ(readingsOf(third), recorded);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded.front().size(), 5u);
}

TEST_F(KeptStateTest, EachPhotoIsAFileOfItsOwnThatLaterSavesLeaveAlone)
{
    // Large and of different sizes, so that writing either one again stands out against everything
    // else a save writes.
    const QByteArray first = jpeg(QByteArray(200'000, 'a')), second = jpeg(QByteArray(150'000, 'b'));
    QString session, smokeID;
    std::vector<QString> photoIDs;
    {
        Doubles doubles(stateFolder());
        session = signIn(doubles);
        const cinderly::api::CinderlyClient client = doubles.client(session);
        // Puts the smoke straight into the service's store instead of planning it through the API.
        // It belongs to the account that signIn uses, so the client can see it.
        smokeID = doubles.cinderly.area<devservices::SmokesArea>().addSmoke(u"acct-dev-0001"_s, u"Brisket"_s).smoke.id;
        // Adds a note and returns its id, which a photo upload needs to know which entry the photo
        // belongs to.
        const auto note = [&](const QString &text) {
            const cinderly::models::Timestamp at = cinderly::models::Timestamp::now();
            return runTask(client.createSmokeEntry(smokeID, cinderly::models::CreateSmokeEntryRequest(text, std::nullopt, at, at),
                                                   cinderly::api::IdempotencyKey::makeRandom()))
                .id;
        };
        photoIDs.push_back(runTask(client.uploadSmokePhoto(smokeID, note(u"Bark set"_s), first, jpeg("thumb"),
                                                           cinderly::api::IdempotencyKey::makeRandom()))
                               .id);
        doubles.state.saveNow();
        const QString firstFile = keptFile(stateFolder(), u"cinderly-photo-"_s + photoIDs.front() + u".json"_s);
        ASSERT_FALSE(firstFile.isEmpty());
        photoIDs.push_back(runTask(client.uploadSmokePhoto(smokeID, note(u"Wrapped"_s), second, jpeg("thumb"),
                                                           cinderly::api::IdempotencyKey::makeRandom()))
                               .id);
        doubles.state.saveNow();
        EXPECT_FALSE(keptFile(stateFolder(), u"cinderly-photo-"_s + photoIDs.back() + u".json"_s).isEmpty());

        // A note without a photo: neither photo is written again.
        note(u"Pulled"_s);
        // Taken after the note is made and before the save. The second photo has 150,023 bytes, so
        // the bound is 37,505, less than either photo would take.
        const qint64 writtenBefore = bytesWritten();
        doubles.state.saveNow();
        EXPECT_LT(bytesWritten() - writtenBefore, second.size() / 4);
        // The same numbered name as after the first save, so neither the second photo nor the note
        // caused this file to be written again.
        EXPECT_EQ(keptFile(stateFolder(), u"cinderly-photo-"_s + photoIDs.front() + u".json"_s), firstFile);
    }
    Doubles later(stateFolder());
    ASSERT_EQ(later.restored, StateFiles::Restored::restored);
    const cinderly::api::CinderlyClient client = later.client(session);
    EXPECT_EQ(runTask(client.getSmoke(smokeID)).entries.size(), 3u);
    EXPECT_EQ(runTask(client.getPhoto(photoIDs.front(), cinderly::models::PhotoRendition::display, std::nullopt)).value(), first);
    EXPECT_EQ(runTask(client.getPhoto(photoIDs.back(), cinderly::models::PhotoRendition::display, std::nullopt)).value(), second);
}

TEST_F(KeptStateTest, ASupportAttachmentIsAFileOfItsOwnThatLaterSavesLeaveAlone)
{
    const QByteArray content(300'000, 'l');
    QString attachmentID;
    {
        Doubles doubles(stateFolder());
        const QByteArray bearer = "Bearer " + signIn(doubles).toUtf8();
        // Opens a ticket and returns its id. Each call passes another operation id, so the second
        // one makes a new ticket instead of repeating the first.
        const auto ticket = [&](const QString &operationID) {
            const tessel::supportwire::CreateTicketBody body{u"Probe drops out"_s, u"Every hour or so."_s, operationID, u"device-1"_s};
            const KeptAnswer answer = keptExchange("POST", doubles.tesselURL(u"support/tickets"_s), bearer,
                                                   platform::json::encode(body, platform::json::Form::Tessel));
            EXPECT_EQ(answer.status, 200);
            return QJsonDocument::fromJson(answer.body)[u"ticket"_s][u"id"_s].toString();
        };
        // An attachment takes three requests in this order: announce its name and size, send its
        // bytes as a numbered part, then complete it. The id for the later two comes from the
        // answer to the first.
        const tessel::supportwire::AttachmentBody announced{u"grill.log"_s, content.size(), u"text/plain"_s, u"op-2"_s};
        const KeptAnswer plan = keptExchange("POST", doubles.tesselURL(u"support/tickets/"_s + ticket(u"op-1"_s) + u"/attachments"_s),
                                             bearer, platform::json::encode(announced, platform::json::Form::Tessel));
        ASSERT_EQ(plan.status, 200) << plan.body.toStdString();
        attachmentID = QJsonDocument::fromJson(plan.body)[u"attachment"_s][u"id"_s].toString();
        ASSERT_EQ(keptExchange("PUT", doubles.tesselURL(u"support/attachments/"_s + attachmentID + u"/parts/1"_s), bearer, content).status, 200);
        ASSERT_EQ(keptExchange("POST", doubles.tesselURL(u"support/attachments/"_s + attachmentID + u"/complete"_s), bearer, "{}").status, 200);
        doubles.state.saveNow();
        const QString file = keptFile(stateFolder(), u"tessel-attachment-"_s + attachmentID + u".json"_s);
        ASSERT_FALSE(file.isEmpty());

        // Another ticket: the attachment is not written again.
        ticket(u"op-3"_s);
        const qint64 writtenBefore = bytesWritten();
        doubles.state.saveNow();
        // A quarter of the 300,000 bytes: room enough for a ticket and the lists, too little for
        // the attachment.
        EXPECT_LT(bytesWritten() - writtenBefore, content.size() / 4);
        EXPECT_EQ(keptFile(stateFolder(), u"tessel-attachment-"_s + attachmentID + u".json"_s), file);
    }
    Doubles later(stateFolder());
    ASSERT_EQ(later.restored, StateFiles::Restored::restored);
    EXPECT_EQ(later.tessel.area<devservices::SupportArea>().attachmentContent(attachmentID), content);
    EXPECT_EQ(later.tessel.area<devservices::SupportArea>().ticketCount(), 2);
}

// An export changes once, from waiting to ready, so its file is expected in two versions and no
// more. The saves on either side of that change make both visible.
TEST_F(KeptStateTest, AnExportIsAFileOfItsOwnWrittenOnceItIsReady)
{
    QString session, exportID;
    QByteArray zip;
    {
        Doubles doubles(stateFolder());
        session = signIn(doubles);
        const cinderly::api::CinderlyClient client = doubles.client(session);
        const QString smokeID = doubles.cinderly.area<devservices::SmokesArea>().addSmoke(u"acct-dev-0001"_s, u"Brisket"_s).smoke.id;
        exportID = runTask(client.createExport(cinderly::models::CreateExportRequest::smoke(smokeID, cinderly::models::ExportFormat::json),
                                               cinderly::api::IdempotencyKey::makeRandom()))
                       .id;
        doubles.state.saveNow();
        const QString queued = keptFile(stateFolder(), u"cinderly-export-"_s + exportID + u".json"_s);
        ASSERT_FALSE(queued.isEmpty());
        // The export's progress follows the test clock, so a second passes here without waiting
        // and the download finds the archive made.
        doubles.clock.advance(std::chrono::seconds(1));
        zip = runTask(client.downloadExport(exportID));
        ASSERT_FALSE(zip.isEmpty());
        doubles.state.saveNow();
        const QString ready = keptFile(stateFolder(), u"cinderly-export-"_s + exportID + u".json"_s);
        // A different numbered name shows that the file was replaced when the export became ready;
        // the comparison after the next change shows that it then stays.
        EXPECT_NE(ready, queued);
        // Another change leaves the ready one as it was written.
        runTask(client.createSimulator(u"Backyard"_s));
        doubles.state.saveNow();
        EXPECT_EQ(keptFile(stateFolder(), u"cinderly-export-"_s + exportID + u".json"_s), ready);
    }
    Doubles later(stateFolder());
    ASSERT_EQ(later.restored, StateFiles::Restored::restored);
    // The later doubles have a test clock of their own that nobody advances, so the archive has to
    // come from the kept state and cannot have been made again.
    EXPECT_EQ(runTask(later.client(session).downloadExport(exportID)), zip);
}

// One delay between a write and its repetition, and whether the repetition is to get the stored
// answer or be carried out anew.
struct Repeat
{
    const char *name;
    // How long after the first the same write comes again, after a restart.
    std::chrono::hours after;
    bool replayed;
};

class RepeatedWriteTest : public KeptStateTest, public ::testing::WithParamInterface<Repeat>
{
};

TEST_P(RepeatedWriteTest, GetsItsFirstAnswerAcrossARestartWhileItsKeyLasts)
{
    QString session, smokeID;
    QByteArray note;
    KeptAnswer first;
    // Built on the raw exchange because the key has to be the same both times. It captures by
    // reference, so it uses the session, smoke and note that are filled in after it is defined.
    const auto send = [&](Doubles &doubles) {
        QUrl url = doubles.cinderly.baseURL();
        url.setPath(u"/api/v1/smokes/"_s + smokeID + u"/entries"_s);
        return keptExchange("POST", url, "Bearer " + session.toUtf8(), note, "note-key-1");
    };
    {
        Doubles doubles(stateFolder());
        session = signIn(doubles);
        smokeID = doubles.cinderly.area<devservices::SmokesArea>().addSmoke(u"acct-dev-0001"_s, u"Brisket"_s).smoke.id;
        const cinderly::models::Timestamp at = cinderly::models::Timestamp::now();
        // Encoded once and kept as bytes, so the repeated request is identical down to its
        // timestamps.
        note = cinderly::models::CinderlyJSON::encode(cinderly::models::CreateSmokeEntryRequest(u"Bark set"_s, std::nullopt, at, at));
        first = send(doubles);
        ASSERT_EQ(first.status, 201);
    }
    Doubles later(stateFolder());
    ASSERT_EQ(later.restored, StateFiles::Restored::restored);
    // Moves the calendar of the second service ahead instead of waiting. A delay of 23 hours is
    // still within the life of the key, and 25 hours is past it.
    later.calendarAhead = GetParam().after;
    const KeptAnswer again = send(later);
    EXPECT_EQ(again.status, 201);
    EXPECT_EQ(again.replayed, GetParam().replayed);
    // The status is 201 in either case, so the body tells them apart: a replay returns the first
    // one unchanged, while a new entry has its own id.
    EXPECT_EQ(again.body == first.body, GetParam().replayed);
    // The store confirms it: one entry when the answer was replayed, two when the note was made
    // again.
    EXPECT_EQ(later.cinderly.area<devservices::SmokesArea>().find(u"acct-dev-0001"_s, smokeID)->entries.size(),
              GetParam().replayed ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Keys, RepeatedWriteTest,
                         ::testing::Values(Repeat{"AtOnce", std::chrono::hours(0), true},
                                           Repeat{"WithinTheLifetime", std::chrono::hours(23), true},
                                           Repeat{"PastTheLifetime", std::chrono::hours(25), false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The smokes are saved by their count of changes, which goes on from run to run: a run that makes
// as many changes as the one before still saves them.
TEST_F(KeptStateTest, AChangeOfTheSmokesAfterARestartIsSavedWhateverTheirCount)
{
    QString session, smokeID;
    const auto note = [&](Doubles &doubles, const QString &text) {
        const cinderly::models::Timestamp at = cinderly::models::Timestamp::now();
        runTask(doubles.client(session).createSmokeEntry(
            smokeID, cinderly::models::CreateSmokeEntryRequest(text, std::nullopt, at, at), cinderly::api::IdempotencyKey::makeRandom()));
    };
    {
        Doubles doubles(stateFolder());
        session = signIn(doubles);
        smokeID = doubles.cinderly.area<devservices::SmokesArea>().addSmoke(u"acct-dev-0001"_s, u"Brisket"_s).smoke.id;
        note(doubles, u"Bark set"_s);
    }
    {
        Doubles doubles(stateFolder());
        ASSERT_EQ(doubles.restored, StateFiles::Restored::restored);
        doubles.cinderly.area<devservices::SmokesArea>().addSmoke(u"acct-dev-0001"_s, u"Ribs"_s);
        note(doubles, u"Wrapped"_s);
    }
    Doubles later(stateFolder());
    ASSERT_EQ(later.restored, StateFiles::Restored::restored);
    EXPECT_EQ(later.cinderly.area<devservices::SmokesArea>().smokes().size(), 2u);
    EXPECT_EQ(runTask(later.client(session).getSmoke(smokeID)).entries.size(), 2u);
}

// A cook id and the two file names that must come from it, given without the number that a kept
// file has on disk.
struct CookName
{
    const char *name;
    QString cookID;
    // Its file in the kept state, and its first file of readings.
    QString cookFile;
    QString readingsFile;
};

class CookNameTest : public KeptStateTest, public ::testing::WithParamInterface<CookName>
{
};

// A cook's files are named from its id as a kept state gives it: whatever it holds, they are plain
// names in the kept folder, and the service's own ids name them as before, so that states kept
// before restore.
TEST_P(CookNameTest, NamesItsFilesInTheKeptFolderWhateverItsID)
{
    // Filled from the cook before the doubles go, so the readings can be compared after the
    // restart.
    std::vector<cinderly::models::Reading> recorded;
    {
        Doubles doubles(stateFolder());
        const QString smokerID = doubles.cinderly.area<devservices::SmokersArea>().addSmoker(u"acct-dev-0001"_s, u"Backyard"_s).id;
        auto &cooks = doubles.cinderly.area<devservices::CooksArea>();
        devservices::CooksArea::StoredCook *cook = cooks.startCook(u"acct-dev-0001"_s, smokerID);
        ASSERT_TRUE(cook);
        // As a crafted kept state restores it.
        cook->cook.id = GetParam().cookID;
        for (int count = 0; count < 3; ++count) {
            cinderly::models::Reading reading;
            // One millisecond apart, so the three readings have distinct, rising times even when
            // the loop runs within one.
            reading.receivedAt = cinderly::models::Timestamp{cinderly::models::Timestamp::now().milliseconds + count};
            reading.grill = 225 + count;
            ASSERT_EQ(cooks.record(smokerID, reading), GetParam().cookID);
        }
        recorded = cook->readings;
        doubles.state.saveNow();
    }
    // Nothing beside the kept folder and its lock.
    for (const auto &[path, bytes] : contentsOf(folder.path())) {
        // Looks at the whole temporary folder, above the state folder too, so a name taken as a
        // path would be seen wherever below it the file landed.
        EXPECT_TRUE(path == u"state"_s || path == u"state/in-use.lock"_s || path.startsWith(u"state/kept"_s)) << path.toStdString();
    }
    EXPECT_FALSE(keptFile(stateFolder(), GetParam().cookFile).isEmpty());
    EXPECT_FALSE(keptFile(stateFolder(), GetParam().readingsFile).isEmpty());

    Doubles later(stateFolder());
    ASSERT_EQ(later.restored, StateFiles::Restored::restored);
    ASSERT_EQ(later.cinderly.area<devservices::CooksArea>().cooks().size(), 1u);
    EXPECT_EQ(later.cinderly.area<devservices::CooksArea>().cooks().front().cook.id, GetParam().cookID);
    EXPECT_EQ(readingsOf(later).front(), recorded);
}

// A slash becomes %2F and a line end %0A, so the name stays a single piece of a path. The dots can
// stay as they are, because the prefix and the ending around them make "cinderly-cook-...json" an
// ordinary name.
INSTANTIATE_TEST_SUITE_P(
    IDs, CookNameTest,
    ::testing::Values(CookName{"TheServicesOwn", u"cook-7"_s, u"cinderly-cook-cook-7.json"_s, u"cinderly-readings-cook-7-0.json"_s},
                      CookName{"LeadingOutOfTheFolder", u"cook-1/../../../escaped"_s,
                               u"cinderly-cook-cook-1%2F..%2F..%2F..%2Fescaped.json"_s,
                               u"cinderly-readings-cook-1%2F..%2F..%2F..%2Fescaped-0.json"_s},
                      CookName{"Dots", u".."_s, u"cinderly-cook-...json"_s, u"cinderly-readings-..-0.json"_s},
                      CookName{"ALineEnd", u"cook-1\nforged"_s, u"cinderly-cook-cook-1%0Aforged.json"_s,
                               u"cinderly-readings-cook-1%0Aforged-0.json"_s}),
    [](const auto &info) { return std::string(info.param.name); });

// A part whose file name is not one plain name is not written anywhere: the save says so and the
// state saved before stays.
TEST_F(KeptStateTest, ASaveRefusesAFileNameThatIsNotPlainAndSaysSo)
{
    QString name = u"item-1.json"_s;
    int value = 1;
    // The name and the value are captured by reference, so the test can change both between two
    // saves without a new part. The file gives no revision, and restoring does nothing because
    // this part is never read back here.
    devhttp::StatePart named{[&] {
                                 return std::vector<devhttp::StateFile>{{name, std::nullopt, [&] {
                                                                             return std::function<QByteArray()>(
                                                                                 [value] { return QByteArray::number(value); });
                                                                         }}};
                             },
                             [](const devhttp::StateFileSet &) -> std::function<void()> { return {}; }};
    std::string said;
    {
        const std::unique_ptr<StateFiles> state = keptIn({named});
        ASSERT_EQ(state->restore(), StateFiles::Restored::nothing);
        state->saveNow();
        // From the kept folder this would lead one level up, into the state folder itself.
        name = u"../item-2.json"_s;
        value = 2;
        testing::internal::CaptureStderr();
        state->saveNow();
        // Taken before the state is destroyed, since the save at that point meets the same name
        // again.
        said = testing::internal::GetCapturedStderr();
    }
    EXPECT_NE(said.find(R"("../item-2.json" is not a plain file name)"), std::string::npos) << said;
    EXPECT_NE(said.find("the last saved state stays"), std::string::npos) << said;
    for (const auto &[path, bytes] : contentsOf(folder.path()))
        EXPECT_FALSE(path.contains(u"item-2"_s)) << path.toStdString();
    // A Counter can read the file back because both write a bare number. The 1 shows that the
    // refused save did not replace the earlier content.
    Counter restored;
    const std::unique_ptr<StateFiles> state = keptIn({restored.part(u"item-1.json"_s)});
    ASSERT_EQ(state->restore(), StateFiles::Restored::restored);
    EXPECT_EQ(restored.value, 1);
}

// Many files, each with its revision, as the photos are; the test adds, changes and removes them.
struct Many
{
    std::map<QString, int> values;

    devhttp::StatePart part()
    {
        return {[this] {
                    std::vector<devhttp::StateFile> files;
                    for (const auto &[name, value] : values) {
                        files.push_back({name, value, [value = value] {
                                             return std::function<QByteArray()>([value] { return QByteArray::number(value); });
                                         }});
                    }
                    return files;
                },
                [this](const devhttp::StateFileSet &files) -> std::function<void()> {
                    std::map<QString, int> restored;
                    // The set can hold files of other parts, such as the counter's, so the name
                    // decides which belong here. The whole map is replaced at the end, so entries
                    // from before the restore do not survive it.
                    for (const auto &[name, bytes] : files) {
                        if (name.startsWith(u"many-"_s))
                            restored[name] = bytes.toInt();
                    }
                    return [this, restored] { values = restored; };
                }};
    }
};

// What a save writes after a change to one file, with that many other files kept.
qint64 writtenPerSave(StateFiles &state, Counter &changing, int saves)
{
    const qint64 before = bytesWritten();
    for (int save = 0; save < saves; ++save) {
        ++changing.value;
        state.saveNow();
    }
    return (bytesWritten() - before) / saves;
}

// A save lists what changed since a full list of the files: what it writes does not grow with the
// files it leaves as they were.
TEST_F(KeptStateTest, WhatASaveWritesDoesNotGrowWithTheFilesItLeavesAlone)
{
    std::vector<qint64> written;
    // Forty times as many untouched files, each set in a folder of its own. The first save, which
    // writes them all, happens before the measuring begins.
    for (const int kept : {10, 400}) {
        Many many;
        for (int index = 0; index < kept; ++index)
            many.values[u"many-%1.json"_s.arg(index)] = 1;
        Counter changing{1};
        StateFiles state(folder.filePath(u"kept-%1"_s.arg(kept)));
        state.add(many.part());
        state.add(changing.part(u"changing.json"_s));
        ASSERT_EQ(state.restore(), StateFiles::Restored::nothing);
        state.saveNow();
        written.push_back(writtenPerSave(state, changing, 20));
    }
    EXPECT_GT(written.front(), 0);
    // The generation's number is a digit longer now and then.
    EXPECT_LT(written.back(), written.front() + 16) << written.front() << " " << written.back();
}

// Files added, changed and removed over many saves and restarts: each start reads the state of the
// last save, and the folder holds no file that its lists do not name.
TEST_F(KeptStateTest, ManySavesOfFilesAddedChangedAndRemovedReadBackAsTheyWere)
{
    // A fixed seed gives the same sequence in each run, so a failure can be repeated from the run
    // and save numbers it prints.
    std::mt19937 random(7);
    Many expected;
    // Goes on across the runs, so a name that was removed is never used again.
    int next = 0;
    for (int run = 0; run < 4; ++run) {
        Many many;
        const std::unique_ptr<StateFiles> state = keptIn({many.part()});
        ASSERT_EQ(state->restore(), run == 0 ? StateFiles::Restored::nothing : StateFiles::Restored::restored);
        ASSERT_EQ(many.values, expected.values) << "run " << run;
        for (int save = 0; save < 60; ++save) {
            // Of the four outcomes, 0 removes a file, 1 changes one, and 2 and 3 add some. With no
            // files left, any outcome adds.
            const int change = int(random() % 4);
            if (change == 0 && !many.values.empty()) {
                auto each = many.values.begin();
                std::advance(each, random() % many.values.size());
                many.values.erase(each);
            } else if (change == 1 && !many.values.empty()) {
                auto each = many.values.begin();
                std::advance(each, random() % many.values.size());
                ++each->second;
            } else {
                // The bound is drawn anew on each pass. The first pass always runs, as the bound
                // is at least 1, and there are never more than eight, as it is at most 8. Moving
                // the draw out of the condition would change the sequence of the whole test.
                for (int added = 0; added < 1 + int(random() % 8); ++added)
                    many.values[u"many-%1.json"_s.arg(next++)] = 1;
            }
            state->saveNow();
            // What may be in the folder: the list, the full list it refers to, and the files the
            // two name between them. Any other entry is a leftover, and a missing one is a file
            // deleted too early.
            QStringList listed{u"generation.json"_s};
            const QJsonObject list = QJsonDocument::fromJson(folder.read(u"state/kept/generation.json"_s)).object();
            listed.append(list[u"full"_s][u"file"_s].toString());
            for (const QJsonValue &each : earlierList(stateFolder())[u"files"_s].toArray())
                listed.append(each[u"file"_s].toString());
            listed.sort();
            QStringList present = QDir(StateFiles::generationFolder(stateFolder())).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            present.sort();
            ASSERT_EQ(present, listed) << "run " << run << ", save " << save;
        }
        // Handed to the next run, which starts with an empty Many and has to get these values from
        // the disk.
        expected = many;
    }
}

// One way to bring about an alert that lasts. The function gets a running cook and must leave
// exactly one alert active.
struct AlertInForce
{
    const char *name;
    // Raises an alert on the smoker's recording that holds until something changes.
    std::function<void(Doubles &doubles, const cinderly::api::CinderlyClient &client, const QString &smokerID, const QString &cookID)> raise;
};

class AlertInForceTest : public KeptStateTest, public ::testing::WithParamInterface<AlertInForce>
{
};

// The service keeps the alerts in force: after a restart a follower's hello lists each under its
// id, and a condition that still holds raises nothing new.
TEST_P(AlertInForceTest, StaysInForceUnderItsIDAcrossARestart)
{
    QString smokerID;
    std::vector<QString> ids;
    {
        Doubles doubles(stateFolder());
        const cinderly::api::CinderlyClient client = doubles.client(signIn(doubles));
        smokerID = runTask(client.createSimulator(u"Backyard"_s)).id;
        runTask(client.configureSimulation(smokerID, cinderly::models::SmokerSimulation(false, 225, 150, 225, 1, 1)));
        const QString cookID = runTask(client.startCook(smokerID, {}, cinderly::api::IdempotencyKey::makeRandom())).id;
        GetParam().raise(doubles, client, smokerID, cookID);
        // The ids are taken from the snapshot that a new follower would be given, which is also
        // what is looked at after the restart.
        for (const cinderly::models::Alert &alert : doubles.cinderly.area<devservices::LiveSocketArea>().stream(smokerID).snapshot().activeAlerts)
            ids.push_back(alert.id);
        ASSERT_EQ(ids.size(), 1u);
    }
    Doubles later(stateFolder());
    ASSERT_EQ(later.restored, StateFiles::Restored::restored);
    // The condition is evaluated again with each step. A service that had forgotten the alert
    // would raise it once more here, under another id.
    for (int count = 0; count < 3; ++count)
        ASSERT_TRUE(later.cinderly.area<devservices::SimulatorsArea>().step(smokerID));
    const devservices::LiveStream &stream = later.cinderly.area<devservices::LiveSocketArea>().stream(smokerID);
    std::vector<QString> listed;
    for (const cinderly::models::Alert &alert : stream.snapshot().activeAlerts)
        listed.push_back(alert.id);
    EXPECT_EQ(listed, ids);
    // The opening frames would carry an alert raised since the restart as an event of its own.
    // Being listed in the snapshot is fine, so the search is for the event's type.
    for (const QByteArray &frame : stream.opening(0, std::nullopt, cinderly::models::Timestamp::now()))
        EXPECT_FALSE(frame.contains(R"("type":"alert")")) << frame.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Alerts, AlertInForceTest,
    ::testing::Values(AlertInForce{"AProbeAtItsTarget",
                                   [](Doubles &doubles, const cinderly::api::CinderlyClient &client, const QString &smokerID,
                                      const QString &cookID) {
                                       cinderly::models::FoodItemInput food;
                                       food.foodType = u"pork-shoulder"_s;
                                       food.probeChannel = u"food-1"_s;
                                       food.target = cinderly::models::ProbeTarget{152, cinderly::models::TemperatureUnit::fahrenheit};
                                       runTask(client.createFoodItem(cookID, food, cinderly::api::IdempotencyKey::makeRandom()));
                                       auto &simulators = doubles.cinderly.area<devservices::SimulatorsArea>();
                                       const devservices::LiveStream &stream =
                                           doubles.cinderly.area<devservices::LiveSocketArea>().stream(smokerID);
                                       // Steps until the probe gets to its target, for at most 720
                                       // steps. If the alert never comes the loop just ends, and
                                       // the test fails where it counts the ids.
                                       for (int count = 0; count < 720 && stream.snapshot().activeAlerts.empty(); ++count)
                                           ASSERT_TRUE(simulators.step(smokerID));
                                   }},
                      AlertInForce{"ARecordingThatStopped",
                                   [](Doubles &, const cinderly::api::CinderlyClient &client, const QString &, const QString &cookID) {
                                       // Stopping the recording raises the alert by itself, so no
                                       // steps are needed and the doubles and the smoker's id go
                                       // unused.
                                       runTask(client.stopCook(cookID));
                                   }}),
    [](const auto &info) { return std::string(info.param.name); });


// An export served from a file of the run (a benchmark's) is not kept, and a kept export that names
// a file does not restore: no download serves a file a kept state names.
TEST_F(KeptStateTest, NoKeptExportServesAFile)
{
    QString exportID;
    {
        Doubles doubles(stateFolder());
        const QString session = signIn(doubles);
        folder.write(u"served.zip"_s, "PK");
        // This export refers to a file on disk, unlike the one created through the API below.
        // After the restart exactly one of the two is expected back.
        doubles.cinderly.area<devservices::ExportsArea>().addFileExport(u"acct-dev-0001"_s, folder.filePath(u"served.zip"_s));
        const QString smokeID = doubles.cinderly.area<devservices::SmokesArea>().addSmoke(u"acct-dev-0001"_s, u"Brisket"_s).smoke.id;
        exportID = runTask(doubles.client(session)
                               .createExport(cinderly::models::CreateExportRequest::smoke(smokeID, cinderly::models::ExportFormat::json),
                                             cinderly::api::IdempotencyKey::makeRandom()))
                       .id;
        doubles.state.saveNow();
    }
    {
        Doubles later(stateFolder());
        ASSERT_EQ(later.restored, StateFiles::Restored::restored);
        const std::vector<devservices::ExportsArea::StoredExport> &exports = later.cinderly.area<devservices::ExportsArea>().exports();
        ASSERT_EQ(exports.size(), 1u);
        EXPECT_EQ(exports.front().job.id, exportID);
    }
    // Goes through rewriteKept so that the list agrees with the altered file. The state then
    // passes the comparison with its list, and it is the decoding of the export that has to refuse
    // it.
    rewriteKept(stateFolder(), u"cinderly-export-"_s + exportID + u".json"_s, [&](QByteArray bytes) {
        return bytes.replace(R"("file":"")", R"("file":")" + folder.filePath(u"served.zip"_s).toUtf8() + '"');
    });
    testing::internal::CaptureStderr();
    Doubles crafted(stateFolder());
    const std::string said = testing::internal::GetCapturedStderr();
    // Refusing one export sets the whole state aside, as any other damage does, so no part of the
    // altered state is taken over.
    EXPECT_EQ(crafted.restored, StateFiles::Restored::setAside);
    EXPECT_TRUE(crafted.cinderly.area<devservices::ExportsArea>().exports().empty());
    // The message proves the reason: without this check, a mistake in the rewriting that led to a
    // digest mismatch would pass the test as well.
    EXPECT_NE(said.find("an export of a file outside the kept state"), std::string::npos) << said;
}

} // namespace
