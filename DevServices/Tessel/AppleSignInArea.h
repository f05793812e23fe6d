#pragma once

#include "DevServices/Tessel/TesselDevService.h"

#include <QtCore/qhash.h>

#include <optional>

namespace devservices {

// The browser sign-in with Apple: the start hands out the authorization address for the state and
// nonce hash the device sent, the completion trades the callback's ticket, with the verifier whose
// hash was sent at the start, for the account. There is no Apple here, so the service plays Apple's
// authorization page itself, at its own origin: a page whose Continue returns to the service as
// Apple's form post would, and the service sends the browser on to the application's callback
// scheme with the state and the sign-in's ticket (Cancel sends "error=cancelled").
class AppleSignInArea final : public DevArea
{
public:
    void registerRoutes(TesselDevService &service) override;

    // The Apple user that a browser sign-in from this device stands for.
    static QString appleUserID(const QString &deviceID);

    // The ticket the callback of a started sign-in carries; none once it was used or never started.
    std::optional<QString> ticketFor(const QString &state) const;

private:
    struct Pending
    {
        QString nonceHash;
        QString verifierHash;
        QString deviceID;
        QString ticket;
    };

    DevResponse start(TesselDevService &service, const DevRequest &request);
    DevResponse complete(TesselDevService &service, const DevRequest &request);
    DevResponse authorizationPage(TesselDevService &service, const DevRequest &request) const;
    DevResponse returnFromApple(TesselDevService &service, const DevRequest &request) const;

    QHash<QString, Pending> m_pending; // by state
};

} // namespace devservices
