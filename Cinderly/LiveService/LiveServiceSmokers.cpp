// Smokers as such: the service's list kept in step with the store, renamed, deleted and given
// their grill passwords.

#include "Cinderly/LiveService/LiveService.h"

#include "Cinderly/LiveService/FleetConversions.h"
#include "Cinderly/LiveService/ServiceFailures.h"

#include "CinderlyAPI/Core/VendorErrorCopy.h"
#include "CinderlyAPI/Operations/SmokerCreation.h"
#include "CinderlyModels/Smokers/Smoker.h"

#include "Platform/Tasks/TaskErrors.h"

#include <algorithm>

namespace cinderly {

// Replaces a known smoker where it stands, which keeps the list's order, and appends an unknown
// one. The held list and the store are changed together here, so smokers that come back from the
// service should go through this method.
void LiveService::upsertSmoker(const models::Smoker &smoker)
{
    const auto found = std::find_if(m_smokers.begin(), m_smokers.end(), [&](const models::Smoker &each) { return each.id == smoker.id; });
    if (found != m_smokers.end())
        *found = smoker;
    else
        m_smokers.push_back(smoker);
    if (m_store)
        m_store->upsertSmoker(makeSmoker(smoker));
}

// Creates a smoker for each grill in turn and reports successes and failures side by side, so one
// refused grill does not hide those already added. Only a missing client or a cancellation ends it
// with an exception.
platform::Task<AddedGrills> LiveService::addGrills(QList<DiscoveredGrill> grills)
{
    const api::CinderlyClient client = requireClient();
    AddedGrills added;
    for (qsizetype index = 0; index < grills.size(); ++index) {
        const DiscoveredGrill &grill = grills.at(index);
        models::CreateSmokerRequest request;
        request.name = grill.defaultName;
        request.source.value = models::CreateSmokerRequest::Source::VendorAccount{grill.vendorAccountID, grill.id};
        try {
            // One at a time: the first refusal at the account's limit stops the rest.
            const api::SmokerCreation created = co_await client.createSmoker(request);
            upsertSmoker(created.smoker);
            added.smokers.append(makeSmoker(created.smoker));
            added.addedGrillIDs.append(grill.id);
        } catch (const platform::CancellationError &) {
            // Caught ahead of the general handler, which would otherwise list the cancelled grill
            // as refused and go on to the next. Smokers created before this point stay in the held
            // list and the store.
            throw;
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            const QString message = api::VendorErrorCopy::message(error, api::VendorAction::addGrill);
            added.failures.append(AddedGrills::Failure{grill.id, grill.nickname, message});
            const QString code = refusalCode(error);
            // These failures would meet the remaining grills too, so they are not tried and get
            // the same message. With five grills and the limit reached at index 2, the result has
            // two smokers and three failures. Other failures concern one grill, and the loop goes
            // on.
            if (code == u"smoker_limit_reached" || isTransientFailure(error) || code == u"adapter_disabled") {
                for (qsizetype rest = index + 1; rest < grills.size(); ++rest)
                    added.failures.append(AddedGrills::Failure{grills.at(rest).id, grills.at(rest).nickname, message});
                break;
            }
        }
    }
    // One added grill is enough to clear the banner; when all were refused it stays.
    if (!added.smokers.isEmpty() && m_store) {
        // The grills the banner announced are in: it goes.
        if (m_store->newGrillsOnAccount() != 0)
            m_store->setNewGrillsOnAccount(0);
        if (m_store->newGrillsAccountID())
            m_store->setNewGrillsAccountID(std::nullopt);
    }
    co_return added;
}

// The name shown comes from the service's answer, not from the argument, so a failed rename
// changes nothing here.
platform::Task<void> LiveService::updateSmoker(QString smokerID, QString name)
{
    const api::CinderlyClient client = requireClient();
    const models::Smoker updated = co_await answerOrServiceError(client.updateSmoker(smokerID, name));
    upsertSmoker(updated);
}

platform::Task<void> LiveService::deleteSmoker(QString smokerID)
{
    const api::CinderlyClient client = requireClient();
    try {
        // The smoker's recordings stay with the account.
        co_await client.deleteSmoker(smokerID, true);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    // Runs after the service has accepted the deletion, so a failed call leaves the smoker in both
    // the list and the store.
    std::erase_if(m_smokers, [&](const models::Smoker &each) { return each.id == smokerID; });
    if (m_store)
        m_store->removeSmoker(smokerID);
}

// The password is only passed on; what is kept is the smoker the service sends back.
platform::Task<void> LiveService::setGrillPassword(QString smokerID, QString grillPassword)
{
    const api::CinderlyClient client = requireClient();
    const models::Smoker updated = co_await answerOrServiceError(client.setGrillPassword(smokerID, grillPassword));
    upsertSmoker(updated);
}

} // namespace cinderly
