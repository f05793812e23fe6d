#pragma once

#include "CinderlyAPI/Core/HTTPTransport.h"

#include <memory>

class QNetworkAccessManager;

namespace platform {
class Clock;
struct FetchRequest;
}

namespace cinderly::api {

// The client's transport over the network. One connection pool per transport, which lives as long
// as the client that holds it; nothing else carries over between requests: no cookie is sent or
// stored, nothing is cached, and no redirect is followed (a 3xx is the answer, so a credential never
// travels to another origin). It reaches only https origins and plain http on loopback. A request
// ends when nothing moved for its timeout or when the whole exchange took longer than it, and an
// answer larger than the byte limit fails as it arrives. Lives on the thread that makes it.
class URLSessionTransport final : public HTTPTransport
{
public:
    // Answers of the service are JSON records and photos; export files go through download().
    static constexpr qint64 defaultMaxBytes = 32 * 1024 * 1024;

    // The limits run on the given clock; tests pass a TestClock. Without one, the suspending clock.
    explicit URLSessionTransport(platform::Clock *clock = nullptr, qint64 maxBytes = defaultMaxBytes);
    ~URLSessionTransport() override;

    platform::Task<HTTPResponse> data(HTTPRequest request) override;
    platform::Task<HTTPResponse> download(HTTPRequest request, QIODevice *sink, qint64 maxBytes) override;

private:
    platform::FetchRequest fetchRequest(HTTPRequest request, qint64 maxBytes) const;

    platform::Clock *m_clock;
    qint64 m_maxBytes;
    std::unique_ptr<QNetworkAccessManager> m_network;
};

} // namespace cinderly::api
