#pragma once

#include "Platform/Tasks/Task.h"

#include <QtCore/qpointer.h>
#include <QtCore/qstring.h>
#include <QtCore/qurl.h>
#include <QtGui/qwindow.h>

#include <functional>
#include <optional>

namespace tessel {

class WebSignInCallbacks;

// One web sign-in in the desktop's browser. The page opens in the user's browser; the service
// redirects it to the application's callback scheme, whose handler (a second process of the
// application) hands the address to this one, where it ends the wait. Serves one open() at a time.
class BrowserSession
{
public:
    // Opens an address in the desktop's browser; false when it could not be started.
    using Launcher = std::function<bool(const QUrl &url)>;

    // The anchor is the window the sign-in belongs to; without one nothing is shown.
    BrowserSession(QPointer<QWindow> anchor, WebSignInCallbacks &callbacks, Launcher launch = {});

    const QPointer<QWindow> &anchor() const { return m_anchor; }

    // The callback address, or none when the user cancelled the wait. Throws
    // TesselError::invalidResponse when nothing could be shown, CancellationError when the
    // calling task is cancelled.
    platform::Task<std::optional<QString>> open(QUrl url, QString callbackScheme);

    // QDesktopServices.
    static bool openInDesktopBrowser(const QUrl &url);

private:
    QPointer<QWindow> m_anchor;
    QPointer<WebSignInCallbacks> m_callbacks;
    Launcher m_launch;
};

} // namespace tessel
