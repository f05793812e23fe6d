/*
 * Tracks a browser sign-in as one flag that begin() raises and take() lowers. Because deliver(),
 * cancel() and end() all go through take(), a wait ends once and gives at most one finished
 * signal.
 */
#include "TesselAccount/WebSignInCallbacks.h"

namespace tessel {

WebSignInCallbacks::WebSignInCallbacks(QObject *parent) : QObject(parent) {}

bool WebSignInCallbacks::begin()
{
    if (m_waiting)
        return false;
    m_waiting = true;
    Q_EMIT waitingChanged();
    return true;
}

void WebSignInCallbacks::end()
{
    take();
}

bool WebSignInCallbacks::take()
{
    if (!m_waiting)
        return false;
    m_waiting = false;
    Q_EMIT waitingChanged();
    return true;
}

bool WebSignInCallbacks::deliver(const QString &address)
{
    if (!take())
        return false;
    // The flag is already down here, so a slot may call begin() again.
    Q_EMIT finished(true, address);
    return true;
}

bool WebSignInCallbacks::cancel()
{
    if (!take())
        return false;
    Q_EMIT finished(false, QString());
    return true;
}

} // namespace tessel

#include "moc_WebSignInCallbacks.cpp"
