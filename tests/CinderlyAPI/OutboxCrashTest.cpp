#include "CinderlyAPI/Outbox/FileJournalOutboxStore.h"
#include "CinderlyAPI/Outbox/FileMarkOutboxStore.h"

#include "Support/RowName.h"

#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using cinderly::api::PendingEntry;
using cinderly::api::PendingMark;

namespace {

// Version v of a queue holds 150 + v % 40 items of about a kilobyte, each stamped with v, so that a
// file read back tells which version it is and whether it is whole.
int crashQueueLength(int version)
{
    return 150 + version % 40;
}

// Queue lengths repeat after this many versions.
constexpr int crashVersionCycle = 40;

// Version v of the queue, made ahead so that the writer spends its time writing.
std::vector<PendingMark> markVersion(int version)
{
    std::vector<PendingMark> marks;
    for (int index = 0; index < crashQueueLength(version); ++index) {
        marks.push_back(PendingMark{cinderly::api::IdempotencyKey::makeRandom(), u"cook-1"_s,
                                    cinderly::models::CreateMarkRequest::madeOnDevice(
                                        cinderly::models::MarkKind(u"note"_s), QString(1000, u'x'), std::nullopt,
                                        cinderly::models::Timestamp{index}),
                                    cinderly::models::Timestamp{version}});
    }
    return marks;
}

std::function<void(int)> markWriter(const QString &folder)
{
    auto versions = std::make_shared<std::vector<std::vector<PendingMark>>>();
    for (int version = 0; version < crashVersionCycle; ++version)
        versions->push_back(markVersion(version));
    return [folder, versions](int version) {
        std::vector<PendingMark> marks = (*versions)[std::size_t(version % crashVersionCycle)];
        for (PendingMark &mark : marks)
            mark.queuedAt = cinderly::models::Timestamp{version};
        cinderly::api::FileMarkOutboxStore(folder + u"/MarkOutbox/queue.json"_s).save(marks);
    };
}

std::vector<qint64> loadMarkVersions(const QString &folder)
{
    std::vector<qint64> versions;
    for (const PendingMark &mark : cinderly::api::FileMarkOutboxStore(folder + u"/MarkOutbox/queue.json"_s).load())
        versions.push_back(mark.queuedAt.milliseconds);
    return versions;
}

std::vector<PendingEntry> journalVersion(int version)
{
    std::vector<PendingEntry> entries;
    for (int index = 0; index < crashQueueLength(version); ++index) {
        entries.push_back(PendingEntry{cinderly::api::IdempotencyKey::makeRandom(), u"smoke-1"_s,
                                       cinderly::models::CreateSmokeEntryRequest(QString(1000, u'x'), std::nullopt,
                                                                                 cinderly::models::Timestamp{index},
                                                                                 cinderly::models::Timestamp{index}),
                                       {}, std::nullopt, cinderly::models::Timestamp{version}, std::nullopt});
    }
    return entries;
}

std::function<void(int)> journalWriter(const QString &folder)
{
    auto versions = std::make_shared<std::vector<std::vector<PendingEntry>>>();
    for (int version = 0; version < crashVersionCycle; ++version)
        versions->push_back(journalVersion(version));
    return [folder, versions](int version) {
        std::vector<PendingEntry> entries = (*versions)[std::size_t(version % crashVersionCycle)];
        for (PendingEntry &entry : entries)
            entry.queuedAt = cinderly::models::Timestamp{version};
        cinderly::api::FileJournalOutboxStore(folder + u"/JournalOutbox"_s).save(entries);
    };
}

std::vector<qint64> loadJournalVersions(const QString &folder)
{
    std::vector<qint64> versions;
    for (const PendingEntry &entry : cinderly::api::FileJournalOutboxStore(folder + u"/JournalOutbox"_s).load())
        versions.push_back(entry.queuedAt.milliseconds);
    return versions;
}

struct CrashRow
{
    const char *name;
    // Makes the versions, then gives what writes one.
    std::function<std::function<void(int version)>(const QString &folder)> writer;
    // The version stamp of every item read back.
    std::function<std::vector<qint64>(const QString &folder)> load;
};

class OutboxCrashTest : public ::testing::TestWithParam<CrashRow>
{
};

// In the child: says on `report` that it starts, then writes versions first, first + 1, ... and
// reports each one that is complete.
[[noreturn]] void writeVersionsForever(const std::function<void(int)> &save, int first, int report)
{
    const int starting = first - 1;
    if (::write(report, &starting, sizeof starting) != sizeof starting)
        ::_exit(4);
    for (int version = first;; ++version) {
        try {
            save(version);
        } catch (...) {
            ::_exit(3);
        }
        if (::write(report, &version, sizeof version) != sizeof version)
            ::_exit(4);
    }
}

TEST_P(OutboxCrashTest, aWriterKilledAtAnyMomentLeavesTheLastOrTheNextQueueWhole)
{
    testsupport::TemporaryFolder folder;
    // Made once here: each child has them from the start and spends its life writing.
    const std::function<void(int)> save = GetParam().writer(folder.path());
    // A whole queue is there before the first writer starts, so that a kill during its very first
    // write counts too. Versions go on rising from round to round.
    save(0);
    int lastComplete = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        int pipe[2];
        ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            writeVersionsForever(save, lastComplete + 1, pipe[1]);
        }
        ::close(pipe[1]);
        // Once it runs, kill it wherever it is in a write.
        int reported = 0;
        ASSERT_EQ(::read(pipe[0], &reported, sizeof reported), ssize_t(sizeof reported));
        ::usleep(useconds_t(1'000 + round * 1'700));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own: " << WEXITSTATUS(status);
        while (::read(pipe[0], &reported, sizeof reported) == sizeof reported)
            lastComplete = reported;
        ::close(pipe[0]);

        std::vector<qint64> versions;
        ASSERT_NO_THROW(versions = GetParam().load(folder.path()));
        ASSERT_FALSE(versions.empty());
        const qint64 version = versions.front();
        EXPECT_TRUE(version == lastComplete || version == lastComplete + 1)
            << "found version " << version << " after " << lastComplete << " completed";
        EXPECT_EQ(qsizetype(versions.size()), qsizetype(crashQueueLength(int(version))));
        EXPECT_TRUE(std::all_of(versions.begin(), versions.end(), [&](qint64 each) { return each == version; }));
        // Killed after its rename but before it could say so, the writer still completed it.
        lastComplete = int(version);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, OutboxCrashTest,
                         ::testing::Values(CrashRow{"markQueue", markWriter, loadMarkVersions},
                                           CrashRow{"journalQueue", journalWriter, loadJournalVersions}),
                         [](const auto &info) { return apitest::rowName(info.param.name); });

} // namespace
