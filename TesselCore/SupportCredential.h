#pragma once

#include <QtCore/qmap.h>
#include <QtCore/qstring.h>

#include <iosfwd>
#include <optional>

namespace tessel {

// How a support request proves who asks: the signed-in account's session token, or this
// installation's guest token. Never coded to JSON; its printed form names only the kind.
class SupportCredential
{
public:
    enum class Kind { account, guest };

    static SupportCredential account(QString sessionToken) { return {Kind::account, std::move(sessionToken)}; }
    static SupportCredential guest(QString guestToken) { return {Kind::guest, std::move(guestToken)}; }

    Kind kind() const { return m_kind; }
    bool isGuest() const { return m_kind == Kind::guest; }
    const QString &token() const { return m_token; }
    // The bearer token: the session token of an account credential.
    std::optional<QString> accountToken() const;
    // "X-Tessel-Support-Guest" for a guest credential; none for an account.
    QMap<QString, QString> headers() const;

    bool operator==(const SupportCredential &) const = default;

private:
    SupportCredential(Kind kind, QString token) : m_kind(kind), m_token(std::move(token)) {}

    Kind m_kind;
    QString m_token;
};

std::ostream &operator<<(std::ostream &stream, const SupportCredential &credential);

} // namespace tessel
