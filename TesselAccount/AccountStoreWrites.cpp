#include "TesselAccount/AccountStoreWrites.h"

#include "TesselAccount/AccountStore.h"

#include "TesselDevice/CredentialWork.h"

#include "Platform/Tasks/SignalAwaiter.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qpointer.h>

#include <utility>

namespace tessel {

AccountStoreWrites::AccountStoreWrites(std::shared_ptr<AccountStore> store, Finish finish, QObject *parent)
    : QObject(parent), m_store(std::move(store)), m_finish(std::move(finish))
{
}

void AccountStoreWrites::submit(quint64 version, std::optional<StoredAccount> account)
{
    m_outcomes.insert(version, std::nullopt);
    CredentialWork::detail::submit([store = m_store, account = std::move(account), version, self = QPointer(this)]() mutable {
        const CredentialWork::detail::WorkScope scope;
        std::exception_ptr failure;
        try {
            store->save(account);
        } catch (...) {
            failure = std::current_exception();
        }
        // Handed to the application object, which outlives both threads; the pointer is read only
        // there, on the writes' own thread, and a write whose model has gone is dropped.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self = std::move(self), version, failure] {
            if (!self)
                return;
            if (const auto waiting = self->m_outcomes.find(version); waiting != self->m_outcomes.end())
                *waiting = !failure;
            self->m_finish(version, failure);
            Q_EMIT self->finished(version);
        }, Qt::QueuedConnection);
    });
}

// Drops the outcome's entry however its caller ends, cancelled included; the writes may have gone
// with their model by then.
class AccountStoreWrites::OutcomeScope
{
public:
    OutcomeScope(AccountStoreWrites *writes, quint64 version) : m_writes(writes), m_version(version) {}
    ~OutcomeScope()
    {
        if (m_writes)
            m_writes->m_outcomes.remove(m_version);
    }
    OutcomeScope(const OutcomeScope &) = delete;
    OutcomeScope &operator=(const OutcomeScope &) = delete;

private:
    QPointer<AccountStoreWrites> m_writes;
    quint64 m_version;
};

platform::Task<bool> AccountStoreWrites::outcome(quint64 version)
{
    const OutcomeScope scope(this, version);
    for (;;) {
        const auto found = m_outcomes.constFind(version);
        if (found == m_outcomes.cend())
            co_return false;
        if (*found)
            co_return **found;
        co_await platform::emitted(this, &AccountStoreWrites::finished);
    }
}

} // namespace tessel

#include "moc_AccountStoreWrites.cpp"
