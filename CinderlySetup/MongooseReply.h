#pragma once

#include "CinderlyModels/Foundation/JSONValue.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::setup {

// A reply frame from the grill as the set-up reads it.
struct MongooseReply
{
    std::optional<qint64> id;
    // Absent when the reply has no "result"; JSON null when it is null.
    std::optional<models::JSONValue> result;
    std::optional<qint64> errorCode;
    std::optional<QString> errorMessage;

    // Nothing when the bytes are not one JSON object.
    static std::optional<MongooseReply> decode(const QByteArray &data);

    bool isError() const { return errorCode.has_value() || errorMessage.has_value(); }
    // How the grill refuses the password of a nonce write.
    bool isUnauthorized() const { return errorCode == 401; }

    bool operator==(const MongooseReply &) const = default;
};

size_t qHash(const MongooseReply &reply, size_t seed = 0);

// What the link reads from a grill before the ownership proof.
struct GrillInfo
{
    std::optional<QString> firmware;
    // The grill's clock reading, in seconds.
    std::optional<double> uptime;
    std::optional<bool> wifiConnected;

    // A string result, else its "firmwareVersion", "fw_version" or "version", the first that is a string.
    static std::optional<QString> firmwareFromResult(const std::optional<models::JSONValue> &result);
    // The result's "time" when it is a finite number that is not negative.
    static std::optional<double> grillTimeFromResult(const std::optional<models::JSONValue> &result);
    // From the result's "wifi": its "status" ("got ip" or "connected" in any case), else whether its
    // "sta_ip" is a non-empty string.
    static std::optional<bool> wifiConnectedFromResult(const std::optional<models::JSONValue> &result);

    bool operator==(const GrillInfo &) const = default;
};

size_t qHash(const GrillInfo &info, size_t seed = 0);

} // namespace cinderly::setup
