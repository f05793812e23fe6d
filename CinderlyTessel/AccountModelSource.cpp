/*
 * Forwards account questions to a model that it doesn't own, through a pointer that turns null
 * when the model is destroyed. The forwarding methods test that pointer before they use it, while
 * the identity is copied at construction and so can still be read after the model has gone.
 */
#include "CinderlyTessel/AccountModelSource.h"

#include "TesselAccount/AccountModel.h"

#include "TesselCore/TesselError.h"

namespace cinderly::api {

AccountModelSource::AccountModelSource(tessel::AccountModel &model)
    : m_model(&model)
    , m_identity(model.client().identity())
{
}

std::optional<tessel::StoredAccount> AccountModelSource::account() const
{
    return m_model ? m_model->account() : std::nullopt;
}

bool AccountModelSource::isSignedIn() const
{
    return m_model && m_model->isSignedIn();
}

platform::Task<bool> AccountModelSource::checkIn(std::chrono::nanoseconds minimumInterval)
{
    // A plain false rather than an error, since a check-in must never fail.
    if (!m_model)
        co_return false;
    co_return co_await m_model->checkIn(minimumInterval);
}

platform::Task<tessel::AccountAssertion> AccountModelSource::accountAssertion(bool refresh)
{
    // As the model answers when it holds no session.
    if (!m_model)
        throw tessel::TesselError::status(401);
    co_return co_await m_model->accountAssertion(refresh);
}

} // namespace cinderly::api
