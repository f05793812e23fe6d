/*
 * Drives the Cinderly development double over real HTTP and checks its answers: credentials,
 * conditional reads, idempotency keys, scripted failures, request history and validation. The
 * fixture opens a session in a Tessel double, which the Cinderly double consults, and tests send
 * requests through a plain Qt network client instead of the app's own. Each reply is reduced to
 * status, body and headers for the checks. Some tests also look into the double itself, at its
 * stored records and received requests, or move its clock by changing an offset.
 */
#include "CinderlyAPI/Core/ErrorBody.h"
#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/DevicesArea.h"
#include "DevServices/Cinderly/SmokersArea.h"
#include "DevServices/Cinderly/SmokesArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/AccountRecords.h"
#include "TesselCore/TesselToken.h"

#include "Platform/Json/Json.h"

#include <QtCore/qtestsupport_core.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkreply.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using devservices::CinderlyDevService;
using devservices::TesselDevService;

namespace {

// One finished reply, detached from the network objects so that it can be kept and compared with
// later ones.
struct Answer
{
    int status = 0;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;

    // Names compare without regard to case, and the first match wins. An absent header and one
    // with an empty value both give an empty result; has() tells them apart.
    QByteArray header(QByteArrayView name) const
    {
        for (const auto &[key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }
    bool has(QByteArrayView name) const
    {
        return std::any_of(headers.begin(), headers.end(),
                           [&](const auto &header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
    }
    // Takes the text between the first "code":" marker and the next quote, so
    // {"error":{"code":"not_found",...}} gives not_found. It works on the raw text, needs the JSON
    // to have no space around the colon, and gives an empty string when the marker is absent.
    QString code() const { return QString::fromUtf8(body).section(u"\"code\":\""_s, 1).section(u'"', 0, 0); }
};

// Exchanges of a plain HTTP client with the doubles, started together and awaited together.
class Exchanges
{
public:
    // The returned pointer is borrowed: m_replies owns the reply, which stays valid as long as
    // this object. Returning before the answer arrives lets a test have two exchanges open at
    // once.
    QNetworkReply *start(const QByteArray &method, const QUrl &url, const QList<std::pair<QByteArray, QByteArray>> &headers,
                         const std::optional<QByteArray> &body = std::nullopt)
    {
        QNetworkRequest request(url);
        for (const auto &[name, value] : headers)
            request.setRawHeader(name, value);
        // A present but empty body still counts as a body and gets a content type; only
        // std::nullopt sends none.
        if (body)
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        QNetworkReply *reply = body ? m_network.sendCustomRequest(request, method, *body) : m_network.sendCustomRequest(request, method);
        m_replies.emplace_back(reply);
        return reply;
    }

    // qWaitFor processes events while it waits, so the exchange can progress. After ten seconds
    // the expectation fails but the test goes on with whatever has arrived; without an HTTP status
    // the attribute converts to 0. readAll drains the reply, so a second call for the same reply
    // would find no body.
    static Answer finish(QNetworkReply *reply)
    {
        EXPECT_TRUE(QTest::qWaitFor([reply] { return reply->isFinished(); }, 10'000));
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(), reply->rawHeaderPairs()};
    }

    Answer exchange(const QByteArray &method, const QUrl &url, const QList<std::pair<QByteArray, QByteArray>> &headers,
                    const std::optional<QByteArray> &body = std::nullopt)
    {
        return finish(start(method, url, headers, body));
    }

private:
    QNetworkAccessManager m_network;
    // Declared after the manager so that the replies are destroyed first. A reply is a child of
    // its manager, which would otherwise delete it before the unique_ptr did so again.
    std::vector<std::unique_ptr<QNetworkReply>> m_replies;
};

// Two linked doubles, one signed-in account and an HTTP client, built anew for each test, so
// histories and stored records start empty.
class CinderlyDevServiceTest : public ::testing::Test
{
protected:
    // The account must exist before the session is opened for it. The members used here are
    // already built, whatever their place in the class, since the constructor body runs after all
    // of them.
    CinderlyDevServiceTest()
    {
        const QString appleUser = u"dev.ada"_s;
        accountID = tessel.accounts().accountForAppleUser(appleUser, u"Ada"_s).accountID;
        tessel.accounts().openSession(session, accountID);
    }

    QUrl url(const QString &path) const
    {
        QUrl address = service.baseURL();
        // StrictMode takes the path as already encoded, so a%2Fb goes out as written. The default
        // mode would treat the percent sign as plain text and send a%252Fb.
        address.setPath(path, QUrl::StrictMode);
        return address;
    }

    QByteArray bearer() const { return "Bearer " + session.toUtf8(); }

    // An account assertion as the Tessel double issues it to the session.
    QByteArray assertion()
    {
        QUrl address = tessel.apiRootURL();
        // The text is appended directly, so the root's path has to end in a slash.
        address.setPath(address.path() + u"account/assertion"_s);
        const Answer answer = exchanges.exchange("POST", address, {{"Authorization", bearer()}}, QByteArray("{}"));
        EXPECT_EQ(answer.status, 200);
        const auto issued = platform::json::decode<tessel::AccountAssertion>(answer.body);
        // The header joins key id, payload and signature with dots, giving the form
        // "TesselAssertion kid.payload.signature".
        return "TesselAssertion " + (issued.kid + u'.' + issued.payload + u'.' + issued.signature).toUtf8();
    }

    // The installation id is pasted into the JSON without escaping, so it must hold no quotes or
    // backslashes.
    QByteArray registration(const QString &installation) const
    {
        return (uR"({"client":"macos","installationId":")"_s + installation + uR"(","name":"Mac"})"_s).toUtf8();
    }

    // Declared before service, which is built on it, and therefore destroyed after it.
    TesselDevService tessel;
    qint64 clockOffset = 0;
    // The clock closure reads clockOffset at each call, so a test moves the service's time by
    // assigning the member, even after construction. clockOffset comes first in the class so that
    // it is initialised before the closure can run.
    CinderlyDevService service{tessel, CinderlyDevService::Options{0, [this] {
                                                                       return QDateTime::currentMSecsSinceEpoch() + clockOffset;
                                                                   }}};
    const QString session = tessel::TesselToken::random();
    QString accountID;
    // Last in the class, so open replies are destroyed before the servers they talk to.
    Exchanges exchanges;
};

TEST_F(CinderlyDevServiceTest, HealthNeedsNoCredentialAndEveryAnswerIsNamed)
{
    const Answer health = exchanges.exchange("GET", url(u"/api/health"_s), {});
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body, QByteArray(R"({"ok":true})"));
    const Answer missing = exchanges.exchange("GET", url(u"/api/v1/nothing"_s), {});
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.code(), u"not_found"_s);
    // The id in the error body must be the one in the header, so that either can be used to name
    // the exchange; the next check requires a new id for each exchange.
    EXPECT_TRUE(missing.body.contains("\"requestId\":\"" + missing.header("X-Request-Id") + '"'));
    EXPECT_NE(health.header("X-Request-Id"), missing.header("X-Request-Id"));
}

TEST_F(CinderlyDevServiceTest, AcceptsTheTesselSessionAndItsAssertions)
{
    // The same route is read twice for the same account, and the answer itself reports which kind
    // of credential was recognised.
    const Answer byToken = exchanges.exchange("GET", url(u"/api/v1/session"_s), {{"Authorization", bearer()}});
    EXPECT_EQ(byToken.status, 200);
    EXPECT_TRUE(byToken.body.contains(R"("credential":"tessel-token")")) << byToken.body.toStdString();
    EXPECT_TRUE(byToken.body.contains(accountID.toUtf8()));

    const Answer byAssertion = exchanges.exchange("GET", url(u"/api/v1/session"_s), {{"Authorization", assertion()}});
    EXPECT_EQ(byAssertion.status, 200);
    EXPECT_TRUE(byAssertion.body.contains(R"("credential":"tessel-assertion")")) << byAssertion.body.toStdString();
}

TEST_F(CinderlyDevServiceTest, RefusesCredentialsItCannotTrust)
{
    // Obtained once and used twice: altered for the table, and unaltered after the clock has
    // moved.
    const QByteArray signedAssertion = assertion();
    // A character well inside the signature carries six bits of it: any other one changes it. (The
    // last characters of the Base64 text carry padding bits that decoding may ignore.)
    QByteArray tampered = signedAssertion;
    const qsizetype inside = tampered.size() - 10;
    // Swapping 'A' for 'B' and everything else for 'A' guarantees a different character, whatever
    // was there. Ten from the end lies inside the signature as long as that has at least ten
    // characters.
    tampered[inside] = tampered.at(inside) == 'A' ? 'B' : 'A';
    const struct
    {
        const char *name;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QString code;
    } rows[] = {
        {"none", {}, u"unauthenticated"_s},
        {"unknown session", {{"Authorization", "Bearer " + tessel::TesselToken::random().toUtf8()}}, u"unauthenticated"_s},
        {"tampered signature", {{"Authorization", tampered}}, u"unauthenticated"_s},
        {"another scheme", {{"Authorization", "Basic YTpi"}}, u"unauthenticated"_s},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const Answer answer = exchanges.exchange("GET", url(u"/api/v1/me"_s), row.headers);
        EXPECT_EQ(answer.status, 401);
        EXPECT_EQ(answer.code(), row.code);
        // The plain refusals carry no challenge header; only the expired assertion below does,
        // which lets a client tell "get a new one" from "not accepted".
        EXPECT_FALSE(answer.has("WWW-Authenticate"));
    }

    // 2 * 3600 * 1000 is 7,200,000 ms, two hours ahead. It is set after the table so that those
    // rows run at the present time, and only the Cinderly double reads it, through its clock
    // closure.
    clockOffset = 2 * 3600 * 1000;
    const Answer expired = exchanges.exchange("GET", url(u"/api/v1/me"_s), {{"Authorization", signedAssertion}});
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.code(), u"credential_expired"_s);
    EXPECT_EQ(expired.header("WWW-Authenticate"), QByteArray("TesselAssertion error=\"expired\""));
}

TEST_F(CinderlyDevServiceTest, AnswersAConditionalReadWithNotModified)
{
    const Answer first = exchanges.exchange("GET", url(u"/api/v1/devices"_s), {{"Authorization", bearer()}});
    ASSERT_EQ(first.status, 200);
    ASSERT_TRUE(first.has("ETag"));
    // Sending back the tag of an unchanged listing gives 304 with no body, so the client has to
    // keep the first one.
    const Answer same =
        exchanges.exchange("GET", url(u"/api/v1/devices"_s), {{"Authorization", bearer()}, {"If-None-Match", first.header("ETag")}});
    EXPECT_EQ(same.status, 304);
    EXPECT_TRUE(same.body.isEmpty());

    // Registering a device changes the listing, so the old tag no longer matches and the next read
    // must bring a full answer with a new tag.
    exchanges.exchange("POST", url(u"/api/v1/devices"_s), {{"Authorization", bearer()}}, registration(u"INST-0000000000000001"_s));
    const Answer changed =
        exchanges.exchange("GET", url(u"/api/v1/devices"_s), {{"Authorization", bearer()}, {"If-None-Match", first.header("ETag")}});
    EXPECT_EQ(changed.status, 200);
    EXPECT_NE(changed.header("ETag"), first.header("ETag"));
}

TEST_F(CinderlyDevServiceTest, HonoursIdempotencyKeys)
{
    const QList<std::pair<QByteArray, QByteArray>> keyed{{"Authorization", bearer()}, {"Idempotency-Key", "key-00000001"}};
    const Answer first = exchanges.exchange("POST", url(u"/api/v1/devices"_s), keyed, registration(u"INST-0000000000000001"_s));
    EXPECT_EQ(first.status, 201);
    EXPECT_FALSE(first.has("Idempotency-Replayed"));
    // Same key and same body: the stored answer comes back, status and body alike, marked by a
    // header. The device count below shows that the registration was not carried out twice.
    const Answer replay = exchanges.exchange("POST", url(u"/api/v1/devices"_s), keyed, registration(u"INST-0000000000000001"_s));
    EXPECT_EQ(replay.status, 201);
    EXPECT_EQ(replay.header("Idempotency-Replayed"), QByteArray("true"));
    EXPECT_EQ(replay.body, first.body);
    EXPECT_EQ(service.area<devservices::DevicesArea>().devices().size(), 1u);

    // The key is bound to the body it first came with. Another installation id under the same key
    // is refused instead of being answered with the first device.
    const Answer reused = exchanges.exchange("POST", url(u"/api/v1/devices"_s), keyed, registration(u"INST-0000000000000002"_s));
    EXPECT_EQ(reused.status, 422);
    EXPECT_EQ(reused.code(), u"idempotency_key_reused"_s);
}

TEST_F(CinderlyDevServiceTest, RefusesADuplicateWhileTheFirstIsStillAnswered)
{
    // Only a delay is given, so the registration still succeeds, 300 ms later. That gap is the
    // window in which the duplicate must arrive.
    service.failNext("POST", u"api/v1/devices"_s, {.delay = std::chrono::milliseconds(300)});
    const QList<std::pair<QByteArray, QByteArray>> keyed{{"Authorization", bearer()}, {"Idempotency-Key", "key-00000002"}};
    QNetworkReply *first = exchanges.start("POST", url(u"/api/v1/devices"_s), keyed, registration(u"INST-0000000000000003"_s));
    // The duplicate may be sent only once the service has recorded the first request; sent
    // earlier, it could arrive first and be taken as the original. The fixture itself sends this
    // service nothing, so a non-empty history means the first request is in.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !service.received().empty(); }, 5000));
    const Answer duplicate = exchanges.exchange("POST", url(u"/api/v1/devices"_s), keyed, registration(u"INST-0000000000000003"_s));
    EXPECT_EQ(duplicate.status, 409);
    EXPECT_EQ(duplicate.code(), u"idempotency_in_flight"_s);
    EXPECT_TRUE(duplicate.body.contains(R"("retryable":true)"));
    // The refused duplicate leaves the first exchange undisturbed: it still ends in 201, and from
    // then on the key gives a replay instead of 409.
    EXPECT_EQ(Exchanges::finish(first).status, 201);
    const Answer later = exchanges.exchange("POST", url(u"/api/v1/devices"_s), keyed, registration(u"INST-0000000000000003"_s));
    EXPECT_EQ(later.header("Idempotency-Replayed"), QByteArray("true"));
}

TEST_F(CinderlyDevServiceTest, FailsOnRequestWithTheEnvelopeAndRetryAfter)
{
    // A scripted failure is used up by one matching request, as the second read of the same route
    // shows with its 200. These paths have no leading slash, unlike those of the requests.
    service.failNext("GET", u"api/v1/me"_s, {.status = 503, .code = u"unavailable"_s, .retryable = true, .retryAfterSeconds = 120});
    service.failNext("GET", u"api/health"_s, {.malformedBody = true});
    const Answer refused = exchanges.exchange("GET", url(u"/api/v1/me"_s), {{"Authorization", bearer()}});
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(refused.code(), u"unavailable"_s);
    EXPECT_EQ(refused.header("Retry-After"), QByteArray("120"));
    EXPECT_EQ(exchanges.exchange("GET", url(u"/api/v1/me"_s), {{"Authorization", bearer()}}).status, 200) << "failed once";
    const Answer malformed = exchanges.exchange("GET", url(u"/api/health"_s), {});
    using Flags = QMap<QString, bool>;
    // The usual health body, {"ok":true}, fits a map of booleans, so a decoding error here can
    // only come from the spoiled body.
    EXPECT_THROW(platform::json::decode<Flags>(malformed.body), platform::json::DecodeError);
}

TEST_F(CinderlyDevServiceTest, KeepsTheRawRequestHead)
{
    // The encoded slash must still be %2F in the recorded head; had it been decoded, one path
    // segment would look like two.
    exchanges.exchange("GET", url(u"/api/v1/devices/a%2Fb"_s), {{"Authorization", bearer()}, {"X-Probe", "1"}});
    ASSERT_EQ(service.receivedHeads().size(), 1u);
    const QByteArray head = service.receivedHeads().back();
    EXPECT_TRUE(head.startsWith("GET /api/v1/devices/a%2Fb HTTP/1.1\r\n")) << head.toStdString();
    EXPECT_TRUE(head.contains("\r\nX-Probe: 1\r\n"));
    EXPECT_EQ(service.received().back().captures, QStringList{}) << "no route takes a GET of one device";
}

TEST_F(CinderlyDevServiceTest, KeepsABoundedHistory)
{
    // A second double on the same Tessel double, with room for two requests. After three probes
    // the oldest is gone, so the history starts at "2"; the raw heads are held to the same limit.
    CinderlyDevService small(tessel, CinderlyDevService::Options{.receivedLimit = 2});
    QUrl health = small.baseURL();
    health.setPath(u"/api/health"_s);
    for (const QByteArray probe : {"1", "2", "3"})
        exchanges.exchange("GET", health, {{"X-Probe", probe}});
    ASSERT_EQ(small.received().size(), 2u);
    EXPECT_EQ(small.received().front().header("X-Probe"), QByteArray("2"));
    EXPECT_EQ(small.receivedHeads().size(), 2u);
}

} // namespace

namespace {

// The fixture is visible here because unnamed namespaces in one source file are the same
// namespace.
TEST_F(CinderlyDevServiceTest, AnswersAMethodThePathDoesNotTakeWith405)
{
    const Answer wrong = exchanges.exchange("PUT", url(u"/api/v1/smokes"_s), {{"Authorization", bearer()}}, QByteArray("{}"));
    EXPECT_EQ(wrong.status, 405);
    EXPECT_EQ(wrong.code(), u"method_not_allowed"_s);
    // The refusal lists the methods the path does take. A path unknown for every method stays a
    // 404, as the next check shows.
    EXPECT_EQ(wrong.header("Allow"), QByteArray("GET, POST"));
    EXPECT_EQ(exchanges.exchange("DELETE", url(u"/api/v1/nowhere"_s), {{"Authorization", bearer()}}).status, 404);
}

// Where the service refuses a value, the double does too, naming the field, so that a client's
// handling of the refusal can be tried here.
TEST_F(CinderlyDevServiceTest, RefusesUnknownTimeZonesAndOverlongTexts)
{
    const QList<std::pair<QByteArray, QByteArray>> headers{{"Authorization", bearer()}};
    // The records are placed straight into the service's areas under the session's account, so the
    // PATCH rows have something of their own to change.
    const QString smokeID = service.area<devservices::SmokesArea>().addSmoke(accountID, u"Brisket"_s).smoke.id;
    const QString smokerID = service.area<devservices::SmokersArea>().addSmoker(accountID, u"Yard"_s).id;

    const auto text = [](qsizetype length) { return QString(length, u'x'); };
    // 50 characters that take two UTF-16 units each.
    QString wideName;
    // The emoji lies outside the Basic Multilingual Plane, so 50 of them make a QString of length
    // 100. The row using this name is accepted, which shows the limit of 50 counts characters and
    // not UTF-16 units.
    for (int i = 0; i < 50; ++i)
        wideName += u"\U0001F525"_s;
    // One request and the single field its refusal must name. The texts are raw JSON, so that
    // values a typed client might never produce can be sent.
    struct Row
    {
        const char *name;
        QByteArray method;
        QString path;
        QString body;
        // The field refused; empty when the body is taken.
        QString field;
    };
    // The rows run in order against the same smoke, smoker and settings, and accepted ones leave
    // their change behind. Limits are tried from both sides where it matters, such as titles of
    // 100 and 101 characters. Names inside lists carry a zero-based index: foods[1].label is the
    // second food's label, while the first food has none.
    const Row rows[] = {
        {"unknown zone in the settings", "PATCH", u"/api/v1/me/settings"_s, uR"({"timeZone":"Mars/Olympus_Mons"})"_s, u"timeZone"_s},
        {"an offset is no zone name", "PATCH", u"/api/v1/me/settings"_s, uR"({"timeZone":"UTC+02:00"})"_s, u"timeZone"_s},
        {"a million characters as a zone", "PATCH", u"/api/v1/me/settings"_s, uR"({"timeZone":")"_s + text(1'000'000) + u"\"}"_s, u"timeZone"_s},
        {"a known zone", "PATCH", u"/api/v1/me/settings"_s, uR"({"timeZone":"America/Argentina/Buenos_Aires"})"_s, QString()},
        {"UTC", "PATCH", u"/api/v1/me/settings"_s, uR"({"timeZone":"UTC"})"_s, QString()},
        {"a link of the database", "PATCH", u"/api/v1/me/settings"_s, uR"({"timeZone":"Etc/UTC"})"_s, QString()},
        {"a path out of the database", "PATCH", u"/api/v1/me/settings"_s, uR"({"timeZone":"../../etc/passwd"})"_s, u"timeZone"_s},
        {"a POSIX rule", "PATCH", u"/api/v1/me/settings"_s, uR"({"timeZone":"CET-1CEST,M3.5.0,M10.5.0/3"})"_s, u"timeZone"_s},
        {"unknown zone of a new smoke", "POST", u"/api/v1/smokes"_s, uR"({"timeZone":"Nowhere","anchor":"start","anchorAt":1})"_s, u"timeZone"_s},
        {"unknown zone of a smoke", "PATCH", u"/api/v1/smokes/"_s + smokeID, uR"({"timeZone":"Europe/Atlantis"})"_s, u"timeZone"_s},
        {"unknown zone of a copy", "POST", u"/api/v1/smokes/"_s + smokeID + u"/copy"_s,
         uR"({"timeZone":"Nowhere","anchor":"start","anchorAt":1})"_s, u"timeZone"_s},
        {"a smoker name of a million characters", "PATCH", u"/api/v1/smokers/"_s + smokerID, uR"({"name":")"_s + text(1'000'000) + u"\"}"_s, u"name"_s},
        {"a smoker name of 51 characters", "PATCH", u"/api/v1/smokers/"_s + smokerID, uR"({"name":")"_s + text(51) + u"\"}"_s, u"name"_s},
        {"a smoker name of 50 wide characters", "PATCH", u"/api/v1/smokers/"_s + smokerID, uR"({"name":")"_s + wideName + u"\"}"_s, QString()},
        {"a new smoker's long name", "POST", u"/api/v1/smokers"_s,
         uR"({"name":")"_s + text(51) + uR"(","source":{"kind":"vendor-account","vendorAccountId":"v","discoveryId":"g"}})"_s, u"name"_s},
        {"a smoke title of 101 characters", "PATCH", u"/api/v1/smokes/"_s + smokeID, uR"({"title":")"_s + text(101) + u"\"}"_s, u"title"_s},
        {"a smoke title of 100 characters", "PATCH", u"/api/v1/smokes/"_s + smokeID, uR"({"title":")"_s + text(100) + u"\"}"_s, QString()},
        {"a new smoke's food label", "POST", u"/api/v1/smokes"_s,
         uR"({"timeZone":"UTC","anchor":"start","anchorAt":1,"foods":[{"foodType":"brisket"},{"foodType":"ribs","label":")"_s + text(101) + u"\"}]}"_s,
         u"foods[1].label"_s},
        {"a note of 2001 characters", "POST", u"/api/v1/smokes/"_s + smokeID + u"/entries"_s, uR"({"text":")"_s + text(2001) + u"\"}"_s, u"text"_s},
        {"smoke notes of 10001 characters", "PATCH", u"/api/v1/smokes/"_s + smokeID, uR"({"notes":")"_s + text(10'001) + u"\"}"_s, u"notes"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Answer answer = exchanges.exchange(row.method, url(row.path), headers, row.body.toUtf8());
        if (row.field.isEmpty()) {
            // The body is cut for the failure message, as an answer could be as long as the
            // million-character texts sent.
            EXPECT_LT(answer.status, 300) << answer.body.left(200).constData();
            continue;
        }
        EXPECT_EQ(answer.status, 422);
        EXPECT_EQ(answer.code(), u"validation_failed"_s);
        // A refusal without details becomes an empty object, so the row fails at the field
        // comparison below instead of on a missing value.
        const auto details = cinderly::api::ErrorBody::decode(answer.body).error.details.value_or(cinderly::models::JSONValue::Object{});
        QStringList fields;
        if (const auto found = details.find(u"fields"_s); found != details.end() && found->second.objectValue()) {
            for (const auto &[field, message] : *found->second.objectValue())
                fields.append(field);
        }
        // Compares the whole list, so a refusal that names an extra field fails as surely as one
        // that misses the right field.
        EXPECT_EQ(fields, QStringList{row.field}) << answer.body.left(300).constData();
    }
}

} // namespace
