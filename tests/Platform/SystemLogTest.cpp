#include "Platform/SystemLog.h"

#include <gtest/gtest.h>

#include <syslog.h>

using namespace Qt::StringLiterals;
using platform::SystemLog;

TEST(SystemLog, typesMapToSyslogPriorities)
{
    EXPECT_EQ(SystemLog::priority(SystemLog::Type::debug), LOG_DEBUG);
    EXPECT_EQ(SystemLog::priority(SystemLog::Type::info), LOG_INFO);
    EXPECT_EQ(SystemLog::priority(SystemLog::Type::default_), LOG_NOTICE);
    EXPECT_EQ(SystemLog::priority(SystemLog::Type::error), LOG_ERR);
}

TEST(SystemLog, messagesCarryTheSubsystemAndCategory)
{
    const SystemLog log(u"com.halvo.Cinderly"_s, u"tessel.transport"_s);
    EXPECT_EQ(log.formatted("100% done"), QByteArray("[com.halvo.Cinderly tessel.transport] 100% done"));
    log.write(SystemLog::Type::info, "a line with %s and %n that must not be read as a format");
}

TEST(SystemLog, theProcessMaskDecidesWhatIsEnabled)
{
    const SystemLog log(u"s"_s, u"c"_s);
    const int previous = SystemLog::setMask(LOG_UPTO(LOG_INFO));
    EXPECT_TRUE(log.isEnabled(SystemLog::Type::error));
    EXPECT_TRUE(log.isEnabled(SystemLog::Type::info));
    EXPECT_FALSE(log.isEnabled(SystemLog::Type::debug));
    SystemLog::setMask(previous);
}
