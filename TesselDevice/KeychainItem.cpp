/*
 * Stores one item through the function table in m_calls, choosing between the data-protection and
 * the login keychain by a bool that travels in each query. Reads try the first and then the
 * second; saves update or add in the first and fall back to the second only on missingEntitlement.
 * The per-keychain steps turn status codes into a value, a plain return or a thrown
 * KeychainFailure, and log the account and status but not the bytes.
 */
#include "TesselDevice/KeychainItem.h"

#include "TesselCore/TesselLogger.h"
#include "TesselDevice/KeychainFailure.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

const TesselLogger &logger()
{
    static const TesselLogger log(u"keychain"_s);
    return log;
}

QString locationName(bool dataProtection)
{
    return rawValue(dataProtection ? KeychainItem::Location::dataProtection : KeychainItem::Location::login);
}

} // namespace

QString rawValue(KeychainItem::Location location)
{
    switch (location) {
    case KeychainItem::Location::dataProtection:
        return u"data-protection"_s;
    case KeychainItem::Location::login:
        return u"login"_s;
    }
    // Reached only by a value outside the enum; the cases above cover both locations.
    return {};
}

KeychainItem::KeychainItem(QString service, QString account, QString label)
    : KeychainItem(std::move(service), std::move(account), std::move(label), KeychainCalls::secretService())
{
}

KeychainItem::KeychainItem(QString service, QString account, QString label, KeychainCalls calls)
    : m_service(std::move(service))
    , m_account(std::move(account))
    , m_label(std::move(label))
    , m_calls(std::move(calls))
{
}

KeychainQuery KeychainItem::query(bool dataProtection) const
{
    return {m_service, m_account, dataProtection};
}

std::optional<QByteArray> KeychainItem::read() const
{
    // Only an absent item leads on to the login keychain. Any other failure throws from here, so a
    // denied read is not mistaken for a missing item.
    if (auto bytes = read(true))
        return bytes;
    return read(false);
}

void KeychainItem::set(const std::optional<QByteArray> &bytes) const
{
    if (bytes) {
        save(*bytes);
        return;
    }
    // If this removal throws, the login keychain is not tried and a copy there stays.
    delete_(true);
    delete_(false);
}

std::optional<QByteArray> KeychainItem::read(bool dataProtection) const
{
    std::optional<QByteArray> result;
    const qint32 status = m_calls.copyMatching(query(dataProtection), result);
    const QString location = locationName(dataProtection);
    switch (status) {
    case KeychainStatus::success:
        logger().debug(u"Read "_s + m_account + u" from the "_s + location + u" keychain"_s);
        return result;
    // A build without the entitlement has nothing stored there, so it counts as absent and read()
    // can go on to the login keychain.
    case KeychainStatus::itemNotFound:
    case KeychainStatus::missingEntitlement:
        logger().debug(u"No "_s + m_account + u" in the "_s + location + u" keychain OSStatus="_s + QString::number(status));
        return std::nullopt;
    default: {
        const KeychainFailure failure(status);
        logger().error(u"Reading "_s + m_account + u" from the "_s + location + u" keychain failed"_s, failure);
        throw failure;
    }
    }
}

void KeychainItem::write(const QByteArray &bytes, bool dataProtection) const
{
    const KeychainQuery base = query(dataProtection);
    // Update comes first and add runs only when nothing was there to update. The label goes with
    // the add alone, so an existing item is not relabelled here.
    qint32 status = m_calls.update(base, bytes);
    if (status == KeychainStatus::itemNotFound)
        status = m_calls.add(KeychainNewItem{base, bytes, m_label});

    // The caller decides what a build without the data-protection keychain does.
    if (status == KeychainStatus::missingEntitlement)
        throw KeychainFailure(status);
    const QString location = locationName(dataProtection);
    if (status == KeychainStatus::success) {
        logger().debug(u"Saved "_s + m_account + u" in the "_s + location + u" keychain"_s);
        return;
    }
    const KeychainFailure failure(status);
    logger().error(u"Writing "_s + m_account + u" to the "_s + location + u" keychain failed"_s, failure);
    throw failure;
}

void KeychainItem::save(const QByteArray &bytes) const
{
    try {
        write(bytes, true);
    } catch (const KeychainFailure &failure) {
        // Only a missing entitlement permits the fallback. After a cancelled or denied request the
        // bytes must not land in the other keychain instead.
        if (failure.status() != KeychainStatus::missingEntitlement)
            throw;
        logger().notice(u"Data-protection keychain unavailable to this build; using the login keychain for "_s + m_account);
        write(bytes, false);
        return;
    }
    // The new bytes are already stored, so a failed cleanup must not fail the save. read() finds
    // the data-protection copy first, which hides the old login one.
    try {
        delete_(false);
    } catch (const KeychainFailure &) {
        logger().warning(u"A stale login-keychain copy of "_s + m_account + u" remains; the saved item is unaffected"_s);
    }
}

void KeychainItem::delete_(bool dataProtection) const
{
    const qint32 status = m_calls.delete_(query(dataProtection));
    switch (status) {
    case KeychainStatus::success:
        logger().debug(u"Removed "_s + m_account + u" from the "_s + locationName(dataProtection) + u" keychain"_s);
        return;
    // Nothing to remove counts as done, so deleting twice is harmless and set() can clear both
    // keychains without checking which one holds the item.
    case KeychainStatus::itemNotFound:
    case KeychainStatus::missingEntitlement:
        return;
    default: {
        const KeychainFailure failure(status);
        logger().error(u"Deleting "_s + m_account + u" from the "_s + locationName(dataProtection) + u" keychain failed"_s, failure);
        throw failure;
    }
    }
}

} // namespace tessel
