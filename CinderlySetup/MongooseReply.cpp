/*
 * Reads the grill's JSON replies into plain fields, leaving absent whatever is missing or of the
 * wrong type rather than failing. MongooseReply::decode splits a frame into id, result and error;
 * the GrillInfo functions then each take such a result and pick one fact out of it. The hashes
 * cover the same fields as the defaulted equality, so equal values hash alike.
 */
#include "CinderlySetup/MongooseReply.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly::setup {

namespace {

// Mixes in whether there is a value, so an absent field and a present zero take different paths.
// The using declarations are needed because the qHash overloads of this namespace would otherwise
// hide the global ones for plain numbers and strings.
template<class T>
size_t hashOptional(const std::optional<T> &value, size_t seed)
{
    using ::qHash;
    using models::qHash;
    return value ? qHash(*value, qHashMulti(seed, true)) : qHashMulti(seed, false);
}

} // namespace

std::optional<MongooseReply> MongooseReply::decode(const QByteArray &data)
{
    models::JSONValue value;
    try {
        value = models::CinderlyJSON::decode<models::JSONValue>(data);
    } catch (const platform::json::DecodeError &) {
        return std::nullopt;
    }
    // Valid JSON that is not an object, such as [] or 3, is refused as well.
    if (!value.objectValue())
        return std::nullopt;

    MongooseReply reply;
    // A number outside the 64-bit range counts as no id, so it matches no call.
    if (const auto id = value[u"id"_s])
        reply.id = id->intValue();
    reply.result = value[u"result"_s];
    if (const auto error = value[u"error"_s]; error && error->objectValue()) {
        // A code that is not a usable number still marks an error: the reply must never pass for
        // a success.
        const auto code = (*error)[u"code"_s];
        // {"error":{"message":"busy"}} gives code -1 and the message, so isError() is true while
        // isUnauthorized() stays false.
        reply.errorCode = code ? code->intValue().value_or(-1) : -1;
        if (const auto message = (*error)[u"message"_s])
            reply.errorMessage = message->stringValue();
    }
    return reply;
}

size_t qHash(const MongooseReply &reply, size_t seed)
{
    seed = hashOptional(reply.id, seed);
    seed = hashOptional(reply.result, seed);
    seed = hashOptional(reply.errorCode, seed);
    return hashOptional(reply.errorMessage, seed);
}

std::optional<QString> GrillInfo::firmwareFromResult(const std::optional<models::JSONValue> &result)
{
    if (!result)
        return std::nullopt;
    if (auto text = result->stringValue())
        return text;
    // The order is the priority, and a member that is not a string is passed over:
    // {"fw_version":5,"version":"1.2"} gives "1.2".
    for (const QString &key : {u"firmwareVersion"_s, u"fw_version"_s, u"version"_s}) {
        if (const auto member = (*result)[key]) {
            if (auto text = member->stringValue())
                return text;
        }
    }
    return std::nullopt;
}

std::optional<double> GrillInfo::grillTimeFromResult(const std::optional<models::JSONValue> &result)
{
    if (!result)
        return std::nullopt;
    const auto time = (*result)[u"time"_s];
    const std::optional<double> seconds = time ? time->numberValue() : std::nullopt;
    // Zero is a valid reading; only negative and non-finite numbers are dropped.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0)
        return std::nullopt;
    return seconds;
}

std::optional<bool> GrillInfo::wifiConnectedFromResult(const std::optional<models::JSONValue> &result)
{
    if (!result)
        return std::nullopt;
    const auto wifi = (*result)[u"wifi"_s];
    if (!wifi)
        return std::nullopt;
    if (const auto status = (*wifi)[u"status"_s]) {
        // A status string settles the answer, whatever "sta_ip" holds: "Got IP" is true and
        // "connecting" is false. A status of another type falls through to the address.
        if (const auto text = status->stringValue()) {
            const QString lower = text->toLower();
            return lower == u"got ip"_s || lower == u"connected"_s;
        }
    }
    if (const auto address = (*wifi)[u"sta_ip"_s]) {
        if (const auto text = address->stringValue())
            return !text->isEmpty();
    }
    // Nothing here means unknown, which callers must keep apart from false.
    return std::nullopt;
}

size_t qHash(const GrillInfo &info, size_t seed)
{
    seed = hashOptional(info.firmware, seed);
    seed = hashOptional(info.uptime, seed);
    return hashOptional(info.wifiConnected, seed);
}

} // namespace cinderly::setup
