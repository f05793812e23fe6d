/*
 * Fills the support, diagnostics and app screens of the gallery with models that talk to three
 * development services: one that answers, one that holds its ticket list back and one that
 * refuses. The constructor prepares the services' answers, builds the models, then launches a
 * coroutine that writes tickets and drafts through the models themselves. When that script ends it
 * sets m_ready, and from then on followListLoads counts the list loads that finish. settled
 * combines the flag, the counts and the models' states, so a view can wait until every screen
 * shows what it should.
 */
#include "TesselUI/Gallery/SupportGalleryFixture.h"

#include "TesselAccount/DiagnosticSupportContext.h"
#include "TesselAccount/DiagnosticSupportModel.h"
#include "TesselAccount/InMemorySupportGuestStore.h"
#include "TesselAccount/SupportContext.h"
#include "TesselAccount/SupportModel.h"

#include "TesselPromo/PromoModel.h"

#include "TesselTransport/TesselClient.h"
#include "TesselTransport/URLSessionTransport.h"

#include "TesselCore/DiagnosticLogStore.h"
#include "TesselCore/TesselToken.h"

#include "DevServices/Tessel/SupportArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/UserDefaults.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tessel {

namespace {

// The service passed in decides which behaviour a model meets, since its base URL is the only part
// that differs between these clients. The gate lets every request through.
TesselClient clientOf(const devservices::TesselDevService &service)
{
    return TesselClient({u"cinderly"_s, service.baseURL(), u"com.halvo.cinderly.auth"_s},
                        {u"com.halvo.Cinderly"_s, u"1.0"_s, u"7"_s, DistributionChannel::direct(), ClientPlatform::macos},
                        std::make_shared<URLSessionTransport>(), [] { return true; });
}

} // namespace

// The account side of one support screen: a guest, an account signed out, or one signed in.
class SupportGalleryFixture::Context final : public SupportContext
{
public:
    // The two optionals choose the case: neither is a guest, an account ID without a token is an
    // account signed out, and both together are an account signed in.
    Context(TesselClient client, std::optional<QString> sessionToken, std::optional<QString> accountID,
            std::shared_ptr<DiagnosticSupportContext> diagnostics = nullptr)
        : m_client(std::move(client))
        , m_sessionToken(std::move(sessionToken))
        , m_accountID(std::move(accountID))
        , m_diagnostics(std::move(diagnostics))
    {
    }

    TesselClient client() const override { return m_client; }
    std::optional<QString> sessionToken() const override { return m_sessionToken; }
    std::optional<QString> accountID() const override { return m_accountID; }
    QString deviceID() const override { return u"gallery-device"_s; }
    std::shared_ptr<DiagnosticSupportContext> diagnosticContext() const override { return m_diagnostics; }

private:
    TesselClient m_client;
    std::optional<QString> m_sessionToken;
    std::optional<QString> m_accountID;
    std::shared_ptr<DiagnosticSupportContext> m_diagnostics;
};

// A signed-in account whose reports the service takes; a report sent from the gallery gets a
// made-up reference.
class SupportGalleryFixture::DiagnosticContext final : public DiagnosticSupportContext
{
public:
    bool diagnosticsEnabled() const override { return true; }
    bool isOnline() const override { return true; }
    bool isSignedIn() const override { return true; }
    QString accountDescription() const override { return u"ada@example.com"_s; }
    QString accountEmail() const override { return u"ada@example.com"_s; }
    QString reportHeader() const override { return u"Cinderly gallery"_s; }
    // Answers at once without sending anything; the file and both texts are ignored.
    platform::Task<QString> submitDiagnostics(DiagnosticFile, QString, QString) override { co_return u"DX-4F2A-91C3"_s; }
};

SupportGalleryFixture::SupportGalleryFixture(QObject *parent)
    : QObject(parent)
    , m_service(std::make_unique<devservices::TesselDevService>())
    , m_heldService(std::make_unique<devservices::TesselDevService>())
    , m_failingService(std::make_unique<devservices::TesselDevService>())
    , m_diagnosticContext(std::make_shared<DiagnosticContext>())
{
    const auto clock = [] { return std::chrono::system_clock::now(); };
    // Made before the support models, because makeModel hands this store to each of them.
    m_logStore = std::make_shared<DiagnosticLogStore>(m_folder.filePath(u"logs"_s), std::make_shared<platform::UserDefaults>(),
                                                      clock, 3600);
    // The loading screen's list never comes; the failing one's is refused each time.
    m_heldService->failNext("GET", u"support/tickets"_s, {.delay = 24h, .times = 1000});
    m_failingService->failNext("GET", u"support/tickets"_s, {.status = 503, .times = 1000});
    // The refusing service also turns down the app list, which m_appsUnavailable needs for its
    // failed state.
    m_failingService->failNext("GET", u"apps"_s, {.status = 503, .times = 1000});

    const QString token = TesselToken::random();
    const devservices::DevAccount &account = m_service->accounts().accountForAppleUser(u"apple-gallery"_s, u"Ada"_s);
    // The service has to know the random token before a client presents it as the account's
    // session.
    m_service->accounts().openSession(token, account.accountID);
    // Shared by the signed-in, composer and conversation models, so they act as one account on one
    // service: tickets sent by the conversation model belong in the signed-in model's list.
    const auto signedIn = std::make_shared<Context>(clientOf(*m_service), token, account.accountID, m_diagnosticContext);

    m_guest = makeModel(std::make_shared<Context>(clientOf(*m_service), std::nullopt, std::nullopt), u"guest"_s);
    m_signedOut = makeModel(std::make_shared<Context>(clientOf(*m_service), std::nullopt, u"account-signed-out"_s), u"signed-out"_s);
    m_signedIn = makeModel(signedIn, u"signed-in"_s);
    m_loading = makeModel(std::make_shared<Context>(clientOf(*m_heldService), std::nullopt, std::nullopt), u"loading"_s);
    m_failing = makeModel(std::make_shared<Context>(clientOf(*m_failingService), std::nullopt, std::nullopt), u"failing"_s);
    m_composer = makeModel(signedIn, u"composer"_s);
    m_conversation = makeModel(signedIn, u"conversation"_s);
    // Only the five list screens are followed. The composer and the conversation are brought to
    // their state by the script below, whose end m_ready marks.
    for (SupportModel *model : {m_guest.get(), m_signedOut.get(), m_signedIn.get(), m_loading.get(), m_failing.get()})
        followListLoads(model);

    // Two models over the same context and logs: this one is left as it starts, while the form's
    // is filled in at the end of the script.
    m_diagnostics = std::make_unique<DiagnosticSupportModel>(m_diagnosticContext, m_logStore, std::make_shared<platform::UserDefaults>(),
                                                             std::nullopt, clock);
    m_diagnosticsForm = std::make_unique<DiagnosticSupportModel>(m_diagnosticContext, m_logStore,
                                                                 std::make_shared<platform::UserDefaults>(), std::nullopt, clock);
    m_apps = std::make_unique<PromoModel>(clientOf(*m_service), std::make_shared<platform::UserDefaults>(), u"Tessel.otherApps"_s, false);
    m_appsUnavailable = std::make_unique<PromoModel>(clientOf(*m_failingService), std::make_shared<platform::UserDefaults>(),
                                                     u"Tessel.otherApps"_s, false);
    for (PromoModel *promo : {m_apps.get(), m_appsUnavailable.get()})
        connect(promo, &PromoModel::phaseChanged, this, &SupportGalleryFixture::settledChanged);

    // The conversation's model writes the tickets the signed-in screen lists, then shows the one
    // Support answered.
    // Lists are made outside the coroutine: GCC 12 cannot keep an initializer list in its frame.
    const QStringList picked{m_folder.filePath(u"grill-settings.json"_s)};
    QFile file(picked.front());
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"setpoint": 225, "probes": ["Brisket", "Ambient"]})");
    // Closing flushes the buffered text to disk, so the whole file is there when addFiles is given
    // its path.
    file.close();
    // The steps run strictly one after another, each co_await finishing before the next begins: a
    // draft must be open before it is filled, and sent before Support can reply to its ticket.
    platform::launch(this, [this, picked]() -> platform::Task<void> {
        co_await m_conversation->openDraft(std::nullopt);
        m_conversation->updateDraftSubject(u"Probe reads low after the lid opens"_s);
        m_conversation->updateDraftBody(u"Probe 1 reads about 20° below the others for ten minutes every time I open the lid."_s);
        co_await m_conversation->addFiles(picked);
        co_await m_conversation->send();
        // Copied before the second draft is sent, since detail() is then used for that newer
        // ticket. It stays empty if sending left no detail.
        const QString answered = m_conversation->detail() ? m_conversation->detail()->ticket.id : QString();
        m_service->area<devservices::SupportArea>().addSupportReply(
            answered, u"Thanks for the settings file. Does the same probe read low in another socket?"_s);

        co_await m_conversation->openDraft(std::nullopt);
        m_conversation->updateDraftSubject(u"Auger jams at 180°F"_s);
        m_conversation->updateDraftBody(u"The auger stops turning at the lowest setpoint."_s);
        co_await m_conversation->send();
        if (m_conversation->detail())
            m_service->area<devservices::SupportArea>().addSupportReply(m_conversation->detail()->ticket.id,
                                                                        u"Which firmware does the controller show?"_s);
        // Goes back to the first ticket, as the second was the last one this model worked on.
        co_await m_conversation->open(answered);

        // This draft is filled in and given its file but not sent, so the composer screen has
        // something to show.
        co_await m_composer->openDraft(std::nullopt);
        m_composer->updateDraftSubject(u"Flame goes out overnight"_s);
        m_composer->updateDraftBody(u"The fire went out twice at 2 a.m. with plenty of pellets in the hopper."_s);
        co_await m_composer->addFiles(picked);

        m_diagnosticsForm->beginComposing();
        m_diagnosticsForm->setDescription(u"The grill lost its connection three times this afternoon."_s);
        // The address stops before its domain, which leaves the form with a half-typed entry.
        m_diagnosticsForm->setEmail(u"ada@"_s);

        // The ID and the flag are set before the signals, so handlers that read them, or call
        // settled(), find the finished state.
        m_conversationTicketID = answered;
        m_ready = true;
        Q_EMIT readyChanged();
        Q_EMIT settledChanged();
    });
}

SupportGalleryFixture::~SupportGalleryFixture()
{
    // The script uses the models and services, so the tasks are closed here, before the
    // destruction of the members begins.
    m_tasks.close();
}

// Each model gets its own defaults, guest store and draft folder, such as "drafts-composer" for
// the composer, so models that share a context do not share drafts on disk. The name must
// therefore be unique among them.
std::unique_ptr<SupportModel> SupportGalleryFixture::makeModel(const std::shared_ptr<Context> &context, const QString &name)
{
    SupportModel::Setup setup;
    setup.context = context;
    setup.defaults = std::make_shared<platform::UserDefaults>();
    setup.guestStore = std::make_shared<InMemorySupportGuestStore>();
    setup.filesRoot = m_folder.filePath(u"drafts-"_s + name);
    setup.diagnosticStore = m_logStore;
    return std::make_unique<SupportModel>(std::move(setup));
}

void SupportGalleryFixture::followListLoads(SupportModel *model)
{
    connect(model, &SupportModel::isLoadingChanged, this, [this, model] {
        // Loads that end while the script is still running are not counted, since they may have
        // listed the tickets before all were written. A list that finished once before m_ready and
        // once after has a count of 1.
        if (m_ready && !model->isLoading())
            ++m_endedLoads[model];
        Q_EMIT settledChanged();
    });
}

bool SupportGalleryFixture::settled() const
{
    // The held list must be loading at this moment: before its load has started, the loading
    // screen does not yet show its state.
    if (!m_ready || !m_loading->isLoading())
        return false;
    for (const SupportModel *model : {m_guest.get(), m_signedOut.get(), m_signedIn.get(), m_failing.get()}) {
        // Being idle is not enough, as a model that has not loaded since m_ready is idle too;
        // value() gives 0 for it, and the fixture stays unsettled until a load ends. The failing
        // model has to pass the same test.
        if (model->isLoading() || m_endedLoads.value(model) == 0)
            return false;
    }
    // The two app models must reach opposite ends: one idle with a list that is not empty, the
    // other with its last load failed.
    return !m_apps->isLoading() && !m_apps->apps().isEmpty() && m_appsUnavailable->lastLoadFailed();
}

} // namespace tessel

#include "moc_SupportGalleryFixture.cpp"
