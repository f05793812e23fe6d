// The two production factories of the account model.

#include "TesselAccount/AccountModel.h"

#include "TesselAccount/AccountLog.h"
#include "TesselAccount/KeychainAccountStore.h"
#include "TesselAccount/SignInCallbackChannel.h"

#include "TesselTransport/URLSessionTransport.h"

#include "TesselDevice/CredentialWork.h"
#include "TesselDevice/DeviceIdentity.h"
#include "TesselDevice/NetworkConnectivity.h"

#include "TesselCore/TesselLogger.h"

#include "Platform/UserDefaults.h"

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

// Builds a ready account model, either directly or as a coroutine that sends its device and
// credential reads through CredentialWork. One helper makes the connectivity monitor, the client
// and the store for both ways, and both start listening for sign-in callbacks once the model
// exists. They differ in how the stored account comes back: the direct way leaves it to the model
// through restoresStoredState, while the coroutine turns that off and loads or clears the account
// itself before handing the model over.
struct ProductionParts
{
    std::shared_ptr<NetworkConnectivity> connectivity;
    TesselClient client;
    std::shared_ptr<AccountStore> store;
};

// Connectivity is not monitored yet: the check-ins start it.
ProductionParts productionParts(const TesselConfiguration &configuration, const ClientIdentity &identity,
                                const AccountModel::KeychainServices &keychain)
{
    auto connectivity = std::make_shared<NetworkConnectivity>();
    // The closure keeps its own share of the monitor, so the client can ask for the state as long
    // as it lives, and moving the local pointer out below does not affect it.
    TesselClient client(configuration, identity, std::make_shared<URLSessionTransport>(),
                        [connectivity] { return connectivity->isOnline(); });
    auto store = std::make_shared<KeychainAccountStore>(keychain.account, u"Account"_s);
    return {std::move(connectivity), std::move(client), std::move(store)};
}

// The running application receives the browser sign-in's callback from a second process.
void listenForSignInCallbacks(AccountModel &model)
{
    // Given the model as its parent, which deletes it; that is why no pointer to it is kept.
    auto *channel = new SignInCallbackChannel(&model);
    // Connected before listen(), so that no callback received from the start on goes unheard.
    QObject::connect(channel, &SignInCallbackChannel::received, &model, &AccountModel::handleSignInCallback);
    channel->listen(SignInCallbackChannel::defaultFolder());
}

} // namespace

std::unique_ptr<AccountModel> AccountModel::production(const TesselConfiguration &configuration,
                                                       const ClientIdentity &identity, const KeychainServices &keychain,
                                                       const Storage &storage, const std::optional<QString> &appName)
{
    ProductionParts parts = productionParts(configuration, identity, keychain);
    auto model = std::make_unique<AccountModel>(Setup{
        .client = std::move(parts.client),
        .store = std::move(parts.store),
        .defaults = platform::UserDefaults::standard(),
        .storage = storage,
        .connectivity = std::move(parts.connectivity),
        .appName = appName,
        .restoresStoredState = true,
    });
    listenForSignInCallbacks(*model);
    return model;
}

// The parameters are taken by value because the coroutine suspends: references to the caller's
// arguments could be dangling when it resumes.
platform::Task<std::unique_ptr<AccountModel>> AccountModel::productionAsync(TesselConfiguration configuration,
                                                                            ClientIdentity identity,
                                                                            KeychainServices keychain, Storage storage,
                                                                            std::optional<QString> appName)
{
    ProductionParts parts = productionParts(configuration, identity, keychain);
    // A closure with captures is made before the await: GCC 12 destroys one made inside it twice.
    auto describeDevice = [bundleID = identity.bundleID] { return DeviceIdentity::current(bundleID); };
    DeviceDescription device = co_await CredentialWork::perform(std::move(describeDevice));
    // The store is copied into the setup and not moved, since the load below still needs it.
    auto model = std::make_unique<AccountModel>(Setup{
        .client = std::move(parts.client),
        .store = parts.store,
        .defaults = platform::UserDefaults::standard(),
        .storage = storage,
        .device = std::move(device),
        .connectivity = std::move(parts.connectivity),
        .appName = std::move(appName),
        .restoresStoredState = false,
    });
    // With the flag set the stored account must not come back, so it is not read at all;
    // persisting an empty account tries again to clear it.
    if (model->m_defaults->boolValue(storage.suppressAccountRestoreKey).value_or(false)) {
        co_await model->persist(std::nullopt);
    } else {
        auto load = [store = parts.store] { return store->load(); };
        // Cancellation gives up the whole model. Another failure still yields one, without an
        // account and with a notice, so that the application can start and the user can sign in.
        try {
            model->setAccount(co_await CredentialWork::perform(std::move(load)));
        } catch (const platform::CancellationError &) {
            throw;
        } catch (...) {
            accountLogger().error(u"The stored account could not be loaded"_s, std::current_exception());
            model->setNotice(storageNotice());
        }
    }
    // Begins only after the restore, so that a callback cannot reach the model while the stored
    // account is still being read.
    listenForSignInCallbacks(*model);
    co_return model;
}

} // namespace tessel
