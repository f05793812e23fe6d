#pragma once

#include "CinderlyAPI/Core/AppIdentity.h"
#include "CinderlyAPI/Core/AssertionAuthProvider.h"
#include "CinderlyAPI/Core/CinderlyClient.h"

#include "TesselCore/ClientIdentity.h"

#include <QtCore/qurl.h>

#include <chrono>
#include <memory>
#include <optional>

namespace tessel {
class AccountModel;
}

namespace cinderly::api {

class TesselAccountSource;

// The identity of a Tessel client as the Cinderly client's identity headers carry it.
AppIdentity appIdentity(const tessel::ClientIdentity &identity, models::ClientKind clientKind);

// Builds the application's Cinderly client from the Tessel account: requests carry a short-lived
// account assertion when one can be had, and the account's session token otherwise.
struct TesselAssertionAuth
{
    TesselAssertionAuth() = delete;

    static constexpr std::chrono::seconds requestTimeout{30};
    static constexpr std::chrono::seconds refreshMargin{120};
    static constexpr std::chrono::seconds failurePause{60};
    static constexpr std::chrono::seconds rejectionPause{600};
    static constexpr std::chrono::seconds rejectionWindow{300};
    // How long to leave assertions alone when the Tessel service does not offer them.
    static constexpr std::chrono::seconds unavailablePause{600};

    // The account's Tessel identity, with this build's client kind.
    static AppIdentity identity(const TesselAccountSource &account);
    // Assertions of the account, asked for on the main thread. A Tessel status of 404, 501 or 503
    // means the service offers none: AssertionUnavailable for 600 seconds.
    static AssertionAuthProvider::Fetch assertionFetch(std::shared_ptr<TesselAccountSource> account);
    static std::shared_ptr<AssertionAuthProvider> provider(std::shared_ptr<TesselAccountSource> account);
    // Called on the main thread, once per account. The client reads the model while it lives.
    static CinderlyClient makeClient(tessel::AccountModel &account, const QUrl &baseURL,
                                     std::optional<QString> installationID, bool useAssertions, DiagnosticsSink diagnostics);
    static CinderlyClient makeClient(std::shared_ptr<TesselAccountSource> account, const QUrl &baseURL,
                                     std::optional<QString> installationID, bool useAssertions, DiagnosticsSink diagnostics);
};

} // namespace cinderly::api
