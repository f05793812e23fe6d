/*
 * Sets up a support model over a development service and offers tests ways to sign in, pick files
 * and read back requests. The constructor builds the context before the model, because makeModel
 * passes that context on. Calling makeModel again gives a second model over the same context,
 * defaults, guest store and drafts folder.
 */
#include "SupportTestSupport.h"

#include "TesselTransport/URLSessionTransport.h"

#include "TesselCore/TesselToken.h"

using namespace Qt::StringLiterals;

namespace supporttest {

SupportFixture::SupportFixture()
{
    const tessel::ClientIdentity identity{u"com.halvo.Cinderly"_s, u"1.0"_s, u"7"_s,
                                          tessel::DistributionChannel::direct(), tessel::ClientPlatform::macos};
    const tessel::TesselConfiguration configuration{u"cinderly"_s, service.baseURL(), u"com.halvo.cinderly.auth"_s};
    context = std::make_shared<TestSupportContext>(tessel::TesselClient(
        configuration, identity, std::make_shared<tessel::URLSessionTransport>(), [] { return true; }));
    model = makeModel();
}

std::unique_ptr<tessel::SupportModel> SupportFixture::makeModel()
{
    // The lambdas read the fixture's fields when the model calls them, so a test may change now,
    // authorization or permissionGranted later. logStore is passed at this point, so a test that
    // sets it must call makeModel afterwards.
    tessel::SupportModel::Setup setup;
    setup.context = context;
    setup.defaults = defaults;
    setup.guestStore = guests;
    setup.filesRoot = draftsRoot();
    setup.registerForRemoteNotifications = [this] { ++registrations; };
    setup.requestNotificationPermission = [this]() -> platform::Task<bool> {
        ++permissionRequests;
        co_return permissionGranted;
    };
    setup.readAuthorization = [this]() -> platform::Task<tessel::SupportModel::Authorization> { co_return authorization; };
    setup.diagnosticStore = logStore;
    setup.clock = [this] { return now; };
    return std::make_unique<tessel::SupportModel>(std::move(setup));
}

QString SupportFixture::signIn(const QString &appleUser)
{
    const QString token = tessel::TesselToken::random();
    const devservices::DevAccount &account = service.accounts().accountForAppleUser(appleUser, u"Ada"_s);
    // The session is opened at the service first, so the token is already known there when the
    // context starts to offer it.
    service.accounts().openSession(token, account.accountID);
    context->signIn(token, account.accountID);
    return token;
}

QString SupportFixture::pickedFile(const QString &name, qint64 size) const
{
    QByteArray contents(size, Qt::Uninitialized);
    // The buffer starts uninitialised, so the loop fills it: index 25 gives z and index 26 starts
    // again at a.
    for (qsizetype index = 0; index < contents.size(); ++index)
        contents[index] = char('a' + index % 26);
    return folder.write(u"picked/"_s + name, contents);
}

QList<devservices::DevRequest> SupportFixture::received(const QByteArray &method, const QString &route) const
{
    const std::vector<devservices::DevRequest> found = service.received(method, route);
    return QList<devservices::DevRequest>(found.begin(), found.end());
}

} // namespace supporttest
