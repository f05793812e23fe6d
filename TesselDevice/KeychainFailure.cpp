/*
 * Turns a keychain status code into the two texts of a KeychainFailure. The localized text looks
 * up a sentence for the code and adds the number; the log text holds the number alone, and the
 * constructor stores that one for what().
 */
#include "TesselDevice/KeychainFailure.h"

#include "TesselDevice/KeychainCalls.h"

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

QString statusMessage(qint32 status)
{
    // Codes without a case share one sentence, so the number that localizedDescription() adds is
    // what tells them apart.
    switch (status) {
    case KeychainStatus::success:
        return u"no error"_s;
    case KeychainStatus::itemNotFound:
        return u"the item was not found"_s;
    case KeychainStatus::missingEntitlement:
        return u"this build may not use that keychain"_s;
    case KeychainStatus::unimplemented:
        return u"the keychain cannot do this"_s;
    case KeychainStatus::userCanceled:
        return u"the request was cancelled"_s;
    case KeychainStatus::internalComponent:
        return u"the keychain service failed"_s;
    case KeychainStatus::notAvailable:
        return u"no keychain service is available"_s;
    case KeychainStatus::authFailed:
        return u"access to the keychain was denied"_s;
    case KeychainStatus::noAnswer:
        return u"the keychain service did not answer in time"_s;
    default:
        return u"unknown error"_s;
    }
}

} // namespace

// safeDescription() reads m_status, so m_status has to stay declared before m_what: members are
// initialised in declaration order.
KeychainFailure::KeychainFailure(qint32 status)
    : m_status(status)
    , m_what(safeDescription().toStdString())
{
}

QString KeychainFailure::localizedDescription() const
{
    return u"Keychain: "_s + statusMessage(m_status) + u" ("_s + QString::number(m_status) + u')';
}

QString KeychainFailure::safeDescription() const
{
    return u"Keychain OSStatus="_s + QString::number(m_status);
}

} // namespace tessel
