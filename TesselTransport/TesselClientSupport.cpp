// The support endpoints of the Tessel client: tickets, attachments in parts, guests, claims and
// reply subscriptions. No state, no retries: what a failure means is the support model's call.

#include "TesselTransport/SupportBodies.h"
#include "TesselTransport/TesselClient.h"

#include "TesselCore/PathSegment.h"
#include "TesselCore/SupportServiceError.h"

#include <QtCore/qiodevice.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessel {

namespace json = platform::json;
namespace wire = supportwire;

namespace {

// A conversation of many long messages still fits; a refusal's body is small.
constexpr qint64 supportAnswerBytes = 8 * 1024 * 1024;
// Caps the answer to a part upload, whose success body is not read, and serves as the lower bound
// for the cap of a download.
constexpr qint64 refusalBytes = 64 * 1024;

// Builds the common shape of a support request. A credential contributes in two ways, through its
// headers and through an account token if it has one; without a credential neither is set. The
// answer cap set here is a default, which uploadSupportPart and downloadSupportFile replace on the
// returned request.
TesselRequest supportRequest(const TesselClient &client, const QString &path, const QueryItems &query,
                             const QByteArray &method, const std::optional<SupportCredential> &credential,
                             const TesselClient::Headers &extra = {},
                             TesselClient::Timeout timeout = std::nullopt)
{
    TesselClient::Headers headers = credential ? credential->headers() : TesselClient::Headers{};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        headers.insert(it.key(), it.value());
    const std::optional<QString> token = credential ? credential->accountToken() : std::nullopt;
    TesselRequest request = client.makeRequest(path, query, method, token, headers, timeout);
    request.maxAnswerBytes = supportAnswerBytes;
    return request;
}

// The status is judged before decoding, because a refusal's body does not have the shape of T. The
// request stays in the frame and is not moved into answer, since both later steps need it, and the
// credential is kept only to tell a guest's refusal from an account's.
template<class T>
platform::Task<T> runSupport(TesselClient client, TesselRequest request, std::optional<SupportCredential> credential)
{
    const TransportResponse response = co_await client.answer(request);
    TesselClient::requireSupportSuccess(response, request, credential);
    co_return TesselClient::decode<T>(response, request);
}

// The body is encoded inside the task, so that a failure to encode reaches the caller unsent.
template<class T, class Body>
platform::Task<T> runSupportBody(TesselClient client, TesselRequest request,
                                 std::optional<SupportCredential> credential, Body body)
{
    TesselClient::attachJSON(request, json::encode(body, json::Form::Tessel));
    co_return co_await runSupport<T>(std::move(client), std::move(request), std::move(credential));
}

// Drops the decoded value but still awaits the inner task, so refusals and decoding errors reach
// the caller. T appears in no parameter and has to be named at the call.
template<class T, class Body>
platform::Task<void> runSupportDiscarding(TesselClient client, TesselRequest request,
                                          std::optional<SupportCredential> credential, Body body)
{
    co_await runSupportBody<T, Body>(std::move(client), std::move(request), std::move(credential), std::move(body));
}

// The answer still passes through decode, as Empty. runPart is the variant that leaves a
// successful body unread.
platform::Task<void> runSupportEmpty(TesselClient client, TesselRequest request, SupportCredential credential)
{
    co_await runSupport<TesselClient::Empty>(std::move(client), std::move(request), std::move(credential));
}

// Success is decided by the status alone, which is why the caller can give the request a small
// answer cap.
platform::Task<void> runPart(TesselClient client, TesselRequest request, SupportCredential credential)
{
    const TransportResponse response = co_await client.answer(request);
    TesselClient::requireSupportSuccess(response, request, credential);
}

// The check compares the sink's whole size with the declared one, so the sink must start out empty
// and be a device whose size() reports what was written. With 10 bytes already in it, a complete
// 100-byte file appended to them would count as 110 and be rejected.
platform::Task<void> runDownload(TesselClient client, TesselRequest request, SupportCredential credential,
                                 qint64 bytes, QIODevice *sink)
{
    const TransportResponse response = co_await client.answer(request, sink);
    // The refusal test has to come first; otherwise a refused download would be reported as a file
    // of the wrong size.
    TesselClient::requireSupportSuccess(response, request, credential);
    if (sink->size() != bytes) {
        TesselClient::logger().log(LogLevel::error,
                                   request.label() + u" delivered "_s + QString::number(sink->size())
                                       + u" bytes of a file of "_s + QString::number(bytes),
                                   {__FILE__, "downloadSupportFile", __LINE__});
        throw TesselError::invalidResponse();
    }
}

platform::Task<qint64> runClaim(TesselClient client, TesselRequest request, SupportCredential credential,
                                wire::ClaimBody body)
{
    const auto receipt = co_await runSupportBody<wire::ClaimReceipt>(std::move(client), std::move(request),
                                                                     std::move(credential), std::move(body));
    co_return receipt.claimed;
}

// The public methods call this while they build the request, so an error from the check of the id
// leaves the method itself and not the returned task.
QString ticketPath(const QString &id)
{
    return u"support/tickets/"_s + TesselClient::supportPathSegment(id);
}

QString attachmentPath(const QString &id)
{
    return u"support/attachments/"_s + TesselClient::supportPathSegment(id);
}

} // namespace

// Checks the text and then encodes it for use as one path segment. Letters, digits, hyphens and
// underscores stay as they are, while the third argument forces the dot and the tilde to be
// encoded as well, which Qt would leave alone by default: "v1.2~a" becomes "v1%2E2%7Ea". Other
// characters are encoded from their UTF-8 bytes, so the result is pure ASCII and fromLatin1 loses
// nothing.
QString TesselClient::supportPathSegment(const QString &text)
{
    checkPathSegment(text);
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArray(), ".~"));
}

// Returns quietly on success and otherwise always throws, so code after a call may take the answer
// as good. Support calls thus fail with a SupportServiceError, which carries the status, the
// service's reason if it could be read and whether a guest was asking.
void TesselClient::requireSupportSuccess(const TransportResponse &response, const TesselRequest &request,
                                         const std::optional<SupportCredential> &credential)
{
    if (response.isSuccess())
        return;
    std::optional<QString> reason;
    // An empty body or an HTML page from a gateway does not decode as a refusal. That must not
    // hide the status, so the decoding error is swallowed and the reason stays unset.
    try {
        reason = json::decode<wire::Refusal>(response.body).reason;
    } catch (const json::DecodeError &) {
    }
    // Without a credential the last argument is false, so such a call is not treated as a guest's.
    const SupportServiceError error(int(response.status), reason, credential && credential->isGuest());
    logger().log(LogLevel::warning, request.label() + u" refused: "_s + error.safeDescription(),
                 {__FILE__, "requireSupportSuccess", __LINE__});
    throw error;
}

platform::Task<SupportCapabilities> TesselClient::supportCapabilities() const
{
    // The empty braces stand for no credential, both in the request and in the task, so this call
    // works before anyone has signed in.
    return runSupport<SupportCapabilities>(*this, supportRequest(*this, u"support/capabilities"_s, {}, "GET", {}), {});
}

platform::Task<SupportPage> TesselClient::supportTickets(std::optional<QString> status, std::optional<QString> cursor,
                                                         SupportCredential credential) const
{
    // The two filters are independent. An absent one is left out of the query, while one that is
    // present but empty is still added.
    QueryItems query;
    if (status)
        query.append({u"status"_s, status});
    if (cursor)
        query.append({u"cursor"_s, cursor});
    return runSupport<SupportPage>(*this, supportRequest(*this, u"support/tickets"_s, query, "GET", credential),
                                   credential);
}

platform::Task<SupportDetail> TesselClient::supportTicket(QString id, SupportCredential credential) const
{
    return runSupport<SupportDetail>(*this, supportRequest(*this, ticketPath(id), {}, "GET", credential), credential);
}

platform::Task<SupportMessagePage> TesselClient::supportTicketEvents(QString id, qint64 beforeSequence,
                                                                     SupportCredential credential) const
{
    const QueryItems query{{u"beforeSequence"_s, QString::number(beforeSequence)}};
    return runSupport<SupportMessagePage>(
        *this, supportRequest(*this, ticketPath(id) + u"/events"_s, query, "GET", credential), credential);
}

// The operation id goes out exactly as given. A caller that repeats the call therefore decides
// whether the service sees the same id again. The strings can be moved into the body because the
// request does not use them.
platform::Task<SupportDetail> TesselClient::createSupportTicket(QString subject, QString body, QString operationID,
                                                                QString deviceID, SupportCredential credential) const
{
    return runSupportBody<SupportDetail>(*this, supportRequest(*this, u"support/tickets"_s, {}, "POST", credential),
                                         credential,
                                         wire::CreateTicketBody{std::move(subject), std::move(body),
                                                                std::move(operationID), std::move(deviceID)});
}

platform::Task<SupportDetail> TesselClient::postSupportMessage(QString id, QString body, QList<QString> attachmentIDs,
                                                               QString operationID, bool reopen,
                                                               SupportCredential credential) const
{
    return runSupportBody<SupportDetail>(
        *this, supportRequest(*this, ticketPath(id) + u"/messages"_s, {}, "POST", credential), credential,
        wire::MessageBody{std::move(body), std::move(attachmentIDs), std::move(operationID), reopen});
}

// One method serves both changes of state: the flag picks only the last part of the path, and the
// body is the same. For the id "42", true gives "support/tickets/42/close" and false gives
// "support/tickets/42/reopen".
platform::Task<SupportDetail> TesselClient::setSupportTicket(QString id, bool closed, qint64 version,
                                                             QString operationID, SupportCredential credential) const
{
    const QString path = ticketPath(id) + (closed ? u"/close"_s : u"/reopen"_s);
    return runSupportBody<SupportDetail>(*this, supportRequest(*this, path, {}, "POST", credential), credential,
                                         wire::StateBody{version, std::move(operationID)});
}

platform::Task<void> TesselClient::markSupportTicketRead(QString id, qint64 sequence,
                                                         SupportCredential credential) const
{
    // The answer is the ticket's detail: read whole, so an unreadable one still fails, then dropped.
    return runSupportDiscarding<SupportDetail>(
        *this, supportRequest(*this, ticketPath(id) + u"/read"_s, {}, "POST", credential), credential,
        wire::ReadBody{sequence});
}

// Begins an upload by announcing the name, size and type under the ticket. The later steps, from
// parts to completion or cancelling, address the attachment by its own id and no longer mention
// the ticket.
platform::Task<SupportUpload> TesselClient::createSupportAttachment(QString ticketID, QString name, qint64 bytes,
                                                                    QString contentType, QString operationID,
                                                                    SupportCredential credential) const
{
    return runSupportBody<SupportUpload>(
        *this, supportRequest(*this, ticketPath(ticketID) + u"/attachments"_s, {}, "POST", credential), credential,
        wire::AttachmentBody{std::move(name), bytes, std::move(contentType), std::move(operationID)});
}

platform::Task<SupportUpload> TesselClient::supportUpload(QString attachmentID, SupportCredential credential) const
{
    return runSupport<SupportUpload>(
        *this, supportRequest(*this, attachmentPath(attachmentID) + u"/upload"_s, {}, "GET", credential), credential);
}

platform::Task<void> TesselClient::uploadSupportPart(QString attachmentID, qint64 part, QByteArray data,
                                                     SupportCredential credential) const
{
    // The number is sent as the caller gave it, with no range check: part 3 of attachment "a1"
    // goes to "support/attachments/a1/parts/3".
    const QString path = attachmentPath(attachmentID) + u"/parts/"_s + QString::number(part);
    // The time allowed is computed from the size of this part. This line and the length header
    // both read data, so the move into the body has to come after them.
    TesselRequest request = supportRequest(*this, path, {}, "PUT", credential, {}, SupportTransfer::timeout(data.size()));
    request.maxAnswerBytes = refusalBytes;
    request.setHeader("Content-Type", "application/octet-stream");
    request.setHeader("Content-Length", QByteArray::number(data.size()));
    request.body = std::move(data);
    return runPart(*this, std::move(request), std::move(credential));
}

platform::Task<SupportFile> TesselClient::completeSupportUpload(QString attachmentID,
                                                                SupportCredential credential) const
{
    return runSupportBody<SupportFile>(
        *this, supportRequest(*this, attachmentPath(attachmentID) + u"/complete"_s, {}, "POST", credential),
        credential, wire::CompleteBody{});
}

platform::Task<void> TesselClient::cancelSupportUpload(QString attachmentID, SupportCredential credential) const
{
    // The path is the one supportUpload reads; only the method differs.
    TesselRequest request = supportRequest(*this, attachmentPath(attachmentID) + u"/upload"_s, {}, "DELETE", credential);
    return runSupportEmpty(*this, std::move(request), std::move(credential));
}

// The task keeps just the pointer and takes no ownership, so the sink must stay alive until the
// task has finished. The declared size of the file drives the timeout, the answer cap and the
// final check.
platform::Task<void> TesselClient::downloadSupportFile(SupportFile file, SupportCredential credential,
                                                       QIODevice *sink) const
{
    TesselRequest request = supportRequest(*this, attachmentPath(file.id) + u"/download"_s, {}, "GET", credential, {},
                                           SupportTransfer::timeout(file.bytes));
    // The file is taken up to its declared size; a refusal's short text still fits.
    request.maxAnswerBytes = std::max(file.bytes, refusalBytes);
    // For a 1000-byte file the cap is 65536, so an answer that is too long can still get under it.
    // runDownload receives the declared size in order to catch that case.
    return runDownload(*this, std::move(request), std::move(credential), file.bytes, sink);
}

// The request goes out without a credential; the guest token travels in the body alone.
platform::Task<void> TesselClient::registerSupportGuest(QString token) const
{
    return runSupportDiscarding<wire::IdReceipt>(*this, supportRequest(*this, u"support/guests"_s, {}, "POST", {}), {},
                                                 wire::GuestBody{std::move(token)});
}

// Two identities take part: the account signs the request as its credential, and the guest token
// goes along in an extra header. The result is the claimed number from the service's receipt.
platform::Task<qint64> TesselClient::claimSupportTickets(QString guestToken, QString sessionToken,
                                                         QString operationID) const
{
    // The credential is a named local because it is needed twice, to build the request and again
    // in the task, which gets its own copy.
    const SupportCredential credential = SupportCredential::account(std::move(sessionToken));
    TesselRequest request = supportRequest(*this, u"support/claims"_s, {}, "POST", credential,
                                           {{u"X-Tessel-Support-Guest"_s, guestToken}});
    return runClaim(*this, std::move(request), credential, wire::ClaimBody{std::move(operationID)});
}

// Here the id is part of the JSON body and needs no path encoding, whereas
// deleteSupportSubscription puts it into the path and has to pass it through supportPathSegment.
platform::Task<void> TesselClient::createSupportSubscription(QString id, QString token, QString environment,
                                                             SupportCredential credential) const
{
    return runSupportDiscarding<wire::IdReceipt>(
        *this, supportRequest(*this, u"support/subscriptions"_s, {}, "POST", credential), credential,
        wire::SubscriptionBody{std::move(id), std::move(token), std::move(environment)});
}

platform::Task<void> TesselClient::deleteSupportSubscription(QString id, SupportCredential credential) const
{
    TesselRequest request =
        supportRequest(*this, u"support/subscriptions/"_s + supportPathSegment(id), {}, "DELETE", credential);
    return runSupportEmpty(*this, std::move(request), std::move(credential));
}

} // namespace tessel
