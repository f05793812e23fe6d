#pragma once

#include "CinderlyTessel/TesselAccountSource.h"

#include <QtCore/qpointer.h>

namespace tessel {
class AccountModel;
}

namespace cinderly::api {

// The application's account model as the source of the client's credentials. The model belongs to
// the application and may go before a client that still holds this: from then on nobody is signed
// in, and no check-in or assertion is asked of it.
class AccountModelSource final : public TesselAccountSource
{
public:
    explicit AccountModelSource(tessel::AccountModel &model);

    tessel::ClientIdentity clientIdentity() const override { return m_identity; }
    std::optional<tessel::StoredAccount> account() const override;
    bool isSignedIn() const override;
    platform::Task<bool> checkIn(std::chrono::nanoseconds minimumInterval) override;
    platform::Task<tessel::AccountAssertion> accountAssertion(bool refresh) override;

private:
    QPointer<tessel::AccountModel> m_model;
    // The model's Tessel client, and so its identity, never changes.
    tessel::ClientIdentity m_identity;
};

} // namespace cinderly::api
