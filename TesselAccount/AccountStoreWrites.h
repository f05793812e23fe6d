#pragma once

#include "TesselCore/AccountRecords.h"

#include "Platform/Tasks/Task.h"

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tessel {

class AccountStore;

// The account model's writes to its store, in the order the model recorded the changes: each is
// handed to the credential queue the moment it is submitted, behind every earlier keychain call.
// Its outcome reaches the model on the model's thread whether or not anybody still waits for it,
// so a caller that is cancelled meanwhile never leaves the suppress-restore flag behind.
class AccountStoreWrites final : public QObject
{
    Q_OBJECT

public:
    // Called on this object's thread with each write's version and its failure (null on success).
    using Finish = std::function<void(quint64 version, const std::exception_ptr &failure)>;

    AccountStoreWrites(std::shared_ptr<AccountStore> store, Finish finish, QObject *parent);

    void submit(quint64 version, std::optional<StoredAccount> account);
    // Whether the submitted write of this version succeeded. Await it once, right after the submit.
    platform::Task<bool> outcome(quint64 version);

Q_SIGNALS:
    void finished(quint64 version);

private:
    class OutcomeScope;

    std::shared_ptr<AccountStore> m_store;
    Finish m_finish;
    // The outcomes of submitted writes until their callers take them: several can finish while a
    // caller is between two waits.
    QHash<quint64, std::optional<bool>> m_outcomes;
};

} // namespace tessel
