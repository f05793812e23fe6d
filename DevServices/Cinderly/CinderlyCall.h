#pragma once

#include "DevServices/Tessel/DevExchange.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"
#include "CinderlyModels/Foundation/JSONValue.h"

#include <QtCore/qstring.h>

#include <optional>

namespace devservices {

// One authorised call of the Cinderly development service as a route handler sees it.
struct CinderlyCall
{
    const DevRequest &request;
    // The account the credential names; empty on routes that need none.
    QString accountID;
    // How it was authorised: "tessel-token", "tessel-assertion" or empty.
    QString credential;
    // The assertion's expiry, milliseconds since 1970.
    std::optional<qint64> credentialExpiresAt;
    // The "X-Request-Id" of the answer, also the envelope's "requestId".
    QString requestID;

    // The record in the service's JSON form.
    template<class T>
    DevResponse record(const T &value, int status = 200) const
    {
        return DevResponse::json(cinderly::models::CinderlyJSON::encode(value), status);
    }
    // The service's refusal envelope.
    DevResponse refuse(int status, const QString &code, const QString &message, bool retryable = false,
                       std::optional<cinderly::models::JSONValue::Object> details = std::nullopt) const;
    DevResponse noContent() const { return {204, {}, {}}; }
};

// The service's checks of what a client writes. Each check of a present value that fails
// keeps the first failure, which refusal() answers with 422 "validation_failed" and the field
// named in details.fields.
class FieldChecks
{
public:
    explicit FieldChecks(const CinderlyCall &call) : m_call(call) {}

    // A name of the time-zone database ("Europe/Berlin").
    FieldChecks &timeZone(const QString &field, const std::optional<QString> &id);
    // At most that many Unicode scalars.
    FieldChecks &text(const QString &field, const std::optional<QString> &text, qsizetype maxScalars);

    std::optional<DevResponse> refusal() const;

private:
    void fail(const QString &field, const QString &message);

    const CinderlyCall &m_call;
    QString m_field;
    QString m_message;
};

// A name of the time-zone database ("Europe/Berlin"), the only zones the service takes.
bool isZoneName(const QString &id);

// The service's limits on texts.
namespace textLimits {
inline constexpr qsizetype smokerName = 50;
inline constexpr qsizetype smokeTitle = 100;
inline constexpr qsizetype foodLabel = 100;
inline constexpr qsizetype foodNotes = 2000;
inline constexpr qsizetype entryText = 2000;
inline constexpr qsizetype smokeNotes = 10000;
} // namespace textLimits

// {"error": {"code", "message", "retryable", "details"?}, "requestId"}.
QByteArray errorEnvelope(const QString &code, const QString &message, bool retryable, const QString &requestID,
                         const std::optional<cinderly::models::JSONValue::Object> &details = std::nullopt);

} // namespace devservices
