#include "DevServices/Cinderly/AccountArea.h"

#include "CinderlyModels/Smokers/Session.h"

using namespace Qt::StringLiterals;

namespace devservices {

namespace {

struct Health
{
    bool ok = false;
};
BOOST_DESCRIBE_STRUCT(Health, (), (ok))

cinderly::models::ClientKind clientKind(const CinderlyCall &call)
{
    const QByteArray platform = call.request.header("X-Tessel-Platform").value_or(QByteArray());
    return platform::json::fromRawValue<cinderly::models::ClientKind>(std::string_view(platform.constData(), platform.size()))
        .value_or(cinderly::models::ClientKind::unrecognized);
}

} // namespace

void AccountArea::registerRoutes(CinderlyDevService &service)
{
    using Access = CinderlyDevService::Access;
    service.route("GET", u"api/health"_s, Access::anyone, [](const CinderlyCall &call) { return call.record(Health{true}); });
    service.route("GET", u"api/v1/session"_s, Access::signedIn, [](const CinderlyCall &call) {
        cinderly::models::Session session;
        session.accountId = call.accountID;
        session.credential = call.credential == u"tessel-assertion"_s ? cinderly::models::Session::Credential::tesselAssertion
                                                                       : cinderly::models::Session::Credential::tesselToken;
        session.client = clientKind(call);
        if (call.credentialExpiresAt)
            session.expiresAt = cinderly::models::Timestamp{*call.credentialExpiresAt};
        return call.record(session);
    });
    service.route("GET", u"api/v1/me"_s, Access::signedIn, [this](const CinderlyCall &call) { return call.record(me(call)); });
}

cinderly::models::Me AccountArea::me(const CinderlyCall &call) const
{
    cinderly::models::Me overview;
    overview.accountId = call.accountID;
    overview.limits.concurrentCooks = 2;
    overview.limits.smokers = 10;
    overview.limits.autoStopHours = {4, 8, 12, 24, 72};
    overview.settings = defaultSettings;
    overview.adapters = {{u"pitboss"_s, u"Pit Boss"_s, true}};
    overview.needsAttention = std::vector<cinderly::models::NeedsAttention>{};
    overview.serverTime = cinderly::models::Timestamp::now();
    return overview;
}

} // namespace devservices
