#pragma once

#include "TesselDevice/KeychainCalls.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <optional>

namespace tessel {

// One small blob of bytes kept as a generic-password item. Reads look in the data-protection
// keychain, then in the login keychain; writes go to the data-protection keychain and remove a login
// copy; a build that may not use the data-protection keychain falls back to the login keychain.
// Every call blocks on the keychain (run it through CredentialWork) and throws KeychainFailure.
// Holds no mutable state: any thread may use it.
class KeychainItem
{
public:
    enum class Location { dataProtection, login };

    // An item in the user's Secret Service.
    KeychainItem(QString service, QString account, QString label);
    KeychainItem(QString service, QString account, QString label, KeychainCalls calls);

    const QString &service() const { return m_service; }
    // Also the item's name in log lines.
    const QString &account() const { return m_account; }
    const QString &label() const { return m_label; }
    const KeychainCalls &calls() const { return m_calls; }

    // The bytes from the first keychain that has the item, or none.
    std::optional<QByteArray> read() const;
    // Saves the bytes, or removes the item from both keychains when there are none.
    void set(const std::optional<QByteArray> &bytes) const;

    // The steps of read() and set(), each for one keychain.
    std::optional<QByteArray> read(bool dataProtection) const;
    void write(const QByteArray &bytes, bool dataProtection) const;
    void save(const QByteArray &bytes) const;
    void delete_(bool dataProtection) const;

private:
    KeychainQuery query(bool dataProtection) const;

    QString m_service;
    QString m_account;
    QString m_label;
    KeychainCalls m_calls;
};

// "data-protection" or "login", as log lines name the keychain.
QString rawValue(KeychainItem::Location location);

} // namespace tessel
