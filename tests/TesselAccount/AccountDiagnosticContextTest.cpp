/*
 * Checks that a diagnostic context built on an account model answers with that account's state,
 * and that a report submitted through it reaches the service under the account's token. The
 * harness supplies the model and the loopback service. The context is then handed to a support
 * model together with a log store, so one submission runs from the description to the received
 * request.
 */
#include "TesselAccount/AccountDiagnosticContext.h"
#include "TesselAccount/DiagnosticSupportModel.h"

#include "TesselCore/DiagnosticLogStore.h"

#include "DevServices/Tessel/DiagnosticsArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "AccountTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qdir.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using accounttest::AccountHarness;

TEST(AccountDiagnosticContext, AnswersFromTheAccountAndUploadsThroughIt)
{
    testsupport::TemporaryFolder folder;
    // Set before the harness and the models exist, so that code asking for TMPDIR finds this
    // test's own folder.
    qputenv("TMPDIR", QFile::encodeName(folder.path()));
    AccountHarness harness;
    tessel::StoredAccount account = harness.serviceAccount();
    account.email = u"ada@example.com"_s;
    tessel::AccountModel &model = harness.make({.stored = account});
    auto context = std::make_shared<tessel::AccountDiagnosticContext>(&model);

    EXPECT_TRUE(context->isSignedIn());
    EXPECT_TRUE(context->diagnosticsEnabled());
    EXPECT_EQ(context->accountDescription(), u"ada@example.com"_s);
    EXPECT_EQ(context->accountEmail(), u"ada@example.com"_s);
    const QStringList header = context->reportHeader().split(u'\n');
    EXPECT_TRUE(header.front().endsWith(u" support report"_s));
    // Indexes 0 to 5 are the header's own lines, with the device ID last. From index 6 on the
    // header must equal the model's status lines exactly, so a line added above them shifts both
    // checks.
    EXPECT_EQ(header[5], u"Device ID: "_s + AccountHarness::device().id);
    EXPECT_EQ(header.mid(6), model.supportStatusLines());

    QDir().mkpath(folder.filePath(u"Logs"_s));
    auto store = std::make_shared<tessel::DiagnosticLogStore>(folder.filePath(u"Logs"_s), harness.defaults,
                                                              [] { return std::chrono::system_clock::now(); }, 3600);
    tessel::DiagnosticSupportModel diagnostics(context, store, harness.defaults, std::nullopt,
                                               [] { return std::chrono::system_clock::now(); });
    EXPECT_EQ(diagnostics.email(), u"ada@example.com"_s);
    diagnostics.setDescription(u"The probe reads zero."_s);
    accounttest::runTask(diagnostics.submit());
    ASSERT_TRUE(diagnostics.sentReference()) << diagnostics.failureMessage().value_or(QString()).toStdString();

    const auto reports = harness.service().received("POST", u"diagnostics"_s);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.front().bearerToken(), account.token);
    qunsetenv("TMPDIR");
}

} // namespace
