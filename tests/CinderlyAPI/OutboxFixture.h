#pragma once

#include "OperationsFixture.h"

#include "CinderlyAPI/Core/HTTPTransport.h"

#include "TestSupport/TemporaryFolder.h"

#include <memory>

namespace apitest {

// A transport to the double that can be cut off, as a machine without a network is.
class SwitchableTransport final : public cinderly::api::HTTPTransport
{
public:
    SwitchableTransport();
    ~SwitchableTransport() override;

    platform::Task<cinderly::api::HTTPResponse> data(cinderly::api::HTTPRequest request) override;

    bool offline = false;

private:
    std::unique_ptr<cinderly::api::HTTPTransport> m_online;
};

// The double with a signed-in account, a client that reaches it (or not), and a private folder
// standing in for the shared container.
class OutboxTest : public OperationsTest
{
protected:
    cinderly::api::CinderlyClient outboxClient() const;
    // A client whose own configuration cannot form any request.
    cinderly::api::CinderlyClient misconfiguredClient() const;
    void goOffline() { m_transport->offline = true; }
    void goOnline() { m_transport->offline = false; }

    testsupport::TemporaryFolder container;

private:
    std::shared_ptr<SwitchableTransport> m_transport = std::make_shared<SwitchableTransport>();
};

} // namespace apitest
