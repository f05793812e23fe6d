/*
 * Runs account tests against a local service while the test steers the store, the log, the clock
 * and the connection. The harness holds one model at a time, but its store, defaults and clock
 * outlive each model, so a test can inspect or prepare what the next one finds. Waiting drains the
 * platform's tasks as well as Qt's events, since an answer arrives through the one and continues
 * through the other. The store and the log recorder guard their state with a mutex.
 */
#include "AccountTestSupport.h"

#include "TesselTransport/URLSessionTransport.h"

#include "TesselDevice/NetworkConnectivity.h"

#include "TesselCore/LogLevel.h"
#include "TesselCore/TesselError.h"
#include "TesselCore/TesselLogger.h"
#include "TesselCore/TesselToken.h"

#include "Platform/Tasks/TaskHandle.h"

#include <QtCore/qcoreapplication.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace accounttest {

bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit)
{
    // Drained first, so a condition that only needs an already queued continuation holds without a
    // wait.
    platform::runPendingTasks();
    if (condition())
        return true;
    // Each poll drains the tasks again, because an event just handled may have queued the
    // continuation the condition depends on.
    return QTest::qWaitFor([&] {
        platform::runPendingTasks();
        return condition();
    }, int(limit.count()));
}

bool isTesselStatus(const std::exception_ptr &failure, int status)
{
    // An exception_ptr shows its content only when rethrown. A null one throws nothing and ends in
    // false, as does an exception of another type.
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const tessel::TesselError &error) {
        return error.kind() == tessel::TesselError::Kind::status && error.httpStatus() == status;
    } catch (...) {
    }
    return false;
}

// TestAccountStore

TestAccountStore::TestAccountStore(std::optional<tessel::StoredAccount> account) : m_account(std::move(account)) {}

std::optional<tessel::StoredAccount> TestAccountStore::load() const
{
    std::lock_guard lock(m_mutex);
    if (m_failLoads)
        throw std::runtime_error("the test store refuses to load");
    return m_account;
}

// A save passes the gate first and meets the failure switches after it, so a test can hold a save,
// decide that it fails and then release it. A refused save leaves the account and the write count
// as they were.
void TestAccountStore::save(const std::optional<tessel::StoredAccount> &account)
{
    std::unique_lock lock(m_mutex);
    ++m_waiting;
    m_changed.notify_all();
    // The wait gives up the mutex while the gate is closed, which is when waiting() can see the
    // raised count. With the gate open the count rises and falls under one lock, unseen.
    m_changed.wait(lock, [this] { return !m_closed; });
    --m_waiting;
    if (m_failSaves || m_failNextSaves > 0) {
        // After failNextSaves(2) the counter goes 2, 1, 0 over two refusals and the third save
        // succeeds. The lower bound keeps it at 0 when failSaves alone is refusing.
        m_failNextSaves = std::max(0, m_failNextSaves - 1);
        throw std::runtime_error("the test store refuses to save");
    }
    m_account = account;
    ++m_saves;
}

std::optional<tessel::StoredAccount> TestAccountStore::kept() const
{
    std::lock_guard lock(m_mutex);
    return m_account;
}

int TestAccountStore::saves() const
{
    std::lock_guard lock(m_mutex);
    return m_saves;
}

void TestAccountStore::failLoads(bool fail)
{
    std::lock_guard lock(m_mutex);
    m_failLoads = fail;
}

void TestAccountStore::failSaves(bool fail)
{
    std::lock_guard lock(m_mutex);
    m_failSaves = fail;
}

void TestAccountStore::failNextSaves(int count)
{
    std::lock_guard lock(m_mutex);
    m_failNextSaves = count;
}

// Holds saves that reach the gate from now on. Loads and the reading methods take only the mutex
// and do not look at the gate.
void TestAccountStore::close()
{
    std::lock_guard lock(m_mutex);
    m_closed = true;
}

void TestAccountStore::open()
{
    std::lock_guard lock(m_mutex);
    m_closed = false;
    m_changed.notify_all();
}

int TestAccountStore::waiting() const
{
    std::lock_guard lock(m_mutex);
    return m_waiting;
}

// AccountLog

AccountLog::AccountLog()
{
    tessel::TesselLogger::setSink([this](tessel::LogLevel level, const QString &category, const QString &line) {
        std::lock_guard lock(m_mutex);
        // Appended before the category filter, which is what lets everything() cover the other
        // categories.
        m_everything += line + u'\n';
        if (category != u"tessel.account"_s)
            return;
        // The text up to and including the first arrow is cut; the arrow with its two spaces is
        // three characters long. At level info, "x → done" is kept as "info done", and a line
        // without an arrow is kept whole.
        const qsizetype arrow = line.indexOf(u" \u2192 "_s);
        m_lines.append(tessel::rawValue(level) + u' ' + (arrow < 0 ? line : line.mid(arrow + 3)));
    });
}

AccountLog::~AccountLog()
{
    // The sink points at this object, so it has to go before the members it writes to are
    // destroyed.
    tessel::TesselLogger::setSink({});
}

QStringList AccountLog::lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

QStringList AccountLog::matching(const QString &text) const
{
    // Filters the copy that lines() returns. Locking here as well would deadlock, as the mutex is
    // not recursive.
    return lines().filter(text);
}

QString AccountLog::everything() const
{
    std::lock_guard lock(m_mutex);
    return m_everything;
}

// AccountHarness

AccountHarness::AccountHarness()
    : m_service(std::make_unique<devservices::TesselDevService>()), m_monitor(std::make_shared<ManualPathMonitor>())
{
    if (!m_service->isListening())
        throw std::runtime_error("the Tessel development service found no port");
}

AccountHarness::~AccountHarness() = default;

tessel::ClientIdentity AccountHarness::identity(const QString &channel, const QString &version) const
{
    return {u"com.halvo.Cinderly"_s, version, u"7"_s, tessel::DistributionChannel{channel}, tessel::ClientPlatform::macos};
}

tessel::TesselClient AccountHarness::client(const tessel::ClientIdentity &identity) const
{
    const tessel::TesselConfiguration configuration{m_service->options().projectID, m_service->baseURL(),
                                                    u"com.halvo.cinderly.auth"_s};
    // The flag is captured as a shared pointer, so a test can flip it after the client has been
    // built.
    return tessel::TesselClient(configuration, identity, std::make_shared<tessel::URLSessionTransport>(),
                                [online = clientOnline] { return online->load(); });
}

tessel::DeviceDescription AccountHarness::device()
{
    return {u"DEVICE-0123456789-abcdef"_s, u"Test Machine"_s, u"Debian 12"_s, u"en_US"_s};
}

tessel::AccountModel &AccountHarness::make(Options options)
{
    // The old model goes before the store is written, so it cannot touch the account its successor
    // starts from. Without a stored account in the options, the new model finds whatever the store
    // still holds. Seeding the store counts in saves() too.
    m_model.reset();
    if (options.stored)
        store->save(options.stored);
    std::shared_ptr<tessel::NetworkConnectivity> connectivity;
    if (options.monitorsConnectivity)
        connectivity = std::make_shared<tessel::NetworkConnectivity>([monitor = m_monitor] { return monitor; });
    // The model receives a plain pointer to the harness's clock, which is declared before m_model
    // and therefore outlives it.
    m_model = std::make_unique<tessel::AccountModel>(tessel::AccountModel::Setup{
        .client = client(identity(options.channel, options.version)),
        .store = store,
        .defaults = defaults,
        .storage = tessel::AccountModel::Storage(u"Cinderly"_s),
        .device = device(),
        .connectivity = std::move(connectivity),
        .appName = u"Cinderly"_s,
        .appleCredentialState = std::move(options.credentialState),
        .openBrowser = std::move(options.openBrowser),
        .appleAuthorizer = std::move(options.authorizer),
        .restoresStoredState = options.restores,
        .clock = &clock,
    });
    return *m_model;
}

void AccountHarness::reportOnline(bool online)
{
    m_monitor->report(online);
    // The report reaches the model through the event loop.
    QCoreApplication::processEvents();
    platform::runPendingTasks();
}

// The counter gives each call an Apple user of its own: apple-user-1, then apple-user-2. The
// session is opened at the service only; the model learns of the account when it is passed to
// make().
tessel::StoredAccount AccountHarness::serviceAccount(const QString &name)
{
    const QString appleUserID = u"apple-user-"_s + QString::number(++m_accounts);
    const devservices::DevAccount account = m_service->accounts().accountForAppleUser(appleUserID, name);
    const QString token = tessel::TesselToken::random();
    m_service->accounts().openSession(token, account.accountID);
    return {account.accountID, token, appleUserID, account.email, account.name};
}

std::size_t AccountHarness::requests(const QByteArray &method, const QString &path) const
{
    return m_service->received(method, path).size();
}

bool AccountHarness::suppressFlag() const
{
    // A flag that was never written reads as false, the same as one written as false.
    return defaults->boolValue(u"Cinderly.suppressAccountRestore"_s).value_or(false);
}

} // namespace accounttest
