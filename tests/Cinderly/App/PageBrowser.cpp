/*
 * Plays the browser's part of a sign-in as one coroutine: it fetches the page, posts the form back
 * to the same host, and passes the redirect's address to the callback channel on a worker.
 */
#include "PageBrowser.h"

#include "TesselAccount/SignInCallbackChannel.h"

#include "Platform/Tasks/NetworkReplyAwaiter.h"
#include "Platform/Tasks/WorkerJob.h"

#include <QtCore/qurlquery.h>
#include <QtNetwork/qnetworkreply.h>

namespace apptest {

void PageBrowser::open(const QUrl &url)
{
    platform::launch(this, browse(url));
}

// Takes the address by value, since the coroutine outlives the reference that open was given.
platform::Task<void> PageBrowser::browse(QUrl url)
{
    QNetworkReply *page = m_network.get(QNetworkRequest(url));
    co_await platform::replyFinished(page);
    page->deleteLater();
    const QUrlQuery query(url);
    QUrl action = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery);
    action.setPath(QStringLiteral("/cinderly/v1/auth/apple/return"));
    QNetworkRequest post(action);
    post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // Decoded, then encoded again for the form: a state of "a+b" is sent as "a%2Bb", as a bare
    // plus would be read as a space.
    const QByteArray form = "state=" + QUrl::toPercentEncoding(query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded))
                            + "&code=dev-code";
    QNetworkReply *returned = m_network.post(post, form);
    co_await platform::replyFinished(returned);
    const QString location = QString::fromUtf8(returned->rawHeader("Location"));
    returned->deleteLater();
    auto handOver = [location, folder = m_folder] { return tessel::SignInCallbackChannel::handOver(location, folder); };
    handedOver = co_await platform::runOnWorker(std::move(handOver));
}

} // namespace apptest

#include "moc_PageBrowser.cpp"
