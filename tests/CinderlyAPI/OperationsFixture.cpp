/*
 * Runs client operations from a table and compares each answer, and the request the service
 * recorded, with the row. The constructor opens a session under a random token, and client()
 * builds a new client on that same token for each call. The request helpers read the newest
 * recorded head, so a request must have arrived before they are called.
 */
#include "OperationsFixture.h"

#include "CinderlyAPI/Core/AuthProviders.h"
#include "CinderlyAPI/Core/URLSessionTransport.h"

#include "TesselCore/TesselToken.h"

#include "TestSupport/RunTask.h"

using namespace Qt::StringLiterals;

namespace apitest {

OperationsTest::OperationsTest() : session(tessel::TesselToken::random())
{
    accountID = tessel.accounts().accountForAppleUser(u"dev.ada"_s, u"Ada"_s).accountID;
    tessel.accounts().openSession(session, accountID);
}

cinderly::api::CinderlyClient OperationsTest::client()
{
    return cinderly::api::CinderlyClient(testConfiguration(service.baseURL()),
                                         std::make_shared<cinderly::api::TokenAuthProvider>(session),
                                         std::make_shared<cinderly::api::URLSessionTransport>(), events.sink());
}

QByteArray OperationsTest::lastRequestLine() const
{
    const QByteArray &head = service.receivedHeads().back();
    return head.left(head.indexOf("\r\n"));
}

QByteArray OperationsTest::lastHeader(QByteArrayView name) const
{
    const QList<QByteArray> lines = service.receivedHeads().back().split('\n');
    // Starts at 1 to pass over the request line. Trimming drops the \r left by the split, and
    // cutting at the first colon keeps later ones in the value: "Host: a:80" gives "a:80".
    for (qsizetype index = 1; index < lines.size(); ++index) {
        const QByteArray line = lines.at(index).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

void OperationsTest::checkRows(const std::vector<OperationRow> &rows, const QString &id)
{
    for (const OperationRow &row : rows) {
        SCOPED_TRACE(row.operation);
        const std::size_t before = service.received().size();
        try {
            EXPECT_EQ(testsupport::runTask(row.run(client(), id)), row.answer);
        } catch (const cinderly::api::CinderlyError &error) {
            ADD_FAILURE() << error.description().toStdString();
        }
        // Without a new request, the checks below would read the previous row's. Failing here
        // leaves the function, so later rows and the event check don't run.
        ASSERT_GT(service.received().size(), before);
        EXPECT_EQ(lastRequestLine().toStdString(), row.requestLine.toStdString());
        // A row with an empty key expects the header to be missing or empty.
        EXPECT_EQ(lastHeader("Idempotency-Key"), row.idempotencyKey);
        const QByteArray &body = service.received().back().body;
        if (!row.bodyChecked) {
            EXPECT_FALSE(body.isEmpty());
        } else if (row.body) {
            EXPECT_EQ(body, *row.body);
            EXPECT_EQ(lastHeader("Content-Type"), QByteArray("application/json"));
        } else {
            EXPECT_TRUE(body.isEmpty());
            EXPECT_TRUE(lastHeader("Content-Type").isEmpty());
        }
    }
    // Every operation names itself in the events.
    QStringList operations;
    for (const cinderly::api::DiagnosticEvent &event : events.events())
        operations.append(event.fields.at(u"operation"_s));
    for (const OperationRow &row : rows) {
        // Only the label's first word is looked up, so "name detail" looks for "name".
        const QString operation = QString::fromLatin1(row.operation).section(u' ', 0, 0);
        EXPECT_TRUE(operations.contains(operation)) << row.operation;
    }
}

cinderly::api::IdempotencyKey rowKey(const char *raw)
{
    // Dereferenced unchecked, so raw must be a value that fromRawValue accepts.
    return *cinderly::api::IdempotencyKey::fromRawValue(QString::fromLatin1(raw));
}

} // namespace apitest
