#include "DevServices/Cinderly/CinderlyCall.h"

#include "Platform/Json/Json.h"

namespace devservices {

namespace {

struct EnvelopeDetail
{
    QString code;
    QString message;
    bool retryable = false;
    std::optional<cinderly::models::JSONValue::Object> details;
};
struct Envelope
{
    EnvelopeDetail error;
    QString requestId;
};
BOOST_DESCRIBE_STRUCT(EnvelopeDetail, (), (code, message, retryable, details))
BOOST_DESCRIBE_STRUCT(Envelope, (), (error, requestId))

} // namespace

QByteArray errorEnvelope(const QString &code, const QString &message, bool retryable, const QString &requestID,
                         const std::optional<cinderly::models::JSONValue::Object> &details)
{
    return cinderly::models::CinderlyJSON::encode(Envelope{{code, message, retryable, details}, requestID});
}

DevResponse CinderlyCall::refuse(int status, const QString &code, const QString &message, bool retryable,
                                 std::optional<cinderly::models::JSONValue::Object> details) const
{
    return DevResponse::json(errorEnvelope(code, message, retryable, requestID, details), status);
}

} // namespace devservices
