/*
 * Builds the clients the outbox tests use, both kinds over the fixture's one shared transport, so
 * that a single flag cuts them off or reconnects them even after they were built.
 */
#include "OutboxFixture.h"

#include "CinderlyAPI/Core/AuthProviders.h"
#include "CinderlyAPI/Core/URLError.h"
#include "CinderlyAPI/Core/URLSessionTransport.h"

namespace apitest {

SwitchableTransport::SwitchableTransport() : m_online(std::make_unique<cinderly::api::URLSessionTransport>()) {}

SwitchableTransport::~SwitchableTransport() = default;

platform::Task<cinderly::api::HTTPResponse> SwitchableTransport::data(cinderly::api::HTTPRequest request)
{
    // Read anew for each request. This function is no coroutine, so the throw leaves the call
    // itself, before there is a task to await.
    if (offline)
        throw cinderly::api::URLError(cinderly::api::URLError::notConnectedToInternet);
    return m_online->data(std::move(request));
}

cinderly::api::CinderlyClient OutboxTest::outboxClient() const
{
    return cinderly::api::CinderlyClient(testConfiguration(service.baseURL()),
                                         std::make_shared<cinderly::api::TokenAuthProvider>(session), m_transport,
                                         events.sink());
}

cinderly::api::CinderlyClient OutboxTest::misconfiguredClient() const
{
    // Differs from outboxClient() only in the empty base URL.
    return cinderly::api::CinderlyClient(testConfiguration(QUrl()), std::make_shared<cinderly::api::TokenAuthProvider>(session),
                                         m_transport, events.sink());
}

} // namespace apitest
