#pragma once

#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qprocess.h>
#include <QtCore/qstring.h>

#include <gtest/gtest.h>

namespace devicetest {

// A D-Bus daemon of the test's own, that starts no service by itself unless given service files:
// what is on it, the test put there. Never the user's session bus, so no test touches the user's
// keyring.
class PrivateSessionBus
{
public:
    // A bus that starts what the service files in `serviceFolder` name, in `environment`.
    struct Activation
    {
        QString serviceFolder;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    };

    PrivateSessionBus();
    explicit PrivateSessionBus(const Activation &activation);
    ~PrivateSessionBus();

    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    // Empty when the daemon did not start; problem() then says why.
    const QString &address() const { return m_address; }
    const QString &problem() const { return m_problem; }

private:
    testsupport::TemporaryFolder m_folder;
    QProcess m_daemon;
    QString m_address;
    QString m_problem;
};

// Asks the daemon to end, and ends it if it does not.
void stopDaemon(QProcess &daemon);

// True where the Secret Service tests must run (CI sets CINDERLY_REQUIRE_SECRET_SERVICE): what they
// need missing is then a failure, elsewhere a skip.
bool secretServiceRequired();

} // namespace devicetest

// In a fixture's SetUp(): stops the test, failing it in CI and skipping it elsewhere, when
// `problem` is not empty.
#define DEVICETEST_NEED(problem)                                                         \
    do {                                                                                 \
        if (const QString devicetestProblem = (problem); !devicetestProblem.isEmpty()) { \
            if (devicetest::secretServiceRequired())                                     \
                FAIL() << qPrintable(devicetestProblem);                                 \
            else                                                                         \
                GTEST_SKIP() << qPrintable(devicetestProblem);                           \
        }                                                                                \
    } while (false)
