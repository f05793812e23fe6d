#pragma once

#include "CinderlyModels/Smokers/OwnershipChallenge.h"

#include "Platform/Json/RawValues.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <boost/describe/class.hpp>

#include <map>
#include <optional>

namespace cinderly::setup {

namespace MongooseFrame {

// One request: compact JSON with every object's keys sorted and "/" unescaped, so a read-only
// request with id 3 is exactly {"id":3,"method":"Sys.GetInfo","params":{}}.
struct Request
{
    qint64 id = 0;
    QString method;
    std::map<QString, QString> params;

    // Empty bytes when it cannot be encoded.
    QByteArray encoded() const;

    bool operator==(const Request &) const = default;
};

BOOST_DESCRIBE_STRUCT(Request, (), (id, method, params))

} // namespace MongooseFrame

// The methods that only read from the grill; the raw values are their names.
enum class ReadOnlyRPC { listEx, list, sysGetInfo, firmwareVersion, time };

constexpr auto jsonRawValues(ReadOnlyRPC)
{
    using enum ReadOnlyRPC;
    return platform::json::rawValues<ReadOnlyRPC>({{listEx, "RPC.ListEx"}, {list, "RPC.List"}, {sysGetInfo, "Sys.GetInfo"},
                                                   {firmwareVersion, "PB.GetFirmwareVersion"}, {time, "PB.GetTime"}});
}

// The request with this id and no parameters; empty bytes when it cannot be encoded.
QByteArray frame(ReadOnlyRPC method, qint64 id);

inline size_t qHash(ReadOnlyRPC method, size_t seed = 0)
{
    return ::qHash(platform::json::rawValue(method), seed);
}

// The ownership nonce to store in one of the grill's virtual-data slots ("PB.SetVirtualData").
struct NonceWrite
{
    static inline const QString method = QStringLiteral("PB.SetVirtualData");

    // The slot's name, as the service chose it.
    QString key;
    QString nonce;

    NonceWrite(QString key, QString nonce) : key(std::move(key)), nonce(std::move(nonce)) {}
    explicit NonceWrite(const models::OwnershipChallenge &challenge) : NonceWrite(challenge.virtualDataKey, challenge.nonce) {}

    // The request with the nonce under `key` and, when a password is given (even an empty one), the
    // already encoded password under "psw", which takes the nonce's place when `key` is "psw".
    // Any key is written as given: whoever takes the key from outside checks it first. Empty bytes
    // when the request cannot be encoded.
    QByteArray frame(qint64 id, const std::optional<QString> &encodedPassword) const;

    bool operator==(const NonceWrite &) const = default;
};

} // namespace cinderly::setup
