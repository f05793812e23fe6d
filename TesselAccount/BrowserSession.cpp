#include "TesselAccount/BrowserSession.h"

#include "TesselAccount/WebSignInCallbacks.h"

#include "TesselCore/TesselError.h"

#include "Platform/Tasks/SignalAwaiter.h"

#include <QtGui/qdesktopservices.h>

#include <utility>

namespace tessel {

namespace {

// Closes the box when the wait ends any other way than through an outcome (cancelled task).
class WaitingScope
{
public:
    explicit WaitingScope(WebSignInCallbacks *callbacks) : m_callbacks(callbacks) {}
    ~WaitingScope()
    {
        if (m_callbacks)
            m_callbacks->end();
    }
    WaitingScope(const WaitingScope &) = delete;
    WaitingScope &operator=(const WaitingScope &) = delete;

private:
    QPointer<WebSignInCallbacks> m_callbacks;
};

} // namespace

BrowserSession::BrowserSession(QPointer<QWindow> anchor, WebSignInCallbacks &callbacks, Launcher launch)
    : m_anchor(std::move(anchor)), m_callbacks(&callbacks), m_launch(launch ? std::move(launch) : openInDesktopBrowser)
{
}

bool BrowserSession::openInDesktopBrowser(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

platform::Task<std::optional<QString>> BrowserSession::open(QUrl url, QString callbackScheme)
{
    // The scheme is registered by the desktop entry; the address itself is checked by the caller.
    static_cast<void>(callbackScheme);
    if (!m_anchor || !m_callbacks || !m_callbacks->begin())
        throw TesselError::invalidResponse();
    const WaitingScope scope(m_callbacks);
    if (!m_launch(url))
        throw TesselError::invalidResponse();
    // Nothing can arrive before this wait: outcomes come from the event loop.
    const auto [returned, address] = co_await platform::emitted(m_callbacks.data(), &WebSignInCallbacks::finished);
    if (!returned)
        co_return std::nullopt;
    co_return address;
}

} // namespace tessel
