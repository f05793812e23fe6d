/*
 * Builds five account models, one for each state the gallery shows, around a single test clock.
 * Four of them get a client whose gate refuses every request, so their state comes from the stored
 * account, the connectivity and the notice they are given. The fifth talks to a development
 * service in this process and starts a browser sign-in that is left waiting. That wait is what
 * settled reports, and its changes are passed on as settledChanged.
 */
#include "TesselUI/Gallery/AccountGalleryFixture.h"

#include "TesselAccount/AccountModel.h"
#include "TesselAccount/BrowserSession.h"
#include "TesselAccount/InMemoryAccountStore.h"
#include "TesselDevice/NetworkConnectivity.h"
#include "TesselDevice/PathMonitor.h"
#include "TesselTransport/TesselClient.h"
#include "TesselTransport/URLSessionTransport.h"

#include "DevServices/Tessel/TesselDevService.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"
#include "Platform/UserDefaults.h"

#include <QtGui/qwindow.h>
#include <QtQml/qjsengine.h>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

// A network that never reports a usable path.
class NeverOnline final : public PathMonitor
{
public:
    // The handler is dropped, so no path is ever reported through it.
    void start(Handler) override {}
    void cancel() override {}
};

enum class Network { online, offline };

const ClientIdentity galleryIdentity{u"com.halvo.Cinderly"_s, u"1.4"_s, u"140"_s, DistributionChannel::direct(), ClientPlatform::macos};

// Without `sending`, the model gets a client that refuses to send; only the browser wait passes
// one of its own. An online model gets no connectivity object at all, while an offline one gets a
// monitor that stays silent.
std::unique_ptr<AccountModel> galleryAccount(platform::Clock &clock, std::optional<StoredAccount> stored, Network network,
                                             std::optional<TesselClient> sending = std::nullopt,
                                             AccountModel::OpenBrowser openBrowser = {})
{
    const TesselConfiguration configuration{u"cinderly"_s, QUrl(u"https://tessel.example.invalid"_s), u"com.halvo.cinderly.auth"_s};
    // Asked before every request, so nothing is ever sent.
    TesselClient client = sending ? *sending
                                  : TesselClient(configuration, galleryIdentity, std::make_shared<URLSessionTransport>(&clock),
                                                 [] { return false; });
    auto account = std::make_unique<AccountModel>(AccountModel::Setup{
        .client = std::move(client),
        .store = std::make_shared<InMemoryAccountStore>(std::move(stored)),
        .defaults = std::make_shared<platform::UserDefaults>(),
        .storage = AccountModel::Storage(u"Cinderly"_s),
        .device = DeviceDescription{u"gallery"_s, u"Gallery"_s, u"Linux"_s, u"en_US"_s},
        .connectivity = network == Network::online
            ? nullptr
            : std::make_shared<NetworkConnectivity>([] { return std::make_shared<NeverOnline>(); }),
        .appName = u"Cinderly"_s,
        .openBrowser = std::move(openBrowser),
        .clock = &clock,
    });
    // The caller's unique_ptr owns the model, so the QML engine's garbage collector must not
    // delete it too.
    QJSEngine::setObjectOwnership(account.get(), QJSEngine::CppOwnership);
    return account;
}

StoredAccount ada(const QString &token)
{
    return StoredAccount{u"account-gallery"_s, token, u"apple-gallery"_s, u"ada@example.com"_s, u"Ada Lovelace"_s};
}

} // namespace

AccountGalleryFixture::AccountGalleryFixture(QObject *parent)
    : QObject(parent)
    , m_clock(std::make_unique<platform::TestClock>())
    , m_signedIn(galleryAccount(*m_clock, ada(u"session-gallery"_s), Network::online))
    , m_offline(galleryAccount(*m_clock, ada(u"session-gallery"_s), Network::offline))
    // A stored account without its session: the service ended it.
    , m_expired(galleryAccount(*m_clock, ada(QString()), Network::online))
    , m_signedOut(galleryAccount(*m_clock, std::nullopt, Network::online))
{
    m_signedOut->setNotice(AccountModel::Notice{u"Sign In Failed"_s, u"The browser closed before the sign-in finished."_s});

    // The sign-in page "opens" in no browser at all and stays open.
    m_service = std::make_unique<devservices::TesselDevService>();
    m_anchor = std::make_unique<QWindow>();
    // Unlike the other models' client, this one's gate lets requests through, and its base URL is
    // that of the service created just above.
    const TesselClient toService({u"cinderly"_s, m_service->baseURL(), u"com.halvo.cinderly.auth"_s}, galleryIdentity,
                                 std::make_shared<URLSessionTransport>(), [] { return true; });
    m_browserWait = galleryAccount(*m_clock, std::nullopt, Network::online, toService,
                                   [this](QUrl url, QString scheme, QPointer<QWindow> anchor) -> platform::Task<std::optional<QString>> {
                                       // m_browserWait is read when the browser is opened, not
                                       // when the lambda is made: it is still null while
                                       // galleryAccount runs and is set by the time
                                       // requestBrowserSignIn is called.
                                       BrowserSession session(std::move(anchor), m_browserWait->webSignInCallbacks(),
                                                              [](const QUrl &) { return true; });
                                       co_return co_await session.open(std::move(url), std::move(scheme));
                                   });
    // Connected before the request, so that the start of the wait is not missed.
    connect(m_browserWait.get(), &AccountModel::awaitsBrowserChanged, this, &AccountGalleryFixture::settledChanged);
    m_browserWait->requestBrowserSignIn(m_anchor.get());
    // Gives the sign-in just requested a first turn before the constructor returns. If the wait
    // begins only later, settledChanged tells the view.
    platform::runPendingTasks();
}

bool AccountGalleryFixture::settled() const
{
    return m_browserWait->awaitsBrowser();
}

AccountGalleryFixture::~AccountGalleryFixture()
{
    // The models go while the clock, the service and the anchor window still exist, because the
    // destructor's body runs before the members are destroyed.
    m_signedIn.reset();
    m_offline.reset();
    m_expired.reset();
    m_signedOut.reset();
    m_browserWait.reset();
}

} // namespace tessel

#include "moc_AccountGalleryFixture.cpp"
