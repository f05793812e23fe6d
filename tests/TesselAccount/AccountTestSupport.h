#pragma once

#include "TesselAccount/AccountModel.h"
#include "TesselAccount/AccountStore.h"

#include "TesselDevice/PathMonitor.h"

#include "DevServices/Tessel/TesselDevService.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"
#include "Platform/UserDefaults.h"

#include "TestSupport/RunTask.h"

#include <QtCore/qeventloop.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qtestsupport_core.h>
#include <QtCore/qtimer.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace accounttest {

using namespace std::chrono_literals;

// Spins the event loop until the condition holds (loopback servers answer meanwhile); false when
// it still does not after the limit.
bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit = 10s);

using testsupport::runTask;

// A task started now whose outcome a test reads later.
template<class T>
struct Running
{
    platform::TaskHandle<T> handle;
    bool finished() const { return handle.isFinished(); }
};

template<class T>
Running<T> start(platform::Task<T> task)
{
    return {platform::launchDetached(std::move(task))};
}

using testsupport::failureOf;
bool isTesselStatus(const std::exception_ptr &failure, int status);

// An account store in memory whose calls can fail on purpose or wait at a gate, and that counts
// its writes. Any thread may use it.
class TestAccountStore final : public tessel::AccountStore
{
public:
    explicit TestAccountStore(std::optional<tessel::StoredAccount> account = std::nullopt);

    std::optional<tessel::StoredAccount> load() const override;
    void save(const std::optional<tessel::StoredAccount> &account) override;

    std::optional<tessel::StoredAccount> kept() const;
    int saves() const;
    void failLoads(bool fail);
    void failSaves(bool fail);
    // The next `count` saves fail, the ones after succeed.
    void failNextSaves(int count);
    // Saves wait until open() while closed.
    void close();
    void open();
    // How many saves wait at the gate.
    int waiting() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<tessel::StoredAccount> m_account;
    int m_saves = 0;
    int m_waiting = 0;
    bool m_failLoads = false;
    bool m_failSaves = false;
    int m_failNextSaves = 0;
    bool m_closed = false;
};

// A path monitor the test reports through.
class ManualPathMonitor final : public tessel::PathMonitor
{
public:
    void start(Handler handler) override { m_handler = std::move(handler); }
    void cancel() override { m_handler = nullptr; }
    void report(bool usable)
    {
        if (m_handler)
            m_handler(usable);
    }

private:
    Handler m_handler;
};

// Records the account category's log lines while it lives, as "<level> <message>".
class AccountLog
{
public:
    AccountLog();
    ~AccountLog();
    AccountLog(const AccountLog &) = delete;
    AccountLog &operator=(const AccountLog &) = delete;

    QStringList lines() const;
    // The lines that contain the text.
    QStringList matching(const QString &text) const;
    // Every line logged under any category, for checks that a secret appears nowhere.
    QString everything() const;

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
    QString m_everything;
};

// An account model over the Tessel development service on loopback, an in-memory store and
// defaults, a test clock and a connectivity monitor the test drives.
class AccountHarness
{
public:
    struct Options
    {
        std::optional<tessel::StoredAccount> stored;
        // Without a monitor the model is always online.
        bool monitorsConnectivity = false;
        bool restores = true;
        QString channel = QStringLiteral("direct");
        QString version = QStringLiteral("1.0");
        tessel::AccountModel::OpenBrowser openBrowser;
        tessel::AccountModel::AuthorizeApple authorizer;
        tessel::AccountModel::AppleCredentialStateCheck credentialState;
    };

    AccountHarness();
    ~AccountHarness();

    devservices::TesselDevService &service() { return *m_service; }
    platform::TestClock clock;
    std::shared_ptr<TestAccountStore> store = std::make_shared<TestAccountStore>();
    std::shared_ptr<platform::UserDefaults> defaults = std::make_shared<platform::UserDefaults>();
    // The client's own online test, besides the model's connectivity.
    std::shared_ptr<std::atomic<bool>> clientOnline = std::make_shared<std::atomic<bool>>(true);

    tessel::AccountModel &make(Options options);
    tessel::AccountModel &make() { return make(Options{}); }
    tessel::AccountModel &model() { return *m_model; }
    ManualPathMonitor &monitor() { return *m_monitor; }
    // Reports the path and lets the model take the report.
    void reportOnline(bool online);

    tessel::ClientIdentity identity(const QString &channel = QStringLiteral("direct"),
                                    const QString &version = QStringLiteral("1.0")) const;
    tessel::TesselClient client(const tessel::ClientIdentity &identity) const;
    static tessel::DeviceDescription device();

    // An account of the service with a valid session of its own; `name` is its Apple user's name.
    tessel::StoredAccount serviceAccount(const QString &name = QStringLiteral("Ada Lovelace"));

    // Requests the service received at the endpoint (a path below the API root).
    std::size_t requests(const QByteArray &method, const QString &path) const;
    bool suppressFlag() const;

private:
    std::unique_ptr<devservices::TesselDevService> m_service;
    std::shared_ptr<ManualPathMonitor> m_monitor;
    std::unique_ptr<tessel::AccountModel> m_model;
    int m_accounts = 0;
};

} // namespace accounttest
