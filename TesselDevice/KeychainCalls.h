#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>
#include <QtCore/qglobal.h>

#include <functional>
#include <optional>

namespace tessel {

struct SecretServiceOptions;

// The status codes of keychain calls. The item logic gives a meaning only to the first three; the
// others say why the Secret Service did not do what was asked. Whatever the code, a failed call
// changed nothing the caller can see: a caller keeps the value it had and never takes a failure for
// an absent item.
namespace KeychainStatus {
inline constexpr qint32 success = 0;
inline constexpr qint32 itemNotFound = -25300;
// The build may not use that keychain.
inline constexpr qint32 missingEntitlement = -34018;

inline constexpr qint32 unimplemented = -4;
// The user cancelled the unlock prompt, or the service could not show one.
inline constexpr qint32 userCanceled = -128;
// The service failed or answered something unreadable.
inline constexpr qint32 internalComponent = -2070;
// No Secret Service on the session bus, or no session bus at all.
inline constexpr qint32 notAvailable = -25291;
// The service refused access: the keyring stayed locked although no prompt was cancelled.
inline constexpr qint32 authFailed = -25293;
// The keychain did not answer in time (a prompt nobody answered, a service that hangs).
inline constexpr qint32 noAnswer = -25308;
} // namespace KeychainStatus

// One generic-password item in one keychain: what every call finds the item by.
struct KeychainQuery
{
    QString service;
    QString account;
    // The data-protection keychain when true, the login keychain when false.
    bool dataProtection = true;

    bool operator==(const KeychainQuery &) const = default;
};

// The attributes of an item being created; the label is written only then.
struct KeychainNewItem
{
    KeychainQuery query;
    QByteArray data;
    QString label;

    bool operator==(const KeychainNewItem &) const = default;
};

// The four blocking keychain calls an item makes, each returning a status. Tests put a store of
// their own in place of the Secret Service.
struct KeychainCalls
{
    // On success `result` holds the item's bytes, or stays empty when the item holds no byte blob.
    std::function<qint32(const KeychainQuery &query, std::optional<QByteArray> &result)> copyMatching;
    std::function<qint32(const KeychainNewItem &attributes)> add;
    // Changes only the bytes of an existing item.
    std::function<qint32(const KeychainQuery &query, const QByteArray &data)> update;
    std::function<qint32(const KeychainQuery &query)> delete_;

    // The user's Secret Service on the session bus. It has one store: the data-protection keychain.
    // The login keychain holds nothing and cannot be written. Without a Secret Service every call
    // fails; nothing is ever kept anywhere else.
    static KeychainCalls secretService();
    // The Secret Service on another bus, or with other limits.
    static KeychainCalls secretService(const SecretServiceOptions &options);
};

} // namespace tessel
