#pragma once

#include "Platform/Json/Json.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qurlquery.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace devservices {

// One request as the development service received it.
struct DevRequest
{
    QByteArray method;
    // Below the API root ("/<project>/v1/"), still percent-encoded: "apps/a%2Fb/clicks".
    QString path;
    // The pattern of the route that took it ("apps/{}/clicks"); empty when none did.
    QString route;
    // The decoded values of the route's "{}" segments, in order.
    QStringList captures;
    QUrlQuery query;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // Matched without regard to case.
    std::optional<QByteArray> header(QByteArrayView name) const;
    // The token of "Authorization: Bearer <token>", or none.
    std::optional<QString> bearerToken() const;

    // The body as a record; none when it is not one.
    template<class T>
    std::optional<T> bodyAs() const
    {
        try {
            return platform::json::decode<T>(body);
        } catch (const platform::json::DecodeError &) {
            return std::nullopt;
        }
    }
};

// What the development service answers to one request.
struct DevResponse
{
    int status = 200;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
    // A file sent in place of body, read as the connection drains, so a large one is never held
    // whole; the answer fails when it cannot be opened.
    QString bodyFile;

    static DevResponse json(QByteArray body, int status = 200);
    template<class T>
    static DevResponse record(const T &value, int status = 200)
    {
        return json(platform::json::encode(value, platform::json::Form::Tessel), status);
    }
    // The service's JSON "{}", the answer of calls that return nothing.
    static DevResponse emptyObject(int status = 200);
    // A refusal with a short reason for people reading the traffic: {"error": reason}.
    static DevResponse error(int status, const QString &reason);
    // A 400 that names the field at fault: {"error": "<field>: <problem>"}.
    static DevResponse badField(const QString &field, const QString &problem);
    // A refusal that names its reason code: {"reason": code}.
    static DevResponse refusal(int status, const QString &reason);
    static DevResponse notModified();
    // A page for a browser.
    static DevResponse html(const QString &page, int status = 200);
    // Sends the browser on to the address.
    static DevResponse redirect(const QString &location);
};

// The body as a record; none when it is not one, with `refusal` set to a 400 that names the key
// the body fails at.
template<class T>
std::optional<T> bodyOrRefusal(const DevRequest &request, DevResponse &refusal)
{
    try {
        return platform::json::decode<T>(request.body);
    } catch (const platform::json::DecodeError &error) {
        refusal = DevResponse::badField(error.path().isEmpty() ? QStringLiteral("body") : error.path(), error.description());
        return std::nullopt;
    }
}

// The requests of that method whose path or route pattern is the given one, oldest first.
std::vector<DevRequest> requestsMatching(const std::deque<DevRequest> &received, const QByteArray &method,
                                         const QString &path);

// A failure a test scripted for the next calls of a method to a path or route pattern: `failure`
// is the double's own description of it, with a count `times`.
template<class Failure>
struct ScriptedFailure
{
    QByteArray method;
    QString path;
    Failure failure;
};

// The scripted failure of a call, if any; it is dropped once it has been used as often as it asks.
template<class Failure>
std::optional<Failure> takeScriptedFailure(std::vector<ScriptedFailure<Failure>> &scripted, const QByteArray &method,
                                           const QString &path, const QString &pattern)
{
    const auto found = std::find_if(scripted.begin(), scripted.end(), [&](const ScriptedFailure<Failure> &each) {
        return each.method == method && (each.path == path || (!pattern.isEmpty() && each.path == pattern));
    });
    if (found == scripted.end())
        return std::nullopt;
    const Failure failure = found->failure;
    if (--found->failure.times <= 0)
        scripted.erase(found);
    return failure;
}

} // namespace devservices
