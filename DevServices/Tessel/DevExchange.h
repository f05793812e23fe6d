#pragma once

#include "Platform/Json/Json.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qurlquery.h>

#include <optional>
#include <utility>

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
    // A refusal that names its reason code: {"reason": code}.
    static DevResponse refusal(int status, const QString &reason);
    static DevResponse notModified();
    // A page for a browser.
    static DevResponse html(const QString &page, int status = 200);
    // Sends the browser on to the address.
    static DevResponse redirect(const QString &location);
};

} // namespace devservices
