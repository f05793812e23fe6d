#include "DevServices/Tessel/DevExchange.h"

#include "DevServices/Http/LoopbackHttpServer.h"

using namespace Qt::StringLiterals;

namespace devservices {

std::optional<QByteArray> DevRequest::header(QByteArrayView name) const
{
    return devhttp::headerValue(headers, name);
}

std::optional<QString> DevRequest::bearerToken() const
{
    const std::optional<QByteArray> value = header("Authorization");
    constexpr QByteArrayView scheme = "Bearer ";
    if (!value || !value->startsWith(scheme))
        return std::nullopt;
    return QString::fromUtf8(value->mid(scheme.size()));
}

DevResponse DevResponse::json(QByteArray body, int status)
{
    return {status, std::move(body), {{"Content-Type", "application/json"}}};
}

DevResponse DevResponse::emptyObject(int status)
{
    return json("{}", status);
}

DevResponse DevResponse::error(int status, const QString &reason)
{
    platform::json::Writer writer(platform::json::Form::Tessel);
    writer.beginObject();
    writer.writeKey(u"error");
    writer.writeString(QStringView(reason));
    writer.endObject();
    return json(writer.toByteArray(), status);
}

DevResponse DevResponse::badField(const QString &field, const QString &problem)
{
    return error(400, field + u": "_s + problem);
}

DevResponse DevResponse::refusal(int status, const QString &reason)
{
    platform::json::Writer writer(platform::json::Form::Tessel);
    writer.beginObject();
    writer.writeKey(u"reason");
    writer.writeString(QStringView(reason));
    writer.endObject();
    return json(writer.toByteArray(), status);
}

DevResponse DevResponse::notModified()
{
    return {304, {}, {}};
}

DevResponse DevResponse::html(const QString &page, int status)
{
    return {status, page.toUtf8(), {{"Content-Type", "text/html; charset=utf-8"}, {"Cache-Control", "no-store"}}};
}

DevResponse DevResponse::redirect(const QString &location)
{
    return {303, {}, {{"Location", location.toUtf8()}, {"Cache-Control", "no-store"}}};
}

std::vector<DevRequest> requestsMatching(const std::deque<DevRequest> &received, const QByteArray &method,
                                         const QString &path)
{
    std::vector<DevRequest> matching;
    std::copy_if(received.cbegin(), received.cend(), std::back_inserter(matching), [&](const DevRequest &request) {
        return request.method == method && (request.path == path || request.route == path);
    });
    return matching;
}

} // namespace devservices
