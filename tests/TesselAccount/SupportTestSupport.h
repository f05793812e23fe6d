#pragma once

#include "AccountTestSupport.h"

#include "TesselAccount/InMemorySupportGuestStore.h"
#include "TesselAccount/SupportModel.h"

#include "DevServices/Tessel/SupportArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TestSupport/TemporaryFolder.h"

#include <memory>
#include <optional>

namespace supporttest {

// The account side of a test: the client of the development service and an account that tests
// sign in and out by hand.
class TestSupportContext final : public tessel::SupportContext
{
public:
    explicit TestSupportContext(tessel::TesselClient client) : m_client(std::move(client)) {}

    tessel::TesselClient client() const override { return m_client; }
    std::optional<QString> sessionToken() const override { return m_sessionToken; }
    std::optional<QString> accountID() const override { return m_accountID; }
    QString deviceID() const override { return QStringLiteral("device-1"); }
    std::shared_ptr<tessel::DiagnosticSupportContext> diagnosticContext() const override { return m_diagnostics; }

    void signIn(std::optional<QString> sessionToken, std::optional<QString> accountID)
    {
        m_sessionToken = std::move(sessionToken);
        m_accountID = std::move(accountID);
    }
    void setDiagnostics(std::shared_ptr<tessel::DiagnosticSupportContext> diagnostics) { m_diagnostics = std::move(diagnostics); }

private:
    tessel::TesselClient m_client;
    std::optional<QString> m_sessionToken;
    std::optional<QString> m_accountID;
    std::shared_ptr<tessel::DiagnosticSupportContext> m_diagnostics;
};

// A support model over the development service, with its defaults, guest store and drafts folder
// kept apart so that a second model can stand for the application after a restart.
class SupportFixture : public ::testing::Test
{
protected:
    SupportFixture();

    devservices::SupportArea &desk() { return service.area<devservices::SupportArea>(); }
    std::unique_ptr<tessel::SupportModel> makeModel();
    // Signs the context in as a new account of the service; returns its session token.
    QString signIn(const QString &appleUser = QStringLiteral("apple-1"));
    QString draftsRoot() const { return folder.filePath(QStringLiteral("drafts")); }
    // A file of this size to pick, filled with a repeating pattern.
    QString pickedFile(const QString &name, qint64 size) const;
    QList<devservices::DevRequest> received(const QByteArray &method, const QString &route) const;

    testsupport::TemporaryFolder folder;
    devservices::TesselDevService service;
    std::shared_ptr<TestSupportContext> context;
    std::shared_ptr<platform::UserDefaults> defaults = std::make_shared<platform::UserDefaults>();
    std::shared_ptr<tessel::InMemorySupportGuestStore> guests = std::make_shared<tessel::InMemorySupportGuestStore>();
    // The logs a diagnostic archive takes, for tests that offer diagnostics; and the time it ends at.
    std::shared_ptr<tessel::DiagnosticLogStore> logStore;
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
    int registrations = 0;
    // What the platform answers the model's permission request, and how often it was asked.
    bool permissionGranted = true;
    int permissionRequests = 0;
    tessel::SupportModel::Authorization authorization = tessel::SupportModel::Authorization::notDetermined;
    std::unique_ptr<tessel::SupportModel> model;
};

} // namespace supporttest
