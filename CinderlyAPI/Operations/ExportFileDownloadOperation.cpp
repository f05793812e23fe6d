// An export's file, fetched through the client's own transport straight to disk: the service's
// answer may send it on to storage, which gets neither the credential nor any plain-http hop
// beyond loopback, and the file appears whole or not at all. A file that cannot be written fails
// with platform::FileWriteError and its reason, never as a lost connection.

#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Operations/ExportFileDownload.h"

#include "Platform/AppPaths.h"
#include "Platform/WholeFileWrite.h"

#include <QtCore/qdir.h>
#include <QtNetwork/qhostaddress.h>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

// Passes the body on to the file and counts it for a progress bar.
class ExportProgressSink final : public QIODevice
{
public:
    ExportProgressSink(QIODevice &target, std::function<void(qint64)> progress)
        : m_target(target)
        , m_progress(std::move(progress))
    {
        open(QIODevice::WriteOnly);
    }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_target.write(data, size) != size)
            return -1;
        m_received += size;
        if (m_progress)
            m_progress(m_received);
        return size;
    }

private:
    QIODevice &m_target;
    std::function<void(qint64)> m_progress;
    qint64 m_received = 0;
};

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != u"."_s && name != u".."_s && !name.contains(u'/') && !name.contains(QChar(0));
}

bool isRedirect(qint64 status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The storage hop of a redirect: https, or plain http to loopback only, and nothing of the
// client's own headers but what the file is asked for as.
std::optional<HTTPRequest> storageRequest(const HTTPRequest &original, const HTTPResponse &redirect)
{
    const std::optional<QByteArray> location = redirect.header("Location");
    if (!location)
        return std::nullopt;
    const QUrl target = original.url.resolved(QUrl::fromEncoded(*location, QUrl::StrictMode));
    const bool loopbackHttp = target.scheme() == u"http"_s
        && (target.host() == u"localhost"_s || QHostAddress(target.host()).isLoopback());
    if (!target.isValid() || (target.scheme() != u"https"_s && !loopbackHttp) || !target.userInfo().isEmpty())
        return std::nullopt;
    HTTPRequest hop;
    hop.url = target;
    hop.method = QByteArrayLiteral("GET");
    hop.timeout = original.timeout;
    if (const std::optional<QByteArray> accept = original.header("Accept"))
        hop.setHeader(QByteArrayLiteral("Accept"), *accept);
    return hop;
}

platform::Task<HTTPResponse> receiveExport(std::shared_ptr<HTTPTransport> transport, HTTPRequest request,
                                           platform::WholeFileWriter &file, QIODevice *sink, qint64 maxBytes)
{
    HTTPResponse answer;
    try {
        answer = co_await transport->download(std::move(request), sink, maxBytes);
    } catch (...) {
        // The transport only hears that the sink refused; the file knows why.
        if (!file.failure().ok())
            throw platform::FileWriteError(file.failure());
        rethrowTransportFailure();
    }
    co_return answer;
}

std::optional<QString> requestIDOf(const HTTPResponse &answer)
{
    const std::optional<QByteArray> id = answer.header("X-Request-Id");
    return id ? std::optional<QString>(QString::fromLatin1(*id)) : std::nullopt;
}

} // namespace

platform::Task<QString> CinderlyClient::downloadExportFile(QString exportID, ExportFileDownload download) const
{
    if (!isPlainFileName(download.fileName))
        throw CinderlyError::invalidRequest(u"Bad file name"_s);
    const HTTPRequest request = co_await downloadExportRequest(exportID);

    if (!platform::AppPaths::openPrivateFolder(download.folder, true).isOpen())
        throw platform::FileWriteError(platform::FileWriteResult::fromSystemError(errno));
    const QString path = QDir(download.folder).filePath(download.fileName);
    platform::WholeFileWriter file(path, platform::WholeFileOptions::privateFile());
    if (const platform::FileWriteResult started = file.start(); !started)
        throw platform::FileWriteError(started);
    ExportProgressSink sink(file, std::move(download.progress));

    HTTPResponse answer = co_await receiveExport(transport(), request, file, &sink, download.maxBytes);
    if (isRedirect(answer.status)) {
        const std::optional<HTTPRequest> hop = storageRequest(request, answer);
        if (!hop)
            throw CinderlyError::invalidResponse(answer.status, requestIDOf(answer), u"Export sent to a refused address"_s);
        answer = co_await receiveExport(transport(), *hop, file, &sink, download.maxBytes);
        if (isRedirect(answer.status))
            throw CinderlyError::invalidResponse(answer.status, requestIDOf(answer), u"Export redirected twice"_s);
    }
    // Only a 200 carries the whole file; a partial or empty answer is not a finished download.
    if (answer.status != 200)
        throw CinderlyError::api(apiError(answer.status, answer.body, answer));
    if (const platform::FileWriteResult committed = file.commit(); !committed)
        throw platform::FileWriteError(committed);
    co_return path;
}

} // namespace cinderly::api
