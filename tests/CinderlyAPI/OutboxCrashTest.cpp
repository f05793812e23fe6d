#include "CinderlyAPI/Outbox/FileMarkOutboxStore.h"

#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using cinderly::api::PendingMark;

namespace {

// Version v of a queue: 150 + v % 40 marks of about a kilobyte, each naming v, so that a file
// tells which version it is and whether it is whole.
std::vector<PendingMark> queueVersion(int version)
{
    std::vector<PendingMark> marks;
    const QString text(1000, u'x');
    for (int index = 0; index < 150 + version % 40; ++index) {
        marks.push_back(PendingMark{cinderly::api::IdempotencyKey::makeRandom(), u"v"_s + QString::number(version),
                                    cinderly::models::CreateMarkRequest::madeOnDevice(
                                        cinderly::models::MarkKind(u"note"_s), text, std::nullopt,
                                        cinderly::models::Timestamp{index}),
                                    cinderly::models::Timestamp{version}});
    }
    return marks;
}

// In the child: writes versions 1, 2, 3, ... and reports each one that is complete on `report`.
[[noreturn]] void writeVersionsForever(const QString &path, int report)
{
    cinderly::api::FileMarkOutboxStore store(path);
    for (int version = 1;; ++version) {
        try {
            store.save(queueVersion(version));
        } catch (...) {
            ::_exit(3);
        }
        if (::write(report, &version, sizeof version) != sizeof version)
            ::_exit(4);
    }
}

TEST(OutboxCrashTest, aWriterKilledAtAnyMomentLeavesTheLastOrTheNextQueueWhole)
{
    testsupport::TemporaryFolder folder;
    const QString path = folder.filePath(u"MarkOutbox/queue.json"_s);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        int pipe[2];
        ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            writeVersionsForever(path, pipe[1]);
        }
        ::close(pipe[1]);
        // Let it get going, then kill it wherever it is in a write.
        ::usleep(useconds_t(20'000 + round * 7'000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own: " << WEXITSTATUS(status);
        int lastComplete = 0;
        int reported = 0;
        while (::read(pipe[0], &reported, sizeof reported) == sizeof reported)
            lastComplete = reported;
        ::close(pipe[0]);

        std::vector<PendingMark> loaded;
        ASSERT_NO_THROW(loaded = cinderly::api::FileMarkOutboxStore(path).load());
        if (lastComplete == 0 && loaded.empty())
            continue;
        ASSERT_FALSE(loaded.empty());
        const int version = int(loaded.front().queuedAt.milliseconds);
        EXPECT_TRUE(version == lastComplete || version == lastComplete + 1)
            << "found version " << version << " after " << lastComplete << " completed";
        EXPECT_EQ(qsizetype(loaded.size()), qsizetype(150 + version % 40));
        for (const PendingMark &mark : loaded)
            EXPECT_EQ(mark.queuedAt.milliseconds, version);
    }
}

} // namespace
