#pragma once

#include "DevServices/Cinderly/CinderlyCall.h"
#include "DevServices/Cinderly/CinderlyCredentials.h"
#include "DevServices/Http/LoopbackHttpServer.h"
#include "DevServices/Http/RoutePattern.h"
#include "DevServices/Http/StateFiles.h"

#include <QtCore/qhash.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qurl.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QWebSocket;

namespace platform {
class Clock;
}

namespace devservices {

class CinderlyDevService;
class TesselDevService;

// One area of the service (account, devices, ...): its state and its routes.
class CinderlyArea
{
public:
    virtual ~CinderlyArea() = default;
    virtual void registerRoutes(CinderlyDevService &service) = 0;
    // The files of what the area keeps across restarts when its service keeps its state.
    virtual std::vector<devhttp::StatePart> stateParts() { return {}; }
};

// A development double of the Cinderly service on loopback, its state in memory. It accepts the
// account assertions and session tokens of the Tessel double it is given, refuses with the
// service's error envelope, answers conditional reads with an entity tag or 304, honours
// "Idempotency-Key" (replays marked "Idempotency-Replayed", a duplicate while the first is still
// being answered refused with "idempotency_in_flight") and names every answer with "X-Request-Id".
// Tests start it in-process on a free port and make calls fail, wait or break on purpose.
class CinderlyDevService : public devhttp::LoopbackHttpServer
{
    Q_OBJECT

public:
    struct Options
    {
        // 0 picks a free port.
        quint16 port = 0;
        // The service's clock for credential expiry and the age of idempotency keys, milliseconds
        // since 1970; the system's when unset.
        std::function<qint64()> now;
        // How many received requests are kept for tests to read; older ones are dropped.
        std::size_t receivedLimit = 256;
        // What export jobs and simulated smokers wait on; the suspending clock when unset. Tests
        // pass a TestClock.
        platform::Clock *clock = nullptr;
    };

    // How the next matching calls fail instead of (or besides) being handled.
    struct Failure
    {
        // Refuse with this status and code (the call is not handled).
        std::optional<int> status;
        QString code = QStringLiteral("internal");
        bool retryable = false;
        // Sent as "Retry-After", in whole seconds.
        std::optional<qint64> retryAfterSeconds;
        // Hold the answer back this long.
        std::chrono::milliseconds delay{0};
        // Answer bytes that are not JSON in place of the body.
        bool malformedBody = false;
        int times = 1;
    };

    using Handler = std::function<DevResponse(const CinderlyCall &call)>;
    enum class Access { signedIn, anyone };

    // The Tessel double must outlive this one: credentials are checked against it.
    CinderlyDevService(TesselDevService &tessel, Options options, QObject *parent = nullptr);
    explicit CinderlyDevService(TesselDevService &tessel, QObject *parent = nullptr);
    ~CinderlyDevService() override;

    TesselDevService &tessel() const { return m_tessel; }
    platform::Clock &clock() const { return *m_clock; }

    void addArea(std::unique_ptr<CinderlyArea> area);
    // Answers this method on a path pattern below "/" ("api/v1/devices/{}"). A later route for the
    // same method and pattern wins.
    void route(const QByteArray &method, const QString &pattern, Access access, Handler handler);
    template<class Area>
    Area &area()
    {
        for (const auto &each : m_areas) {
            if (auto *found = dynamic_cast<Area *>(each.get()))
                return *found;
        }
        throw std::logic_error("no such area in the Cinderly development service");
    }

    // WebSocket upgrades: `gate` sees each signed-in upgrade request (its route pattern matched
    // and captured) and may refuse it with a status; `accept` takes the sockets let through, with
    // the account that opened them. An upgrade without a valid credential is refused with 401.
    struct WebSocketRoute
    {
        devhttp::RoutePattern pattern;
        std::function<std::optional<int>(const CinderlyCall &call)> gate;
        std::function<void(std::unique_ptr<QWebSocket> socket, const QStringList &captures, const QString &accountID)> accept;
    };
    void webSocketRoute(WebSocketRoute route);

    // How long the service answers a write repeated under its idempotency key with the first answer.
    static constexpr std::chrono::hours idempotencyKeyLifetime{24};

    // The files of what the service keeps across restarts when it keeps its state, each area's in
    // the order the areas joined, then the answers under idempotency keys.
    std::vector<devhttp::StatePart> stateParts();
    // For the areas: their state changed outside a request (a simulated reading).
    void changed() { Q_EMIT stateChanged(); }

    // For tests: the next calls of this method to this route pattern or concrete path fail.
    void failNext(const QByteArray &method, const QString &path, Failure failure);
    const std::deque<DevRequest> &received() const { return m_received; }
    std::vector<DevRequest> received(const QByteArray &method, const QString &path) const;
    // The request line and headers of each received request as the client sent them, in order.
    const std::deque<QByteArray> &receivedHeads() const { return m_receivedHeads; }

Q_SIGNALS:
    void requestReceived(const devservices::DevRequest &request);
    // After each answered request and each change of its own: what changed may need saving.
    void stateChanged();

protected:
    devhttp::Response answer(const QHttpServerRequest &request) override;
    std::optional<devhttp::Response> refuseUpgrade(const QByteArray &head) override;

private:
    struct Route
    {
        devhttp::RoutePattern pattern;
        Access access;
        Handler handler;
    };
    // What the service remembers of a write under an idempotency key.
    struct IdempotentWrite
    {
        QByteArray fingerprint;
        std::optional<DevResponse> answer;
        // When it came, milliseconds since 1970.
        qint64 at = 0;
    };

    void registerAreas();
    void acceptWebSockets();
    // The request of a raw head, with its route captures when a WebSocket route matches it.
    const WebSocketRoute *matchWebSocket(DevRequest &request) const;
    std::optional<Failure> takeFailure(const QByteArray &method, const QString &path, const QString &pattern);
    DevResponse handle(const Route &route, const CinderlyCall &call);
    void record(DevRequest request, QByteArray head);
    // Forgets the writes past the keys' lifetime.
    void forgetOldWrites();
    devhttp::StatePart writesPart();

    TesselDevService &m_tessel;
    Options m_options;
    platform::Clock *m_clock;
    CinderlyCredentials m_credentials;
    std::vector<Route> m_routes;
    std::vector<WebSocketRoute> m_webSocketRoutes;
    std::vector<std::unique_ptr<CinderlyArea>> m_areas;
    std::vector<ScriptedFailure<Failure>> m_failures;
    std::deque<DevRequest> m_received;
    std::deque<QByteArray> m_receivedHeads;
    std::function<qint64()> m_now;
    // By account and key.
    QHash<QString, IdempotentWrite> m_writes;
    // Counts the changes of m_writes, on from run to run as the kept file's revision.
    qint64 m_writesRevision = 0;
    quint64 m_nextRequest = 1;
};

} // namespace devservices
