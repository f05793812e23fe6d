#pragma once

#include "TesselTransport/TesselClient.h"

#include "TesselCore/AccountRecords.h"
#include "TesselCore/LogLevel.h"

#include "Platform/Tasks/TaskHandle.h"

#include "TestSupport/RunTask.h"

#include <QtCore/qeventloop.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qtimer.h>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

namespace devservices {
class TesselDevService;
}
namespace platform {
class Clock;
}

namespace transporttest {

using testsupport::failureOf;
using testsupport::runTask;

// Passes when the failure is exactly this TesselError.
::testing::AssertionResult isTesselError(const std::exception_ptr &failure, const tessel::TesselError &expected);

// The identity and configuration of the client under test; the base address is the given one.
tessel::ClientIdentity testIdentity();
tessel::TesselConfiguration testConfiguration(const QUrl &baseURL);

// A transport that records each request and answers from a script; it has no network.
class ScriptedTransport final : public tessel::TesselTransport
{
public:
    using Outcome = std::variant<tessel::TransportResponse, std::exception_ptr>;

    struct Sent
    {
        tessel::TesselRequest request;
        std::optional<QString> uploading;
    };

    // Answers in order; the last outcome repeats. Without any, 200 with "{}".
    void script(std::vector<Outcome> outcomes) { m_outcomes = std::deque<Outcome>(outcomes.begin(), outcomes.end()); }
    void answer(qint64 status, QByteArray body, tessel::TransportResponse::Headers headers = {});
    void fail(std::exception_ptr error) { script({error}); }

    platform::Task<tessel::TransportResponse> send(tessel::TesselRequest request, std::optional<QString> uploading) override;

    const std::vector<Sent> &sent() const { return m_sent; }

private:
    std::deque<Outcome> m_outcomes;
    std::vector<Sent> m_sent;
};

// The device that the account and diagnostics tests check in and report from.
inline const tessel::DeviceDescription thisMac{QStringLiteral("device-1"), QStringLiteral("Macmini9,1"),
                                               QStringLiteral("Debian GNU/Linux 12 (bookworm)"), QStringLiteral("en_US")};

// A client over the scripted transport at https://tessel.test.
tessel::TesselClient scriptedClient(std::shared_ptr<ScriptedTransport> transport, bool online = true);
// A client of the development service over the real transport; its limits run on the clock given.
tessel::TesselClient devClient(const devservices::TesselDevService &service, platform::Clock *clock = nullptr);

// The log lines of the transport category while it lives, as "<level> <message>".
class LogRecorder
{
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder &) = delete;
    LogRecorder &operator=(const LogRecorder &) = delete;

    QStringList lines() const;

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

} // namespace transporttest
