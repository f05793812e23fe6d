/*
 * Sends log messages through SystemLog and SystemLogSender to a LogDaemon listening on a socket in
 * the test's own folder, and compares what arrives there with what was sent. The sender queues
 * messages, so the tests call flush() before they read the daemon's messages or count losses
 * there. Messages that find no room or no daemon are counted, and the daemon is told the number
 * once it can be reached. The mask and the sender set for testing are shared by the whole process,
 * so a test that changes one puts it back.
 */
#include "Platform/SystemLog.h"

#include "SystemLogDaemon.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qfile.h>

#include <gtest/gtest.h>

#include <syslog.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using platform::SystemLog;
using platform::SystemLogSender;
using systemlogtest::bodyOf;
using systemlogtest::LogDaemon;

namespace {

class SystemLogTest : public testsupport::TemporaryFolderTest
{
protected:
    // Short enough for sun_path, in the test's private folder.
    QByteArray socketPath() const { return QFile::encodeName(folder.filePath(u"log"_s)); }

    // The default retry time of an hour does not run out during a test, so a test that wants
    // another attempt to connect passes a shorter time, such as 0ms.
    SystemLogSender::Options options(std::chrono::milliseconds retry = 1h) const
    {
        // A queue of 1 MiB is far more than the tests using these options send, so none of their
        // messages is given up for lack of room.
        return {socketPath(), 1024 * 1024, retry};
    }
};

} // namespace

TEST(SystemLog, typesMapToSyslogPriorities)
{
    EXPECT_EQ(SystemLog::priority(SystemLog::Type::debug), LOG_DEBUG);
    EXPECT_EQ(SystemLog::priority(SystemLog::Type::info), LOG_INFO);
    EXPECT_EQ(SystemLog::priority(SystemLog::Type::default_), LOG_NOTICE);
    EXPECT_EQ(SystemLog::priority(SystemLog::Type::error), LOG_ERR);
}

TEST(SystemLog, theProcessMaskDecidesWhatIsEnabled)
{
    const SystemLog log(u"s"_s, u"c"_s);
    // LOG_UPTO(LOG_INFO) lets through LOG_INFO and all that is more urgent, which leaves out only
    // LOG_DEBUG. The call returns the mask it replaces.
    const int previous = SystemLog::setMask(LOG_UPTO(LOG_INFO));
    EXPECT_TRUE(log.isEnabled(SystemLog::Type::error));
    EXPECT_TRUE(log.isEnabled(SystemLog::Type::info));
    EXPECT_FALSE(log.isEnabled(SystemLog::Type::debug));
    SystemLog::setMask(previous);
}

TEST_F(SystemLogTest, aMessageReachesTheDaemonWithItsPriorityAndCategory)
{
    LogDaemon daemon(socketPath());
    SystemLogSender sender(options());
    SystemLog::setSenderForTesting(&sender);
    const SystemLog log(u"com.halvo.Cinderly"_s, u"tessel.transport"_s);
    // Used as a format, this text would have its percent signs read as conversions, and %n would
    // even write to memory. It must arrive character for character.
    log.write(SystemLog::Type::error, "100% done, %s and %n are text");
    // The sender lives in this function, so the process must let go of it before it is destroyed.
    // This comes before the first ASSERT, which would leave the function early on failure.
    SystemLog::setSenderForTesting(nullptr);
    ASSERT_TRUE(sender.flush());

    const QList<QByteArray> messages = daemon.received();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(bodyOf(messages.first(), LOG_USER | LOG_ERR),
              "[com.halvo.Cinderly tessel.transport] 100% done, %s and %n are text");
    EXPECT_EQ(sender.droppedMessages(), 0);
}

TEST_F(SystemLogTest, aFullQueueGivesMessagesUpAndTheDaemonHearsHowMany)
{
    LogDaemon daemon(socketPath());
    // A message takes up its text plus messageOverhead, so each one here costs exactly 100 bytes:
    // three fill the queue of 300, and a fourth would need 400. The tag replaces the first letter
    // and leaves the length as it is.
    const QByteArray text(100 - SystemLogSender::messageOverhead, 'm');
    SystemLogSender sender({socketPath(), 300, 1h}); // room for three messages
    // While held, the sender takes nothing from the queue, so what is accepted does not depend on
    // how fast messages leave.
    sender.holdForTesting(true);

    QList<bool> accepted;
    for (char tag : {'1', '2', '3', '4', '5'})
        accepted.append(sender.send(LOG_USER | LOG_INFO, {}, tag + text.mid(1)));
    EXPECT_EQ(accepted, (QList<bool>{true, true, true, false, false}));
    EXPECT_EQ(sender.droppedMessages(), 2);

    sender.holdForTesting(false);
    ASSERT_TRUE(sender.flush());
    const QList<QByteArray> messages = daemon.received();
    // The three accepted messages come first, in the order they were sent, and then the notice
    // about the two that were refused.
    ASSERT_EQ(messages.size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(bodyOf(messages[i], LOG_USER | LOG_INFO).startsWith(QByteArray::number(i + 1) + "mmm")) << i;
    EXPECT_EQ(bodyOf(messages[3], LOG_USER | LOG_WARNING), "2 log messages were dropped before they reached the system log.");

    // Sent messages make room again, and a reported count is not reported twice.
    EXPECT_TRUE(sender.send(LOG_USER | LOG_INFO, {}, "again"));
    ASSERT_TRUE(sender.flush());
    // received() hands over what came since the last call: the four earlier messages are not in
    // this list.
    const QList<QByteArray> later = daemon.received();
    ASSERT_EQ(later.size(), 1);
    EXPECT_EQ(bodyOf(later.first(), LOG_USER | LOG_INFO), "again");
}

TEST_F(SystemLogTest, withoutADaemonOnlyTheFirstMessageTriesToConnectUntilTheRetryTime)
{
    SystemLogSender sender(options(1h));
    // The message is accepted because it has room in the queue. That nobody listens shows only
    // when it is to be sent, and then it counts as dropped.
    EXPECT_TRUE(sender.send(LOG_USER | LOG_INFO, {}, "tries"));
    ASSERT_TRUE(sender.flush());
    EXPECT_EQ(sender.droppedMessages(), 1);

    // A daemon that appears now is not asked before the retry time; messages are counted at once.
    LogDaemon daemon(socketPath());
    EXPECT_FALSE(sender.send(LOG_USER | LOG_INFO, {}, "counted"));
    EXPECT_EQ(sender.droppedMessages(), 2);
    ASSERT_TRUE(sender.flush());
    EXPECT_TRUE(daemon.received().isEmpty());
}

TEST_F(SystemLogTest, aDaemonFoundAtTheRetryHearsWhatWasDropped)
{
    // With no time between attempts, the second message may try to connect again although the
    // first has just failed.
    SystemLogSender sender(options(0ms));
    EXPECT_TRUE(sender.send(LOG_USER | LOG_INFO, {}, "lost"));
    ASSERT_TRUE(sender.flush());

    LogDaemon daemon(socketPath());
    EXPECT_TRUE(sender.send(LOG_USER | LOG_INFO, {}, "found"));
    ASSERT_TRUE(sender.flush());
    const QList<QByteArray> messages = daemon.received();
    // The message that found the daemon goes first and the notice follows it, here worded for a
    // single loss.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(bodyOf(messages[0], LOG_USER | LOG_INFO), "found");
    EXPECT_EQ(bodyOf(messages[1], LOG_USER | LOG_WARNING), "1 log message was dropped before it reached the system log.");
}

TEST_F(SystemLogTest, aRestartedDaemonIsReconnectedWithoutLosingTheMessage)
{
    SystemLogSender sender(options());
    auto daemon = std::make_unique<LogDaemon>(socketPath());
    EXPECT_TRUE(sender.send(LOG_USER | LOG_INFO, {}, "first"));
    ASSERT_TRUE(sender.flush());
    EXPECT_EQ(daemon->received().size(), 1);

    // Assigning alone would build the new daemon before the old one was destroyed, and both would
    // want the same path.
    daemon.reset();
    daemon = std::make_unique<LogDaemon>(socketPath());
    EXPECT_TRUE(sender.send(LOG_USER | LOG_INFO, {}, "second"));
    ASSERT_TRUE(sender.flush());
    const QList<QByteArray> messages = daemon->received();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(bodyOf(messages.first(), LOG_USER | LOG_INFO), "second");
    // The retry time is an hour here, so a lost connection is renewed at once and does not wait as
    // a failed attempt does.
    EXPECT_EQ(sender.droppedMessages(), 0);
}
