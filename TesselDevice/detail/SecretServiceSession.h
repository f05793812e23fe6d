#pragma once

#include "TesselDevice/detail/SecretServiceTypes.h"

#include <QtCore/qbytearray.h>
#include <QtDBus/qdbusextratypes.h>

namespace tessel::detail {

class SecretServiceBus;

// One session with the Secret Service, through which secrets travel. Secrets are encrypted with a
// key agreed by Diffie-Hellman, so they never cross the bus readable; a service that offers no
// encryption gets them as they are, the only form it knows. Closed when it goes.
class SecretServiceSession
{
public:
    // Throws SecretServiceFailure.
    explicit SecretServiceSession(SecretServiceBus &bus);
    ~SecretServiceSession();

    SecretServiceSession(const SecretServiceSession &) = delete;
    SecretServiceSession &operator=(const SecretServiceSession &) = delete;

    const QDBusObjectPath &path() const { return m_path; }
    bool isEncrypted() const { return !m_key.isEmpty(); }

    SecretServiceSecret encode(const QByteArray &value) const;
    // Throws SecretServiceFailure when the secret cannot be decoded.
    QByteArray decode(const SecretServiceSecret &secret) const;

private:
    bool openEncrypted();
    void openPlain();
    void close();

    SecretServiceBus &m_bus;
    QDBusObjectPath m_path{SecretServiceNames::none};
    // The AES-128 key; empty for a plain session.
    QByteArray m_key;
};

} // namespace tessel::detail
