#include "OperationsFixture.h"

#include "CinderlyModels/Foundation/Exports.h"

#include "DevServices/Cinderly/SimulatorsArea.h"

#include "TestSupport/RunTask.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qprocess.h>
#include <QtCore/qstandardpaths.h>

#include <gtest/gtest.h>

#include <map>

#include <zlib.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using cinderly::models::CreateExportRequest;
using cinderly::models::Export;
using cinderly::models::ExportFormat;
using testsupport::runTask;

namespace {

quint32 little(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int index = width - 1; index >= 0; --index)
        value = value << 8 | quint8(bytes.at(at + index));
    return value;
}

// The entries of a ZIP file by name, read from its central directory; each one's CRC-32 checked
// against its bytes with zlib.
std::map<QString, QByteArray> readZip(const QByteArray &zip)
{
    std::map<QString, QByteArray> entries;
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    EXPECT_GE(end, 0);
    if (end < 0)
        return entries;
    const quint32 count = little(zip, end + 10, 2);
    qsizetype at = little(zip, end + 16, 4);
    for (quint32 index = 0; index < count; ++index) {
        EXPECT_EQ(little(zip, at, 4), 0x02014b50u);
        const quint32 crc = little(zip, at + 16, 4);
        const quint32 size = little(zip, at + 20, 4);
        const quint32 nameLength = little(zip, at + 28, 2);
        const qsizetype local = little(zip, at + 42, 4);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        const qsizetype data = local + 30 + little(zip, local + 26, 2) + little(zip, local + 28, 2);
        const QByteArray bytes = zip.mid(data, size);
        EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())), crc) << name.toStdString();
        entries.emplace(name, bytes);
        at += 46 + nameLength + little(zip, at + 30, 2) + little(zip, at + 32, 2);
    }
    return entries;
}

QByteArray exportedJPEG(const QByteArray &filler)
{
    return QByteArray("\xFF\xD8\xFF\xC0\x00\x11\x08\x01\x00\x01\x00", 11) + QByteArray(10, '\0') + filler + "\xFF\xD9";
}

// A smoke recording on a simulated smoker, with two readings and a note with a photo.
class SmokeExportArchiveTest : public apitest::OperationsTest
{
protected:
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

    // The downloaded archive of a finished export of the smoke.
    QByteArray exportedZip()
    {
        const Export created = runTask(client().createExport(CreateExportRequest::smoke(smokeID, ExportFormat::json), {}));
        serviceClock.advance(1s);
        const Export ready = runTask(client().getExport(created.id));
        EXPECT_EQ(ready.state, Export::State::ready);
        EXPECT_TRUE(ready.expiresAt.has_value());
        if (ready.expiresAt) {
            EXPECT_NEAR(double(ready.expiresAt->milliseconds - cinderly::models::Timestamp::now().milliseconds),
                        double(std::chrono::milliseconds(7 * 24h).count()), 60'000.0);
        }
        return runTask(client().downloadExport(created.id));
    }

    QString folderName() const { return u"smoke-"_s + smokeID + u'/'; }

    const QByteArray display = exportedJPEG("display");
    QString smokerID;
    QString smokeID;
    QString photoID;
};

TEST_F(SmokeExportArchiveTest, HoldsThePhasesNotesReadingsAndPhotosAndLastsSevenDays)
{
    const std::map<QString, QByteArray> entries = readZip(exportedZip());
    const QString cookID = service.area<devservices::SmokersArea>().find(accountID, smokerID)->smoker.activeCookId.value_or(QString());
    ASSERT_FALSE(cookID.isEmpty());
    QStringList names;
    for (const auto &[name, bytes] : entries)
        names.append(name);
    EXPECT_EQ(names, (QStringList{folderName() + u"cook-"_s + cookID + u".json"_s,
                                  folderName() + u"photos/"_s + photoID + u".jpg"_s, folderName() + u"smoke.json"_s}));

    const auto smoke = platform::json::decode<cinderly::models::SmokeDetail>(entries.at(folderName() + u"smoke.json"_s));
    EXPECT_EQ(smoke.phases.size(), 1u);
    ASSERT_EQ(smoke.entries.size(), 1u);
    EXPECT_EQ(smoke.entries.front().text, u"Bark set"_s);
    const auto cook = platform::json::decode<cinderly::models::CookExport>(entries.at(folderName() + u"cook-"_s + cookID + u".json"_s));
    EXPECT_EQ(cook.readings.size(), 2u);
    EXPECT_EQ(entries.at(folderName() + u"photos/"_s + photoID + u".jpg"_s), display);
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
    extract.start(unzip, {u"-p"_s, path, folderName() + u"smoke.json"_s});
    ASSERT_TRUE(extract.waitForFinished(limitMs));
    QProcess query;
    query.start(jq, {u"-r"_s, u"[(.phases | length), .entries[0].text, (.entries[0].photos | length)] | @tsv"_s});
    ASSERT_TRUE(query.waitForStarted(limitMs));
    query.write(extract.readAllStandardOutput());
    query.closeWriteChannel();
    ASSERT_TRUE(query.waitForFinished(limitMs));
    EXPECT_EQ(query.readAllStandardOutput().trimmed(), QByteArray("1\tBark set\t1"));
}

} // namespace
