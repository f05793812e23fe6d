#include "TesselDiagnostics/DiagnosticArchive.h"
#include "TesselDiagnostics/DiagnosticArchiveError.h"

#include "TesselCore/DiagnosticLogStore.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/UserDefaults.h"

#include "DiagnosticFolders.h"
#include "LogLines.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qcryptographichash.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace std::chrono;
using namespace Qt::StringLiterals;

namespace {

using tessel::DiagnosticArchive;
using tessel::DiagnosticArchiveError;
using tessel::SupportAttachment;

const system_clock::time_point now = loglines::at(year(2026) / 3 / 14, hours(12));

template<class T>
T awaited(platform::Task<T> operation)
{
    const auto handle = platform::launchDetached(std::move(operation));
    EXPECT_TRUE(QTest::qWaitFor([&] { return handle.isFinished(); }, 10000));
    return handle.result();
}

// The entries of one of our archives, read back through its central directory.
QList<tessel::ZipEntry> readEntries(const QByteArray &zip)
{
    const auto u16 = [&](qsizetype at) { return qsizetype(quint8(zip[at]) | quint8(zip[at + 1]) << 8); };
    const auto u32 = [&](qsizetype at) { return qsizetype(u16(at) | u16(at + 2) << 16); };
    const qsizetype end = zip.size() - 22;
    QList<tessel::ZipEntry> entries;
    qsizetype central = u32(end + 16);
    for (qsizetype i = 0; i < u16(end + 10); ++i) {
        const qsizetype nameLength = u16(central + 28);
        const qsizetype local = u32(central + 42);
        entries.append({QString::fromUtf8(zip.mid(central + 46, nameLength)),
                        zip.mid(local + 30 + u16(local + 26), u32(central + 24))});
        central += 46 + nameLength;
    }
    return entries;
}

class DiagnosticArchiveTest : public testsupport::TemporaryFolderTest
{
protected:
    // An archive of the attachments alone, without logs.
    tessel::DiagnosticFile assemble(QList<SupportAttachment> attachments,
                                    qint64 byteLimit = DiagnosticArchive::maximumBytes) const
    {
        DiagnosticArchive::Assembly assembly{u"h"_s, {}, u"last hour"_s, tessel::LogTimeRange{std::nullopt, now},
                                             std::move(attachments), {}, std::nullopt, byteLimit};
        return DiagnosticArchive::assemble(assembly, *store);
    }
    bool failsTooLarge(QList<SupportAttachment> attachments, qint64 byteLimit = DiagnosticArchive::maximumBytes) const
    {
        try {
            assemble(std::move(attachments), byteLimit);
        } catch (const DiagnosticArchiveError &error) {
            return error.which() == DiagnosticArchiveError::Case::tooLarge;
        }
        return false;
    }

    const loglines::DiagnosticFolders folders{folder};
    std::shared_ptr<tessel::DiagnosticLogStore> store = std::make_shared<tessel::DiagnosticLogStore>(
        folders.logFolder(), std::make_shared<platform::UserDefaults>(), [] { return now; }, 3600);
};

TEST_F(DiagnosticArchiveTest, BuildsReportAttachmentsAndRedactedLogs)
{
    const QByteArray yesterday = loglines::line(now - hours(20), "yesterday");
    const QByteArray today = loglines::line(now - minutes(30), "sign-in token=abc123 done")
                             + loglines::line(now - minutes(1), "bytes \xff\xfe here");
    folders.writeLog(u"2026-03-13"_s, yesterday);
    folders.writeLog(u"2026-03-14"_s, today);
    const QList<SupportAttachment> attachments{{u"exports/state.json"_s, u"{\"password\": \"hunter2\"}"_s},
                                               {u"report.txt"_s, u"shadow"_s},
                                               {u"other/state.json"_s, u"second"_s},
                                               {u"."_s, u"dot"_s},
                                               {u""_s, u"empty"_s},
                                               {QString(256, u'n'), u"long"_s},
                                               {u"notes/"_s, u"trailing slash"_s}};

    const tessel::DiagnosticFile file = awaited(DiagnosticArchive::build(
        u"Cinderly support report"_s, tessel::LogTimeframe::last24Hours, attachments, store, now));

    const QFileInfo info(file.url);
    EXPECT_EQ(info.fileName(), u"Tessel-Support.zip"_s);
    EXPECT_TRUE(info.absolutePath().startsWith(folders.temporary() + u"/Tessel-Support-"_s));
    EXPECT_EQ(info.absoluteDir().dirName().size(), u"Tessel-Support-"_s.size() + 36);
    struct stat folderInfo {};
    ASSERT_EQ(::stat(QFile::encodeName(info.absolutePath()).constData(), &folderInfo), 0);
    EXPECT_EQ(folderInfo.st_mode & 0777, 0700u);

    QFile zip(file.url);
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    const QByteArray bytes = zip.readAll();
    EXPECT_EQ(file.byteCount, bytes.size());
    EXPECT_EQ(file.sha256, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));

    const auto entries = readEntries(bytes);
    QStringList names;
    for (const auto &entry : entries)
        names.append(entry.name);
    EXPECT_EQ(names, (QStringList{u"report.txt"_s, u"state.json"_s, u"notes"_s, u"logs/tessel-2026-03-13.log"_s,
                                  u"logs/tessel-2026-03-14.log"_s}));
    EXPECT_EQ(entries[0].data, "Cinderly support report\n"
                               "Logs: last 24 hours, from 2026-03-13 12:00:00.000000+0000 through "
                               "2026-03-14 12:00:00.000000+0000\n"
                               "Log entries: 3, " + QByteArray::number(yesterday.size() + today.size())
                                   + " bytes\nDiagnostic logging: off\nSaved log retention: 30 days");
    EXPECT_EQ(entries[1].data, "{\"password\": \"<redacted>\"}");
    EXPECT_TRUE(entries[4].data.contains("token=<redacted> done"));
    EXPECT_TRUE(entries[4].data.contains("bytes \xef\xbf\xbd\xef\xbf\xbd here"));

    // The scratch copies are gone; only the archive's folder stays, until it is discarded.
    EXPECT_EQ(folders.temporaryEntries(), QStringList{info.absoluteDir().dirName()});
    DiagnosticArchive::discard(file.url);
    EXPECT_TRUE(folders.temporaryEntries().isEmpty());
}

TEST_F(DiagnosticArchiveTest, SameInputGivesTheSameBytesInAnotherFolder)
{
    folders.writeLog(u"2026-03-14"_s, loglines::line(now - minutes(3), "one") + loglines::line(now - minutes(2), "two"));
    const auto first = awaited(DiagnosticArchive::build(u"h"_s, tessel::LogTimeframe::lastHour, {}, store, now));
    const auto second = awaited(DiagnosticArchive::build(u"h"_s, tessel::LogTimeframe::lastHour, {}, store, now));
    EXPECT_NE(first.url, second.url);
    EXPECT_EQ(first.sha256, second.sha256);
    EXPECT_EQ(first.byteCount, second.byteCount);
    DiagnosticArchive::discard(first.url);
    DiagnosticArchive::discard(second.url);
}

TEST_F(DiagnosticArchiveTest, SummaryMatchesTheBuildWithoutLeavingFiles)
{
    folders.writeLog(u"2026-03-14"_s, loglines::line(now - minutes(3), "one") + loglines::line(now - hours(3), "older"));
    const auto summary = awaited(DiagnosticArchive::logSummary(tessel::LogTimeframe::lastHour, store, now));
    EXPECT_EQ(summary.entryCount, 1);
    EXPECT_EQ(summary.byteCount, loglines::line(now, "one").size());
    EXPECT_TRUE(folders.temporaryEntries().isEmpty());

    const auto empty = awaited(DiagnosticArchive::logSummary(tessel::LogTimeframe::last15Minutes, store, now - hours(5)));
    EXPECT_EQ(empty, (tessel::SupportLogSummary{0, 0, false}));
}

TEST_F(DiagnosticArchiveTest, ExplicitRangeNeedsEntriesAndWritesToItsDestination)
{
    folders.writeLog(u"2026-03-14"_s, loglines::line(now - minutes(3), "one"));
    const QString destination = folder.filePath(u"out.zip"_s);
    const tessel::LogTimeRange nothing{now - hours(10), now - hours(9)};
    try {
        awaited(DiagnosticArchive::build(u"h"_s, nothing, destination, {}, store));
        ADD_FAILURE() << "an empty range built an archive";
    } catch (const DiagnosticArchiveError &error) {
        EXPECT_EQ(error.which(), DiagnosticArchiveError::Case::noLogEntries);
        EXPECT_EQ(error.localizedDescription(), u"There are no log entries in that span."_s);
    }
    const auto file = awaited(DiagnosticArchive::build(u"h"_s, tessel::LogTimeRange{now - hours(1), now}, destination, {}, store));
    EXPECT_EQ(file.url, destination);
    EXPECT_TRUE(readEntries(folder.read(u"out.zip"_s))[0].data.startsWith("h\nLogs: selected interval, from "));
    // Not a folder we made for an archive: discard leaves it.
    DiagnosticArchive::discard(destination);
    EXPECT_TRUE(QFileInfo::exists(destination));
}

TEST_F(DiagnosticArchiveTest, DiscardRemovesOnlyFoldersItMade)
{
    const QString support = folder.write(u"Support/Tessel-Support.zip"_s, "x");
    const QString lookalike = folder.write(u"Tessel-Support-old/Tessel-Support.zip"_s, "x");
    folder.write(u"Tessel-Support-old/precious.txt"_s, "keep me");
    DiagnosticArchive::discard(support);
    DiagnosticArchive::discard(lookalike);
    EXPECT_TRUE(QFileInfo::exists(support));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(u"Tessel-Support-old/precious.txt"_s)));

    const auto file = awaited(DiagnosticArchive::build(u"h"_s, tessel::LogTimeframe::lastHour, {}, store, now));
    DiagnosticArchive::discard(QFileInfo(file.url).absolutePath() + u"/other.zip"_s);
    EXPECT_TRUE(QFileInfo::exists(file.url));
    DiagnosticArchive::discard(file.url);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(file.url).absolutePath()));
}

TEST_F(DiagnosticArchiveTest, SizeLimitsFailBeforeAnyFolderIsMade)
{
    EXPECT_TRUE(failsTooLarge({{u"big.txt"_s, QString(DiagnosticArchive::maximumBytes, u'x')}}));
    EXPECT_TRUE(folders.temporaryEntries().isEmpty());
}

TEST_F(DiagnosticArchiveTest, EstimateAndEntryCountFailBeforeAnyFolderIsMade)
{
    // Within the raw limit, but past it with the ZIP's own bytes (against a lower limit: the
    // arithmetic is the same, without 50 MiB of text).
    const qint64 limit = 65'536;
    EXPECT_TRUE(failsTooLarge({{u"big.txt"_s, QString(limit - 300, u'x')}}, limit));
    DiagnosticArchive::discard(assemble({{u"small.txt"_s, QString(limit - 600, u'x')}}, limit).url);

    QList<SupportAttachment> many;
    for (int i = 0; i < 65535; ++i)
        many.append({QString::number(i), {}});
    EXPECT_TRUE(failsTooLarge(many));
    EXPECT_TRUE(folders.temporaryEntries().isEmpty());

    many.removeLast();
    const auto file = assemble(many);
    QFile zip(file.url);
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    EXPECT_EQ(readEntries(zip.readAll()).size(), 65535);
    DiagnosticArchive::discard(file.url);
}

} // namespace
