#pragma once

#include "TesselTransport/TesselRequest.h"
#include "TesselTransport/TesselTransport.h"
#include "TesselTransport/TransportResponse.h"

#include "TesselCore/AccountRecords.h"
#include "TesselCore/ClientIdentity.h"
#include "TesselCore/OurAppDestination.h"
#include "TesselCore/PromotedApp.h"
#include "TesselCore/ServiceStatus.h"
#include "TesselCore/SupportCapabilities.h"
#include "TesselCore/SupportCredential.h"
#include "TesselCore/SupportTicketRecords.h"
#include "TesselCore/SupportUpload.h"
#include "TesselCore/TesselConfiguration.h"
#include "TesselCore/TesselError.h"
#include "TesselCore/TesselLogger.h"

#include "Platform/Json/Json.h"
#include "Platform/Tasks/Task.h"

#include <QtCore/qlist.h>
#include <QtCore/qmap.h>
#include <QtCore/qset.h>
#include <QtCore/qstring.h>
#include <QtCore/qurl.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

class QIODevice;

namespace tessel {

// One query item; without a value it is sent as the bare name.
struct QueryItem
{
    QString name;
    std::optional<QString> value;

    bool operator==(const QueryItem &) const = default;
};
using QueryItems = QList<QueryItem>;

// The answer of the apps list when the list changed: the apps and the list's entity tag.
struct AppsLoaded
{
    QList<PromotedApp> apps;
    std::optional<QString> etag;

    bool operator==(const AppsLoaded &) const = default;
};
// The answer of the apps list when the given entity tag is still current.
struct AppsUnchanged
{
    bool operator==(const AppsUnchanged &) const = default;
};
using AppsFetchResult = std::variant<AppsUnchanged, AppsLoaded>;

// The HTTP client of the Tessel service: builds each request with its address, identity headers,
// credential and time limit, sends it through the transport and turns the answer into a record or
// a TesselError. A small value; copies share the transport. Every operation works on its own copy
// of the client, so the caller's client may go away while a call runs. Cancelling the calling task
// ends a call with platform::CancellationError, never with a TesselError.
class TesselClient
{
public:
    using IsOnline = std::function<bool()>;
    using Headers = QMap<QString, QString>;
    using Timeout = std::optional<std::chrono::milliseconds>;

    // The answer of calls whose answer carries nothing of use: any JSON document reads as one.
    struct Empty
    {
        friend void jsonDecode(const platform::json::Element &, Empty &) {}
    };

    // The request bodies and private answers of the endpoints, as they travel; defined in
    // TesselClientBodies.h, which the development service reads too.
    struct CheckInBody;
    struct SignInBody;
    struct AppleStartBody;
    struct AppleCompleteBody;
    struct AppleStartResponse;
    struct DiagnosticBody;
    struct DiagnosticTicket;
    struct AppsBody;
    struct TapBody;

    static constexpr qint64 maximumDiagnosticArchiveBytes = 52'428'800;
    // Byte limits of the answers larger or smaller than TesselRequest's default: the status and
    // check-in answers are a handful of short fields; the apps catalogue lists every promoted app.
    static constexpr qint64 statusAnswerBytes = 64 * 1024;
    static constexpr qint64 appsAnswerBytes = 2 * 1024 * 1024;

    // isOnline is asked once per request before anything is sent; it and the transport must be
    // safe to use from any thread.
    TesselClient(TesselConfiguration configuration, ClientIdentity identity, std::shared_ptr<TesselTransport> transport,
                 IsOnline isOnline);

    const TesselConfiguration &configuration() const { return m_shared->configuration; }
    const ClientIdentity &identity() const { return m_shared->identity; }

    // Category "tessel.transport"; every line about a request goes through it.
    static const TesselLogger &logger();
    // The lower-case names extra headers never set.
    static const QSet<QString> &reservedHeaderNames();

    // Request construction

    // The base address, the project, "v1", then the path, whose "/" separate segments. The path is
    // taken as percent-encoded text: ids inside it are encoded first (encodedPathSegment()).
    QUrl endpointURL(const QString &path, const QueryItems &query = {}) const;
    // Accept, the identity headers, the bearer credential when a token is given (an empty token still
    // sends "Bearer "), the time limit (3 s for check-in, else 12 s, unless one is given) and the
    // extra headers that do not collide with those.
    TesselRequest makeRequest(const QString &path, const QueryItems &query, const QByteArray &method,
                              const std::optional<QString> &token, const Headers &headers = {},
                              Timeout timeout = std::nullopt) const;
    // Sets the JSON as the body and "application/json" as its content type.
    static void attachJSON(TesselRequest &request, QByteArray json);

    // Answering

    // Sends a prepared request and returns its answer, whatever the status. Throws
    // CancellationError, or TesselError::transport with "offline", "upload timed out" or
    // "unavailable" when no answer came.
    platform::Task<TransportResponse> answer(TesselRequest request, std::optional<QString> uploading = std::nullopt) const;
    // As answer(), with the body of a 2xx answer written to the sink as it arrives.
    platform::Task<TransportResponse> answer(TesselRequest request, QIODevice *sink) const;
    // As answer(), but only a status from 200 to 299 counts (TesselError::status otherwise) and its
    // body is decoded.
    template<class T>
    platform::Task<T> perform(TesselRequest request, std::optional<QString> uploading = std::nullopt) const;
    // The answer's body as a T, whatever the status; TesselError::invalidResponse when it does not read.
    template<class T>
    static T decode(const TransportResponse &response, const TesselRequest &request);

    // Generic requests

    // GET "health".
    platform::Task<ServiceStatus> fetchStatus() const;
    // A request without a body whose success is a 2xx answer carrying any JSON.
    platform::Task<void> send(QString path, QueryItems query, QByteArray method, std::optional<QString> token) const;
    template<class T>
    platform::Task<T> send(QString path, QueryItems query, QByteArray method, std::optional<QString> token,
                           Headers headers, Timeout timeout) const;
    template<class T, class Body>
    platform::Task<T> send(QString path, QueryItems query, QByteArray method, std::optional<QString> token,
                           Headers headers, Timeout timeout, Body body) const;
    // The exchanges return every answer; judging the status is the caller's.
    platform::Task<TransportResponse> exchange(QString path, QueryItems query, QByteArray method,
                                               std::optional<QString> token, Headers headers, Timeout timeout) const;
    template<class Body>
    platform::Task<TransportResponse> exchange(QString path, QueryItems query, QByteArray method,
                                               std::optional<QString> token, Headers headers, Timeout timeout,
                                               Body body) const;
    platform::Task<TransportResponse> exchange(QString path, QueryItems query, QByteArray method,
                                               std::optional<QString> token, Headers headers, Timeout timeout,
                                               QByteArray data, QString contentType) const;

    // Account and device

    platform::Task<CheckInResponse> checkIn(DeviceDescription device, std::optional<QString> token) const;
    platform::Task<AccountSummary> signIn(QString identityToken, QString nonce, QString sessionToken, QString deviceID,
                                          QString name, std::optional<QString> authorizationCode) const;
    // The address of Apple's authorization page, checked against the state and nonce hash sent.
    platform::Task<QUrl> startAppleSignIn(QString state, QString nonceHash, QString verifierHash, QString deviceID) const;
    platform::Task<AppleWebSignInResult> completeAppleSignIn(QString state, QString ticket, QString verifier,
                                                             QString sessionToken) const;
    platform::Task<AccountSummary> account(QString token) const;
    platform::Task<AccountAssertion> accountAssertion(QString token) const;
    platform::Task<void> endSession(QString token) const;
    platform::Task<void> deleteAccount(QString token) const;

    // Diagnostics

    // Files a report with the redacted description, then uploads the archive under the report's own
    // upload credential, once more after a failure without an answer or a 502 to 504. The archive
    // must hold 22 bytes to maximumDiagnosticArchiveBytes; it is never changed.
    platform::Task<DiagnosticReceipt> submitDiagnostics(QString archive, QString description, QString email,
                                                        DeviceDescription device, std::optional<QString> token,
                                                        std::optional<QString> category) const;

    // Our Apps

    platform::Task<AppsFetchResult> fetchApps(std::optional<QString> etag) const;
    // Throws PathSegmentError, before sending, for an id that cannot stand as one path segment.
    platform::Task<void> recordTap(QString appID, OurAppDestination destination) const;

    // Support. Every operation goes under "support/"; a refusal is a SupportServiceError (logged
    // once, with its safe description), an unreadable 2xx answer TesselError::invalidResponse.
    // An id that cannot stand as one path segment throws PathSegmentError before sending.

    // Percent-encodes everything but letters, digits, "-" and "_", the "." and "/" too.
    static QString supportPathSegment(const QString &text);
    // Returns for a 2xx answer, else logs and throws the refusal.
    static void requireSupportSuccess(const TransportResponse &response, const TesselRequest &request,
                                      const std::optional<SupportCredential> &credential);

    platform::Task<SupportCapabilities> supportCapabilities() const;
    platform::Task<SupportPage> supportTickets(std::optional<QString> status, std::optional<QString> cursor,
                                               SupportCredential credential) const;
    platform::Task<SupportDetail> supportTicket(QString id, SupportCredential credential) const;
    platform::Task<SupportMessagePage> supportTicketEvents(QString id, qint64 beforeSequence,
                                                           SupportCredential credential) const;
    platform::Task<SupportDetail> createSupportTicket(QString subject, QString body, QString operationID,
                                                      QString deviceID, SupportCredential credential) const;
    platform::Task<SupportDetail> postSupportMessage(QString id, QString body, QList<QString> attachmentIDs,
                                                     QString operationID, bool reopen,
                                                     SupportCredential credential) const;
    platform::Task<SupportDetail> setSupportTicket(QString id, bool closed, qint64 version, QString operationID,
                                                   SupportCredential credential) const;
    platform::Task<void> markSupportTicketRead(QString id, qint64 sequence, SupportCredential credential) const;

    platform::Task<SupportUpload> createSupportAttachment(QString ticketID, QString name, qint64 bytes,
                                                          QString contentType, QString operationID,
                                                          SupportCredential credential) const;
    platform::Task<SupportUpload> supportUpload(QString attachmentID, SupportCredential credential) const;
    platform::Task<void> uploadSupportPart(QString attachmentID, qint64 part, QByteArray data,
                                           SupportCredential credential) const;
    platform::Task<SupportFile> completeSupportUpload(QString attachmentID, SupportCredential credential) const;
    platform::Task<void> cancelSupportUpload(QString attachmentID, SupportCredential credential) const;
    // Streams the file into the sink, which must take exactly file.bytes: a longer or shorter body
    // fails as TesselError::invalidResponse, and whatever the sink holds then is no good file.
    platform::Task<void> downloadSupportFile(SupportFile file, SupportCredential credential, QIODevice *sink) const;

    platform::Task<void> registerSupportGuest(QString token) const;
    // The number of guest tickets moved to the account.
    platform::Task<qint64> claimSupportTickets(QString guestToken, QString sessionToken, QString operationID) const;
    platform::Task<void> createSupportSubscription(QString id, QString token, QString environment,
                                                   SupportCredential credential) const;
    platform::Task<void> deleteSupportSubscription(QString id, SupportCredential credential) const;

private:
    struct Shared
    {
        TesselConfiguration configuration;
        ClientIdentity identity;
        std::shared_ptr<TesselTransport> transport;
        IsOnline isOnline;
    };

    static platform::Task<TransportResponse> runAnswer(TesselClient client, TesselRequest request,
                                                       std::optional<QString> uploading, QIODevice *sink);
    template<class T>
    static platform::Task<T> runPerform(TesselClient client, TesselRequest request, std::optional<QString> uploading);
    template<class T, class Body>
    static platform::Task<T> runSend(TesselClient client, TesselRequest request, Body body);
    template<class Body>
    static platform::Task<TransportResponse> runExchange(TesselClient client, TesselRequest request, Body body);
    static platform::Task<void> runPerformDiscarding(TesselClient client, TesselRequest request);

    static void logRefused(const TesselRequest &request, qint64 status);
    static void logUnreadable(const TransportResponse &response, const TesselRequest &request);

    std::shared_ptr<const Shared> m_shared;
};

template<class T>
platform::Task<T> TesselClient::perform(TesselRequest request, std::optional<QString> uploading) const
{
    return runPerform<T>(*this, std::move(request), std::move(uploading));
}

template<class T>
T TesselClient::decode(const TransportResponse &response, const TesselRequest &request)
{
    try {
        return platform::json::decode<T>(response.body);
    } catch (const platform::json::DecodeError &) {
        logUnreadable(response, request);
        throw TesselError::invalidResponse();
    }
}

template<class T>
platform::Task<T> TesselClient::send(QString path, QueryItems query, QByteArray method, std::optional<QString> token,
                                     Headers headers, Timeout timeout) const
{
    return runPerform<T>(*this, makeRequest(path, query, method, token, headers, timeout), std::nullopt);
}

template<class T, class Body>
platform::Task<T> TesselClient::send(QString path, QueryItems query, QByteArray method, std::optional<QString> token,
                                     Headers headers, Timeout timeout, Body body) const
{
    return runSend<T, Body>(*this, makeRequest(path, query, method, token, headers, timeout), std::move(body));
}

template<class Body>
platform::Task<TransportResponse> TesselClient::exchange(QString path, QueryItems query, QByteArray method,
                                                         std::optional<QString> token, Headers headers, Timeout timeout,
                                                         Body body) const
{
    return runExchange<Body>(*this, makeRequest(path, query, method, token, headers, timeout), std::move(body));
}

template<class T>
platform::Task<T> TesselClient::runPerform(TesselClient client, TesselRequest request, std::optional<QString> uploading)
{
    const TransportResponse response = co_await client.answer(request, std::move(uploading));
    if (!response.isSuccess()) {
        logRefused(request, response.status);
        throw TesselError::status(int(response.status));
    }
    co_return decode<T>(response, request);
}

// The body is encoded inside the task, so that an encoding failure reaches the awaiting caller
// before anything is logged or sent.
template<class T, class Body>
platform::Task<T> TesselClient::runSend(TesselClient client, TesselRequest request, Body body)
{
    attachJSON(request, platform::json::encode(body, platform::json::Form::Tessel));
    co_return co_await client.perform<T>(std::move(request));
}

template<class Body>
platform::Task<TransportResponse> TesselClient::runExchange(TesselClient client, TesselRequest request, Body body)
{
    attachJSON(request, platform::json::encode(body, platform::json::Form::Tessel));
    co_return co_await client.answer(std::move(request));
}

} // namespace tessel
