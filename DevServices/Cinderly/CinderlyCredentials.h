#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <functional>
#include <optional>
#include <variant>

namespace devservices {

struct DevRequest;
class TesselDevService;

// Decides who a request's credential names, as the service does: an account assertion of the
// Tessel double ("TesselAssertion <kid>.<payload>.<signature>", signed with its key, for this
// project, not expired) or a Tessel session token ("Bearer <token>") that the Tessel double holds
// as valid.
class CinderlyCredentials
{
public:
    struct Accepted
    {
        QString accountID;
        QString credential; // "tessel-token" or "tessel-assertion"
        std::optional<qint64> expiresAt;
    };
    struct Refused
    {
        // "unauthenticated" or "credential_expired".
        QString code;
        QString message;
        bool expired = false;
    };

    CinderlyCredentials(TesselDevService &tessel, std::function<qint64()> now);

    std::variant<Accepted, Refused> check(const DevRequest &request) const;

private:
    std::variant<Accepted, Refused> checkAssertion(const QString &value) const;
    std::variant<Accepted, Refused> checkBearer(const QString &token) const;

    TesselDevService &m_tessel;
    std::function<qint64()> m_now;
};

} // namespace devservices
