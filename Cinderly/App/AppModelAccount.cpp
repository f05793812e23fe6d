// Starting the model and following the account through sign-in, sign-out and deletion.

#include "Cinderly/App/AppModel.h"

#include "Cinderly/App/AppServices.h"
#include "Cinderly/App/AppTessel.h"
#include "Cinderly/App/CrashReporting.h"
#include "Cinderly/App/DesktopNotifications.h"
#include "Cinderly/App/SupportContexts.h"
#include "Cinderly/Domain/PendingActionQueue.h"
#include "Cinderly/FleetStore/FailureText.h"
#include "Cinderly/FleetStore/RecordingsStartedHere.h"
#include "Cinderly/FleetStore/SnapshotPublisher.h"
#include "Cinderly/LiveService/LiveServiceLog.h"
#include "Cinderly/LiveService/ServiceFailures.h"

#include "CinderlyAPI/Outbox/JournalOutbox.h"
#include "CinderlyModels/Smokers/AccountDeletion.h"
#include "CinderlyAPI/Outbox/MarkOutbox.h"
#include "CinderlyMedia/PhotoCache.h"

#include "TesselAccount/AccountModel.h"
#include "TesselAccount/DiagnosticSupportModel.h"
#include "TesselAccount/SupportModel.h"
#include "TesselPromo/PromoModel.h"

#include "Platform/AppPaths.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/WorkerJob.h"

#include <QtCore/qdir.h>
#include <QtDBus/qdbusconnection.h>

namespace cinderly {

namespace {

// Exports and downloads of the account that leaves are its data too; the folders themselves are
// the application's and stay.
bool removeFilesIn(const QStringList &folders)
{
    bool removedAll = true;
    for (const QString &folder : folders) {
        if (folder.isEmpty())
            continue;
        QDir dir(folder);
        const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString &name : names)
            removedAll = dir.remove(name) && removedAll;
    }
    return removedAll;
}

platform::Task<tessel::SupportModel::Authorization> notificationAuthorization(std::function<platform::Task<bool>()> serverAnswers)
{
    co_return co_await serverAnswers() ? tessel::SupportModel::Authorization::authorized
                                       : tessel::SupportModel::Authorization::notDetermined;
}

} // namespace

void AppModel::start()
{
    if (m_started)
        return;
    m_started = true;
    if (!m_runningForPreviews) {
        setUpAccount();
        rebuildService();
    }
    platform::launch(this, startService(QPointer<LiveService>(liveService()), true));
    registerThisDevice();
    if (m_environment.registerNotificationCategories)
        m_environment.registerNotificationCategories();
    liveservicelog::app().notice(QStringLiteral("Cinderly started: demo = false, channel = ")
                                 + appClientIdentity().channel.rawValue);
}

platform::Task<void> AppModel::startService(QPointer<LiveService> service, bool replay)
{
    if (!service)
        co_return;
    try {
        co_await service->start();
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        // The store shows the load problem; the service tries again on its own schedule.
        co_return;
    }
    if (replay && store())
        co_await store()->replayPendingActions();
}

void AppModel::setUpAccount()
{
    if (m_account)
        return;
    m_account = m_environment.makeAccount ? m_environment.makeAccount() : makeAccountModel();
    m_promo = std::make_unique<tessel::PromoModel>(m_account->client(), m_defaults, QStringLiteral("Tessel.otherApps"), false);

    QPointer<AppModel> self(this);
    auto context = std::make_shared<AppSupportContext>(
        *m_account, [self] { return self ? self->smokerReportLines() : QStringList(); },
        [self]() -> platform::Task<QList<tessel::SupportAttachment>> {
            if (!self)
                co_return QList<tessel::SupportAttachment>();
            co_return co_await self->supportAttachments();
        });
    tessel::SupportModel::Setup setup;
    setup.context = context;
    setup.defaults = m_defaults;
    setup.guestStore = m_environment.supportGuestStore;
    setup.filesRoot = m_environment.supportFilesRoot;
    // The desktop asks the user nothing: alerts show exactly while a notification server runs, so
    // both the stored authorization and a request for it are that server's presence. Without one
    // the question is still open when read, and refused when asked.
    std::function<platform::Task<bool>()> serverAnswers = m_environment.notificationServerAnswers;
    if (!serverAnswers)
        serverAnswers = [] { return DesktopNotifications::serverAnswers(QDBusConnection::sessionBus()); };
    setup.readAuthorization = [serverAnswers] { return notificationAuthorization(serverAnswers); };
    setup.requestNotificationPermission = serverAnswers;
    setup.registerForRemoteNotifications = [] {};
    m_madeSupport = std::make_unique<tessel::SupportModel>(std::move(setup));

    QPointer<tessel::SupportModel> support(m_madeSupport.get());
    m_account->setAccountWillEnd([support, self](tessel::AccountModel::Ending ending) -> platform::Task<void> {
        // Also when the account model ends the account by itself, past forgetLocalData().
        if (self) {
            self->forgetReplyAddress(ending == tessel::AccountModel::Ending::deletion ? Leaving::accountDeletion : Leaving::signOut);
            self->m_settings->forgetAccountData();
        }
        if (!support)
            co_return;
        co_await support->unsubscribeFromReplies();
        if (ending == tessel::AccountModel::Ending::deletion && support)
            support->forgetAccountDrafts();
    });
    connect(m_account.get(), &tessel::AccountModel::accountChanged, this, [this] {
        const bool shows = showsMain();
        if (std::exchange(m_lastShowsMain, shows) != shows)
            Q_EMIT signInStateChanged();
        const bool signedIn = isSignedIn();
        if (std::exchange(m_lastSignedIn, signedIn) != signedIn)
            Q_EMIT signedInChanged();
        Q_EMIT firstRunChanged();
    });
    connect(m_account.get(), &tessel::AccountModel::releaseStatusChanged, this, &AppModel::signInStateChanged);
    m_lastShowsMain = showsMain();
    m_lastSignedIn = isSignedIn();
    Q_EMIT accountChanged();
    if (m_lastSignedIn)
        Q_EMIT signedInChanged();
    Q_EMIT signInStateChanged();
    Q_EMIT firstRunChanged();
    m_account->startCheckIns();
}

void AppModel::rebuildService()
{
    if (LiveService *old = liveService())
        old->stop();
    std::unique_ptr<AppServices> replaced = std::exchange(m_services, makeServices());
    wire(*m_services);
    Q_EMIT storeChanged();
    retire(std::move(replaced));
    platform::launch(this, startService(QPointer<LiveService>(liveService()), false));
}

void AppModel::retire(std::unique_ptr<AppServices> services)
{
    if (!services)
        return;
    services->unwire();
    Q_EMIT storeRetiring(services->store.get());
    // Held here, not in the event loop's queue, so that a model that goes first takes them along
    // instead of leaving their tasks running.
    AppServices *held = services.get();
    m_retired.push_back(std::move(services));
    platform::launch(this, drop(held));
}

platform::Task<void> AppModel::drop(AppServices *services)
{
    // A note or photo deleted within its undo window would come back with the next store: its
    // deletion is sent before the services that send it go.
    if (FleetStore *old = services->store.get())
        co_await old->finishPendingDeletions();
    // Dropped from the event loop, never inside a call that one of them may still be running.
    QMetaObject::invokeMethod(
        this, [this, services] { std::erase_if(m_retired, [services](const auto &held) { return held.get() == services; }); },
        Qt::QueuedConnection);
}

platform::Task<void> AppModel::refreshAfterActivation()
{
    try {
        co_await liveService()->refresh(true);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        // A failed refresh is the store's to show; the queues are still sent.
    }
    co_await store()->replayPendingActions();
    co_await flushQueued(false);
}

platform::Task<void> AppModel::flushQueued(bool marksFirst)
{
    for (const bool marks : {marksFirst, !marksFirst}) {
        // Each step reads the current store: a rebuild meanwhile sends to the new service.
        QPointer<LiveService> service = liveService();
        if (!service)
            co_return;
        PendingNotesReport report;
        if (marks)
            report = co_await service->flushMarks();
        else
            report = co_await store()->service().flushNotes();
        if (store())
            store()->report(report);
    }
}

void AppModel::accountSignInChanged()
{
    const std::optional<QString> user = isSignedIn() ? std::optional<QString>(m_account->account()->accountID) : std::nullopt;
    if (m_environment.setCrashUser)
        m_environment.setCrashUser(user);
    else
        CrashReporting::setUser(user);
    rebuildService();
    registerThisDevice();
}

void AppModel::registerThisDevice()
{
    // No push token arrives here to register the device at each start, as it does where the
    // system pushes; registering at start and at sign-in keeps the service's entry as current.
    if (!isSignedIn() || !m_settings->alertsOnThisDevice())
        return;
    platform::launch(this, [](QPointer<LiveService> service) -> platform::Task<void> {
        if (!service)
            co_return;
        try {
            co_await service->refreshDeviceRegistration();
            liveservicelog::app().notice(QStringLiteral("Registered this device for alerts."));
        } catch (const platform::CancellationError &) {
            throw;
        } catch (...) {
            liveservicelog::app().error(QStringLiteral("Device registration failed."), std::current_exception());
        }
    }(QPointer<LiveService>(liveService())));
}

QString AppModel::unsentItems() const
{
    std::size_t notes = 0;
    std::size_t photos = 0;
    std::size_t marks = 0;
    if (const LiveService *service = liveService()) {
        if (const api::JournalOutbox *outbox = service->journalOutbox()) {
            for (const api::PendingEntry &entry : outbox->pending()) {
                if (!entry.entryID)
                    ++notes;
                photos += entry.photos.size();
            }
        }
        if (const api::MarkOutbox *outbox = service->markOutbox())
            marks = outbox->pending().size();
    }
    const auto counted = [](std::size_t count, const QString &one, const QString &many) {
        return count == 1 ? QStringLiteral("1 ") + one : QString::number(count) + u' ' + many;
    };
    QStringList parts;
    if (notes > 0)
        parts.append(counted(notes, QStringLiteral("note"), QStringLiteral("notes")));
    if (photos > 0)
        parts.append(counted(photos, QStringLiteral("photo"), QStringLiteral("photos")));
    if (marks > 0)
        parts.append(counted(marks, QStringLiteral("quick mark"), QStringLiteral("quick marks")));
    if (parts.isEmpty())
        return {};
    const QString last = parts.takeLast();
    const QString named = parts.isEmpty() ? last : parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    const bool one = notes + photos + marks == 1;
    return named + (one ? QStringLiteral(" hasn't") : QStringLiteral(" haven't"))
           + QStringLiteral(" reached the Cinderly service yet. Signing out now discards ")
           + (one ? QStringLiteral("it.") : QStringLiteral("them."));
}

void AppModel::setUnsentBeforeSignOut(QString text)
{
    if (m_unsentBeforeSignOut == text)
        return;
    m_unsentBeforeSignOut = std::move(text);
    Q_EMIT unsentBeforeSignOutChanged();
}

platform::Task<void> AppModel::signOut(bool discardingUnsent)
{
    co_await flushQueued(true);
    // Deletions still in their undo window go out while the account can still send them; those
    // that fail are named with what stays queued.
    QStringList unsentParts;
    if (QPointer<FleetStore> current = store())
        unsentParts = co_await current->finishPendingDeletions();
    // What the service could not be reached for is the user's to give up, never discarded unasked.
    if (const QString queued = unsentItems(); !queued.isEmpty())
        unsentParts.append(queued);
    const QString unsent = unsentParts.join(u' ');
    if (!unsent.isEmpty() && !discardingUnsent) {
        setUnsentBeforeSignOut(unsent);
        co_return;
    }
    setUnsentBeforeSignOut({});
    co_await forgetLocalData(Leaving::signOut);
    if (m_account)
        co_await m_account->signOut();
    m_settings->setHasCompletedSetup(false);
    rebuildService();
}

void AppModel::requestSignOut()
{
    platform::launch(this, signOut(false));
}

void AppModel::confirmSignOut(bool discardUnsent)
{
    setUnsentBeforeSignOut({});
    if (discardUnsent)
        platform::launch(this, signOut(true));
}

void AppModel::forgetReplyAddress(Leaving leaving)
{
    if (leaving == Leaving::accountDeletion) {
        tessel::DiagnosticSupportModel::forgetAddress(*m_defaults);
    } else {
        const std::optional<tessel::StoredAccount> &account = m_account ? m_account->account() : std::nullopt;
        tessel::DiagnosticSupportModel::forgetAddressFromAccount(*m_defaults, account ? account->email : QString());
    }
    for (tessel::DiagnosticSupportModel *form : {m_madeSupport ? m_madeSupport->diagnostics() : nullptr, m_diagnostics.get()}) {
        if (form)
            form->reloadEmail();
    }
}

platform::Task<void> AppModel::forgetLocalData(Leaving leaving)
{
    forgetReplyAddress(leaving);
    // The next person to sign in on this computer sees none of these.
    m_settings->forgetAccountData();
    if (leaving == Leaving::accountDeletion) {
        forgetStartedHere(*m_defaults);
        // Here as well as when the account ends: a deletion Tessel refuses ends no account.
        if (m_madeSupport)
            m_madeSupport->forgetAccountDrafts();
    }
    if (QPointer<LiveService> service = liveService()) {
        co_await service->unregisterDevice();
        if (service)
            service->discardOutboxes();
    }
    if (m_environment.removeCachedPhotos)
        m_environment.removeCachedPhotos();
    else
        media::PhotoCache::shared().removeAll();
    if (m_environment.deletePendingActions)
        m_environment.deletePendingActions();
    else
        deletePendingActions();
    if (leaving == Leaving::accountDeletion)
        CrashReporting::removeReports();
    else
        CrashReporting::forgetUserInReports();
    const QString temporary = platform::AppPaths::temporaryFolder();
    QStringList folders{m_environment.live.downloadFolder.isEmpty() ? temporary : m_environment.live.downloadFolder,
                        m_environment.smokes.exportFolder.isEmpty() ? temporary : m_environment.smokes.exportFolder};
    folders.removeDuplicates();
    auto removal = [folders] { return removeFilesIn(folders); };
    if (!co_await platform::runOnWorker(std::move(removal)))
        liveservicelog::app().error(QStringLiteral("Some exported or downloaded files could not be removed at sign-out"));
}

platform::Task<void> AppModel::deleteAccount()
{
    LiveService *service = liveService();
    // Without the Cinderly service's client the smokers, smokes and exports would stay behind while
    // the sign-in itself went: nothing is deleted then.
    if (!service || !service->hasClient()) {
        if (store())
            store()->showFailure(accountDeletionRefusal());
        co_return;
    }
    {
        const api::CinderlyClient client = *service->client();
        std::exception_ptr failure;
        try {
            co_await client.deleteAccount();
        } catch (const platform::CancellationError &) {
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            serviceError(failure);
            if (store())
                store()->showFailure(QStringLiteral("Nothing was deleted. Try again."));
            co_return;
        }
    }
    co_await forgetLocalData(Leaving::accountDeletion);
    bool deleted = true;
    if (m_account)
        deleted = co_await m_account->deleteAccount();
    // The account's own notice says why the sign-in could not be deleted; the service's data is
    // gone all the same, so the store starts anew either way.
    if (deleted)
        setAccountDeletedNotice(true);
    rebuildService();
    // The widgets' snapshot named the account's smokers: it holds the empty store from now on.
    m_publisher->publish(*store(), SnapshotPublisher::Settings{m_settings->unit(), m_settings->quickMarks()}, isSignedIn());
}

QString AppModel::accountDeletionRefusal()
{
    return QStringLiteral("Nothing was deleted. Cinderly isn't connected to your account right now. Try again once it is.");
}

void AppModel::requestAccountDeletion()
{
    platform::launch(this, deleteAccount());
}

} // namespace cinderly
