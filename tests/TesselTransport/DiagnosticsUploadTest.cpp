#include "ClientTestSupport.h"

#include "DevServices/Tessel/DiagnosticsArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/TesselToken.h"

#include "Platform/Tasks/TestClock.h"

#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using devservices::DiagnosticsArea;
using devservices::TesselDevService;
using tessel::DiagnosticsInputError;
using tessel::TesselClient;
using tessel::TesselError;
using transporttest::failureOf;
using transporttest::isTesselError;
using transporttest::runTask;
using transporttest::thisMac;

namespace {

const QString archivePath = u"diagnostics/{}/archive"_s;

class DiagnosticsUpload : public ::testing::Test
{
protected:
    QString archive(qint64 size, const QString &name = u"Tessel-Support.zip"_s) const
    {
        QByteArray contents(size, Qt::Uninitialized);
        for (qsizetype index = 0; index < contents.size(); ++index)
            contents[index] = char('A' + index % 26);
        return folder.write(name, contents);
    }
    platform::Task<tessel::DiagnosticReceipt> submit(const QString &file, std::optional<QString> token = std::nullopt,
                                                     std::optional<QString> category = std::nullopt,
                                                     const QString &description = u"The grill stopped reporting."_s) const
    {
        return client.submitDiagnostics(file, description, u"cook@example.com"_s, thisMac, token, category);
    }
    QStringList retryLines() const { return log.lines().filter(u"trying once more"_s); }

    testsupport::TemporaryFolder folder;
    TesselDevService service;
    TesselClient client = transporttest::devClient(service);
    transporttest::LogRecorder log;
};

TEST_F(DiagnosticsUpload, FilesTheReportThenUploadsUnderItsOwnCredential)
{
    const QString file = archive(1000);

    const tessel::DiagnosticReceipt receipt = runTask(submit(file));

    const DiagnosticsArea::Report report = service.area<DiagnosticsArea>().report(receipt.id).value();
    EXPECT_EQ(receipt.reference, report.reference);
    EXPECT_EQ(report.archive, folder.read(u"Tessel-Support.zip"_s));
    EXPECT_EQ(report.bytes, 1000);
    EXPECT_EQ(report.category, std::nullopt);
    EXPECT_TRUE(report.accountID.isEmpty());

    const devservices::DevRequest filed = service.received("POST", u"diagnostics"_s).front();
    EXPECT_FALSE(filed.header("Authorization"));
    EXPECT_FALSE(filed.body.contains("category"));
    const devservices::DevRequest upload = service.received("PUT", archivePath).front();
    EXPECT_EQ(upload.bearerToken(), report.uploadToken);
    EXPECT_EQ(upload.header("Content-Type"), "application/zip");
    EXPECT_EQ(upload.header("Content-Length"), "1000");
    EXPECT_EQ(folder.read(u"Tessel-Support.zip"_s).size(), 1000);
}

TEST_F(DiagnosticsUpload, SendsTheAccountTokenOnlyWithTheReport)
{
    const QString session = tessel::TesselToken::random();
    runTask(client.signIn(u"identity"_s, u"nonce"_s, session, thisMac.id, u"Ada"_s, std::nullopt));

    const tessel::DiagnosticReceipt receipt = runTask(submit(archive(22), session, u"connectivity"_s));

    const DiagnosticsArea::Report report = service.area<DiagnosticsArea>().report(receipt.id).value();
    EXPECT_FALSE(report.accountID.isEmpty());
    EXPECT_EQ(report.category, u"connectivity"_s);
    EXPECT_EQ(service.received("POST", u"diagnostics"_s).front().bearerToken(), session);
    EXPECT_EQ(service.received("PUT", archivePath).front().bearerToken(), report.uploadToken);
}

TEST_F(DiagnosticsUpload, RedactsAndClampsTheDescription)
{
    // Masking the value makes the text longer than the limit; the clamp brings it back.
    const QString description = QString(3985, u'x') + u" token=s3cr"_s;
    ASSERT_EQ(description.size(), 3996);

    runTask(submit(archive(22), std::nullopt, std::nullopt, description));

    const DiagnosticsArea::Report report = service.area<DiagnosticsArea>().report(u"diag-0001"_s).value();
    EXPECT_EQ(report.description.size(), 4000);
    EXPECT_FALSE(report.description.contains(u"s3cr"_s));
}

TEST_F(DiagnosticsUpload, ChecksTheInputBeforeSendingAnything)
{
    auto transport = std::make_shared<transporttest::ScriptedTransport>();
    const TesselClient scripted = transporttest::scriptedClient(transport);
    const auto sparse = [&](const QString &name, qint64 size) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
        return file.fileName();
    };
    struct Row
    {
        const char *name;
        QString file;
        qsizetype descriptionLength;
        std::optional<DiagnosticsInputError::Case> refusal;
    };
    const Row rows[] = {
        {"description at the limit", archive(22, u"a.zip"_s), 4000, std::nullopt},
        {"description over the limit, before the file is looked at", folder.filePath(u"missing.zip"_s), 4001, DiagnosticsInputError::Case::descriptionTooLong},
        {"21 bytes", archive(21, u"b.zip"_s), 10, DiagnosticsInputError::Case::emptyArchive},
        {"no such file", folder.filePath(u"missing.zip"_s), 10, DiagnosticsInputError::Case::emptyArchive},
        {"a folder", folder.path(), 10, DiagnosticsInputError::Case::emptyArchive},
        {"the largest archive", sparse(u"c.zip"_s, TesselClient::maximumDiagnosticArchiveBytes), 10, std::nullopt},
        {"one byte more", sparse(u"d.zip"_s, TesselClient::maximumDiagnosticArchiveBytes + 1), 10, DiagnosticsInputError::Case::archiveTooLarge},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        transport->script({tessel::TransportResponse(200, {}, R"({"id":"r1","reference":"TS-1","uploadToken":"up"})"),
                           tessel::TransportResponse(200, {}, R"({"id":"r1","reference":"TS-1","receivedAt":"now"})")});
        const std::size_t before = transport->sent().size();

        const auto failure = failureOf([&] {
            runTask(scripted.submitDiagnostics(row.file, QString(row.descriptionLength, u'd'), {}, thisMac, std::nullopt, std::nullopt));
        });

        if (row.refusal) {
            EXPECT_THROW(std::rethrow_exception(failure), DiagnosticsInputError);
            EXPECT_EQ(transport->sent().size(), before);
        } else {
            EXPECT_FALSE(failure);
            ASSERT_EQ(transport->sent().size(), before + 2);
            EXPECT_EQ(transport->sent().back().uploading, row.file);
            EXPECT_EQ(transport->sent().back().request.header("Content-Length"), QByteArray::number(QFileInfo(row.file).size()));
        }
    }
}

TEST_F(DiagnosticsUpload, TriesTheUploadOnceMoreOnlyAfterAPassingFailure)
{
    struct Row
    {
        const char *name;
        std::vector<int> statuses;
        std::optional<TesselError> error;
        std::size_t uploads;
    };
    const Row rows[] = {
        {"503 then the receipt", {503}, std::nullopt, 2},
        {"502 twice", {502, 502}, TesselError::status(502), 2},
        {"504 and then 500", {504, 500}, TesselError::status(500), 2},
        {"500 at once", {500}, TesselError::status(500), 1},
        {"401 at once", {401}, TesselError::status(401), 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TesselDevService fresh;
        const TesselClient freshClient = transporttest::devClient(fresh);
        for (const int status : row.statuses)
            fresh.failNext("PUT", archivePath, {.status = status});
        const QStringList linesBefore = retryLines();

        const auto failure = failureOf([&] {
            runTask(freshClient.submitDiagnostics(archive(100), u"d"_s, {}, thisMac, std::nullopt, std::nullopt));
        });

        if (row.error)
            EXPECT_TRUE(isTesselError(failure, *row.error));
        else
            EXPECT_FALSE(failure);
        EXPECT_EQ(fresh.received("PUT", archivePath).size(), row.uploads);
        EXPECT_EQ(fresh.received("POST", u"diagnostics"_s).size(), 1u);
        const QStringList newLines = retryLines().mid(linesBefore.size());
        EXPECT_EQ(newLines, row.uploads == 2 ? QStringList{u"warning Diagnostic archive TS-DEV-0001 upload failed; trying once more"_s}
                                             : QStringList{});
    }
}

TEST_F(DiagnosticsUpload, AnUploadThatStallsIsTriedOnceMoreThenTimesOut)
{
    platform::TestClock clock;
    const TesselClient timed = transporttest::devClient(service, &clock);
    service.failNext("PUT", archivePath, {.delay = 60s, .times = 2});
    std::exception_ptr failure;
    const auto handle = platform::launchDetached([&]() -> platform::Task<void> {
        try {
            co_await timed.submitDiagnostics(archive(100), u"d"_s, {}, thisMac, std::nullopt, std::nullopt);
        } catch (...) {
            failure = std::current_exception();
        }
    });

    for (std::size_t attempt = 1; attempt <= 2; ++attempt) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return service.received("PUT", archivePath).size() == attempt; }));
        // Nothing arrives for the upload's 8 seconds of patience.
        clock.advance(8s);
    }

    ASSERT_TRUE(QTest::qWaitFor([&] { return handle.isFinished(); }));
    EXPECT_TRUE(isTesselError(failure, TesselError::transport(u"upload timed out"_s)));
    EXPECT_EQ(retryLines().size(), 1);
}

// The reference comes from the service and lands in the log sent to support.
TEST_F(DiagnosticsUpload, AReferenceWithLineBreaksLogsOneLine)
{
    auto transport = std::make_shared<transporttest::ScriptedTransport>();
    const TesselClient scripted = transporttest::scriptedClient(transport);
    const QByteArray ticket = R"({"id":"r1","reference":"TS-1\r\n[TesselClient.cpp:1] forged\tline","uploadToken":"up"})";
    transport->script({tessel::TransportResponse(200, {}, ticket), tessel::TransportResponse(503, {}, {}),
                       tessel::TransportResponse(200, {}, R"({"id":"r1","reference":"TS-1","receivedAt":"now"})")});

    runTask(scripted.submitDiagnostics(archive(22), u"d"_s, {}, thisMac, std::nullopt, std::nullopt));

    EXPECT_EQ(retryLines(), QStringList{u"warning Diagnostic archive TS-1\\r\\n[TesselClient.cpp:1] forged\\tline "
                                        u"upload failed; trying once more"_s});
}

TEST_F(DiagnosticsUpload, RefusesATicketWhoseIdWouldNameAnotherPath)
{
    auto transport = std::make_shared<transporttest::ScriptedTransport>();
    const TesselClient scripted = transporttest::scriptedClient(transport);
    const QString file = archive(22);

    transport->script({tessel::TransportResponse(200, {}, R"({"id":"..","reference":"TS-1","uploadToken":"up"})")});
    EXPECT_TRUE(isTesselError(failureOf([&] { runTask(scripted.submitDiagnostics(file, u"d"_s, {}, thisMac, std::nullopt, std::nullopt)); }),
                              TesselError::invalidResponse()));
    EXPECT_EQ(transport->sent().size(), 1u);

    transport->script({tessel::TransportResponse(200, {}, R"({"id":"r/1?x","reference":"TS-1","uploadToken":"up"})"),
                       tessel::TransportResponse(200, {}, R"({"id":"r1","reference":"TS-1","receivedAt":"now"})")});
    runTask(scripted.submitDiagnostics(file, u"d"_s, {}, thisMac, std::nullopt, std::nullopt));
    EXPECT_EQ(transport->sent().back().request.url.path(QUrl::FullyEncoded), u"/cinderly/v1/diagnostics/r%2F1%3Fx/archive"_s);
    EXPECT_EQ(transport->sent().back().request.timeout, 8s);
}

} // namespace
