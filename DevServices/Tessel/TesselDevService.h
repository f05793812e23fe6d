#pragma once

#include "DevServices/Http/LoopbackHttpServer.h"
#include "DevServices/Http/StateFiles.h"
#include "DevServices/Tessel/DevAccounts.h"
#include "DevServices/Tessel/DevExchange.h"

#include <QtCore/qurl.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace devservices {

class TesselDevService;

// One area of the service (health, accounts, diagnostics, ...): its state and its routes.
class DevArea
{
public:
    virtual ~DevArea() = default;
    virtual void registerRoutes(TesselDevService &service) = 0;
    // What the area keeps across restarts when its service keeps its state; none when it keeps nothing.
    virtual std::optional<devhttp::StatePart> statePart() { return std::nullopt; }
};

// A development double of the Tessel service on loopback: every endpoint under "/<project>/v1/",
// its state in memory. Tests start it in-process on a free port, make calls fail on purpose and read
// what it received; the development services program starts it on a fixed port.
class TesselDevService : public devhttp::LoopbackHttpServer
{
    Q_OBJECT

public:
    struct Options
    {
        QString projectID = QStringLiteral("cinderly");
        // 0 picks a free port.
        quint16 port = 0;
        QString productionVersion = QStringLiteral("1.0");
        QString minimumVersion = QStringLiteral("1.0");
        bool diagnosticsEnabled = true;
        std::chrono::milliseconds assertionLifetime = std::chrono::hours(1);
        // The scheme the application's sign-in callback returns through.
        QString authCallbackScheme = QStringLiteral("com.halvo.cinderly.auth");
    };

    // How the next matching calls fail instead of (or besides) being handled.
    struct Failure
    {
        // Answer this status with an error body; the call is not handled.
        std::optional<int> status;
        // With a status: the body is the refusal {"reason": reason} instead.
        std::optional<QString> reason;
        // Hold the answer back this long.
        std::chrono::milliseconds delay{0};
        // Answer bytes that are not JSON in place of the body.
        bool malformedBody = false;
        // How many matching calls fail.
        int times = 1;
    };

    using Handler = std::function<DevResponse(const DevRequest &)>;

    // Listens on 127.0.0.1; isListening() tells whether the port could be had.
    explicit TesselDevService(Options options, QObject *parent = nullptr);
    explicit TesselDevService(QObject *parent = nullptr);
    ~TesselDevService() override;

    const Options &options() const { return m_options; }
    // The base address (baseURL(), the one a client configuration takes), the project and "v1".
    QUrl apiRootURL() const;

    // Joins an area: it registers its routes at once and lives as long as the service.
    void addArea(std::unique_ptr<DevArea> area);
    // For the areas: answers this method on a path below the API root, where "{}" stands for one
    // segment ("apps/{}/clicks"). A later route for the same method and pattern wins.
    void route(const QByteArray &method, const QString &pattern, Handler handler);
    // For the pages a browser opens outside the API: answers this method on this exact path
    // ("/auth/authorize"). A request there carries its full path.
    void page(const QByteArray &method, const QString &path, Handler handler);
    DevAccounts &accounts() { return m_accounts; }
    // The area of a type, for tests that look at or change its state.
    template<class Area>
    Area &area()
    {
        for (const auto &each : m_areas) {
            if (auto *found = dynamic_cast<Area *>(each.get()))
                return *found;
        }
        throw std::logic_error("no such area in the Tessel development service");
    }

    // What the service keeps of the requests it received, so that a double that runs for days does
    // not grow without end: the most recent ones, each body cut to its first bytes.
    static constexpr std::size_t keptRequests = 256;
    static constexpr qsizetype keptBodyBytes = 64 * 1024;

    // For tests: the next calls of this method to this route pattern or concrete path fail.
    void failNext(const QByteArray &method, const QString &path, Failure failure);
    // The files of what the service keeps across restarts when it keeps its state: the accounts and
    // sessions, then each area's.
    std::vector<devhttp::StatePart> stateParts();

    // The kept requests, oldest first.
    const std::deque<DevRequest> &received() const { return m_received; }
    // Kept requests of this method to this route pattern or concrete path.
    std::vector<DevRequest> received(const QByteArray &method, const QString &path) const;

Q_SIGNALS:
    // The request as it came, body whole.
    void requestReceived(const devservices::DevRequest &request);
    // After each answered request: what it changed may need saving.
    void stateChanged();

protected:
    devhttp::Response answer(const QHttpServerRequest &request) override;

private:
    struct Route
    {
        QByteArray method;
        QString pattern;
        QStringList segments;
        Handler handler;
    };

    void registerAreas();
    const Route *match(const QByteArray &method, const QString &path, QStringList &captures) const;
    // 405 with the methods the path takes, or 404 when it takes none.
    DevResponse missingRoute(const QString &path) const;
    std::optional<Failure> takeFailure(const QByteArray &method, const QString &path, const QString &pattern);

    Options m_options;
    DevAccounts m_accounts;
    std::vector<Route> m_routes;
    std::vector<Route> m_pages;
    std::vector<std::unique_ptr<DevArea>> m_areas;
    std::vector<ScriptedFailure<Failure>> m_failures;
    std::deque<DevRequest> m_received;
};

} // namespace devservices
