/*
 * Builds the account model and the service client from one shared configuration and identity, so
 * both present themselves to the service as the same application.
 */
#include "Cinderly/App/AppTessel.h"

#include "TesselAccount/AccountModel.h"
#include "TesselTransport/TesselClient.h"
#include "TesselTransport/URLSessionTransport.h"

#include "Platform/BuildInfo.h"

namespace cinderly {

tessel::TesselConfiguration appTesselConfiguration()
{
    return {QStringLiteral("cinderly"), tessel::TesselConfiguration::productionBaseURL(),
            platform::BuildInfo::authCallbackScheme()};
}

tessel::ClientIdentity appClientIdentity()
{
    tessel::ClientIdentity identity = tessel::ClientIdentity::fromBundle(platform::BuildInfo::infoDictionary());
    // Filled in only when the bundle gives no channel; one it does name is kept. AppUpdates reads
    // this channel to choose between the release page and the store.
    if (identity.channel.rawValue.isEmpty())
        identity.channel = tessel::DistributionChannel::appStore();
    return identity;
}

std::unique_ptr<tessel::AccountModel> makeAccountModel()
{
    // The keychain services and the storage are named separately; changing either name would make
    // the model look elsewhere for its state.
    return tessel::AccountModel::production(appTesselConfiguration(), appClientIdentity(),
                                            tessel::AccountModel::KeychainServices(QStringLiteral("com.halvo.Cinderly")),
                                            tessel::AccountModel::Storage(QStringLiteral("Cinderly")),
                                            QStringLiteral("Cinderly"));
}

tessel::TesselClient makeAppTesselClient()
{
    // The last argument is the online test; its constant answer means the client is never told it
    // is offline.
    return tessel::TesselClient(appTesselConfiguration(), appClientIdentity(),
                                std::make_shared<tessel::URLSessionTransport>(), [] { return true; });
}

} // namespace cinderly
