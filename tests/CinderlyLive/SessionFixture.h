#pragma once

#include "LiveFixtures.h"
#include "ScriptedConnector.h"
#include "Support/ClientFixtures.h"
#include "Support/ScriptedTransport.h"

#include "CinderlyLive/LiveSession.h"

#include "Platform/Tasks/TestClock.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <vector>

namespace livetest {

// A live session over a scripted connector, auth and transport, on a test clock. Its events are
// read as they come into `events`.
class SessionTest : public ::testing::Test
{
protected:
    SessionTest();
    ~SessionTest() override;

    void start(cinderly::live::LiveOptions options = {}, double random = 0, QString smokerID = QStringLiteral("smoker-1"));
    // Lets every task run up to its next wait.
    void settle();
    void advance(platform::Clock::Duration by);

    // The connection states published so far, in order.
    std::vector<cinderly::live::LiveConnectionState> states() const;
    // The events that are not connection states.
    std::vector<cinderly::live::LiveEvent> otherEvents() const;
    // The names of the session's reports, in order.
    QStringList reportNames() const { return diagnostics.names(); }
    int reportCount(const QString &name) const;
    // Hello frames for the open connection.
    static QString helloFrame(bool resumed, std::int64_t seq = 10);
    static QString stateFrame(std::int64_t seq);

    platform::TestClock clock;
    std::shared_ptr<apitest::ScriptedTransport> transport = std::make_shared<apitest::ScriptedTransport>();
    std::shared_ptr<apitest::ScriptedAuth> auth;
    apitest::RecordedEvents diagnostics;
    std::shared_ptr<ScriptedConnector> connector = std::make_shared<ScriptedConnector>();
    std::unique_ptr<cinderly::live::LiveSession> session;
    std::vector<cinderly::live::LiveEvent> events;
    bool streamEnded = false;
    // What the stream ended with, when it ended with an error.
    std::exception_ptr streamError;

private:
    std::unique_ptr<testsupport::TaskOwner> m_owner = std::make_unique<testsupport::TaskOwner>();
};

} // namespace livetest
