// The support model's state, its owner and the credential of every support call.

#include "TesselAccount/SupportModel.h"

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/TaskErrors.h"

#include "TesselAccount/KeychainSupportGuestStore.h"
#include "TesselAccount/SupportFailure.h"
#include "TesselAccount/SupportLog.h"

#include "TesselDevice/CredentialWork.h"

#include "TesselCore/DiagnosticLogStore.h"
#include "TesselCore/SupportServiceError.h"
#include "TesselCore/TesselToken.h"

#include "Platform/AppPaths.h"
#include "Platform/UserDefaults.h"

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

const QString guestOwner = u"guest"_s;

// Holds the token's hash, so the token itself does not appear among the settings.
// claimGuestTickets writes under this key and forgetGuest removes it, so both must build it here.
QString claimKey(const QString &guestToken)
{
    return u"Tessel.support.claim."_s + TesselToken::sha256Hex(guestToken);
}

} // namespace

const TesselLogger &supportLogger()
{
    // A function-local static is built once, on the first call, even when threads race for it.
    static const TesselLogger logger(u"support"_s);
    return logger;
}

bool isCancellation(const std::exception_ptr &failure)
{
    // Rethrowing is how the type inside an exception_ptr is found. The pointer must not be null,
    // as std::rethrow_exception is undefined for that.
    try {
        std::rethrow_exception(failure);
    } catch (const platform::CancellationError &) {
        return true;
    } catch (...) {
        return false;
    }
}

QString failureText(const std::exception_ptr &failure)
{
    // The first handler that fits wins, so a type derived from one of these must be caught above
    // it. A DomainError gets a general sentence here, and its own details are not shown.
    try {
        std::rethrow_exception(failure);
    } catch (const SupportServiceError &error) {
        return error.localizedDescription();
    } catch (const SupportFailure &error) {
        return error.localizedDescription();
    } catch (const TesselError &error) {
        return error.localizedDescription();
    } catch (const DomainError &error) {
        return error.domain() == ErrorDomain::file() || error.domain() == ErrorDomain::posix()
                   ? u"The file could not be read or written."_s
                   : u"The operation could not be completed."_s;
    } catch (...) {
        return u"The operation could not be completed."_s;
    }
}

SupportModel::SupportModel(Setup setup, QObject *parent)
    : QObject(parent)
    , m_context(std::move(setup.context))
    , m_defaults(std::move(setup.defaults))
    , m_guestStore(std::move(setup.guestStore))
    , m_requestNotificationPermission(std::move(setup.requestNotificationPermission))
    , m_registerForRemoteNotifications(std::move(setup.registerForRemoteNotifications))
    , m_readAuthorization(std::move(setup.readAuthorization))
{
    // Read through m_context, as setup.context was moved from above. The setup fields used below
    // have not been moved yet.
    const QString bundleID = m_context->client().identity().bundleID;
    if (!m_guestStore)
        m_guestStore = std::make_shared<KeychainSupportGuestStore>(bundleID + u".support"_s);
    m_filesRoot = setup.filesRoot.value_or(platform::AppPaths::applicationSupportFolder() + u'/' + bundleID
                                           + u"/Tessel/SupportDrafts"_s);
    m_clock = setup.clock ? std::move(setup.clock) : Clock([] { return std::chrono::system_clock::now(); });
    // The shared store only when diagnostics are offered: it starts a writer thread.
    if (std::shared_ptr<DiagnosticSupportContext> diagnostics = m_context->diagnosticContext()) {
        m_diagnosticStore = setup.diagnosticStore ? std::move(setup.diagnosticStore) : DiagnosticLogStore::shared();
        m_diagnostics = std::make_unique<DiagnosticSupportModel>(std::move(diagnostics), m_diagnosticStore, m_defaults,
                                                                 std::nullopt, m_clock);
    }
    // Comes last because syncOwner and the setters it calls work on the members filled in above.
    syncOwner();
}

SupportModel::~SupportModel()
{
    // The body runs before any member is destroyed, so the tasks are closed while the stores and
    // the context still exist.
    m_tasks.close();
}

// Setters: each notifies only when the value changed, except where noted.

void SupportModel::setTickets(QList<SupportTicket> tickets)
{
    if (tickets == m_tickets)
        return;
    m_tickets = std::move(tickets);
    Q_EMIT ticketsChanged();
}

void SupportModel::setDetail(std::optional<SupportDetail> detail)
{
    if (detail == m_detail)
        return;
    m_detail = std::move(detail);
    Q_EMIT detailChanged();
}

void SupportModel::setPresented(std::optional<SupportPresentation> presented)
{
    if (presented == m_presented)
        return;
    m_presented = std::move(presented);
    Q_EMIT presentedChanged();
}

void SupportModel::setCapabilities(std::optional<SupportCapabilities> capabilities)
{
    if (capabilities == m_capabilities)
        return;
    m_capabilities = capabilities;
    Q_EMIT capabilitiesChanged();
}

void SupportModel::setNextCursor(std::optional<QString> cursor)
{
    if (cursor == m_nextCursor)
        return;
    m_nextCursor = std::move(cursor);
    Q_EMIT nextCursorChanged();
}

void SupportModel::setProblem(ProblemLine line, std::optional<QString> text)
{
    // line is a pointer to member, so one setter serves three problem texts. A further one would
    // fall into the last branch and signal draftErrorChanged.
    if (this->*line == text)
        return;
    this->*line = std::move(text);
    if (line == &SupportModel::m_listError)
        Q_EMIT listErrorChanged();
    else if (line == &SupportModel::m_ticketError)
        Q_EMIT ticketErrorChanged();
    else
        Q_EMIT draftErrorChanged();
}

void SupportModel::setIsLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    Q_EMIT isLoadingChanged();
}

void SupportModel::setIsSending(bool sending)
{
    if (sending == m_isSending)
        return;
    m_isSending = sending;
    Q_EMIT isSendingChanged();
    Q_EMIT draftChanged(); // canSend follows
}

void SupportModel::setUploadProgress(std::optional<QString> progress)
{
    if (progress == m_uploadProgress)
        return;
    m_uploadProgress = std::move(progress);
    Q_EMIT uploadProgressChanged();
}

void SupportModel::setMovedTicketCount(std::optional<qint64> count)
{
    if (count == m_movedTicketCount)
        return;
    m_movedTicketCount = count;
    Q_EMIT movedTicketCountChanged();
}

void SupportModel::setShowsClosed(bool showsClosed)
{
    if (showsClosed == m_showsClosed)
        return;
    // The new filter is signalled first: a slot on showsClosedChanged still sees the old tickets,
    // which are emptied right after it.
    m_showsClosed = showsClosed;
    Q_EMIT showsClosedChanged();
    // A list of the other kind is never shown under the new filter.
    setTickets({});
    // The cursor continues the list just dropped, so it must not outlive it.
    setNextCursor(std::nullopt);
}

void SupportModel::setDraft(SupportDraft draft)
{
    if (draft != m_draft) {
        m_draft = std::move(draft);
        Q_EMIT draftChanged();
    }
    // Called even when the draft is equal to the old one. The signal goes out first, so slots run
    // before the save.
    saveDraft();
}

void SupportModel::setIncludesDiagnostics(bool includes)
{
    // Changes a copy and goes through setDraft, which brings the signal and the save with it.
    SupportDraft draft = m_draft;
    draft.includeDiagnostics = includes;
    setDraft(std::move(draft));
}

void SupportModel::setTimeframe(LogTimeframe timeframe)
{
    if (timeframe == m_timeframe)
        return;
    m_timeframe = timeframe;
    Q_EMIT timeframeChanged();
}

void SupportModel::setTimeframeRawValue(const QString &raw)
{
    // An unknown raw value leaves the current timeframe as it is.
    if (const std::optional<LogTimeframe> timeframe = logTimeframeFromRawValue(raw))
        setTimeframe(*timeframe);
}

void SupportModel::setNotificationStatus(SupportNotificationStatus status)
{
    if (status == m_notificationStatus)
        return;
    m_notificationStatus = status;
    Q_EMIT notificationStatusChanged();
}

void SupportModel::setCurrentOwner(QString owner)
{
    if (owner == m_currentOwner)
        return;
    m_currentOwner = std::move(owner);
    Q_EMIT currentOwnerChanged();
}

void SupportModel::setDraftOwner(QString owner)
{
    if (owner == m_draftOwner)
        return;
    m_draftOwner = std::move(owner);
    Q_EMIT draftOwnerChanged();
}

void SupportModel::setDraftTicketID(std::optional<QString> id)
{
    if (id == m_draftTicketID)
        return;
    m_draftTicketID = std::move(id);
    Q_EMIT draftTicketIDChanged();
    // Raised although m_draft is untouched, as in setIsSending and setCopyingFiles, so a slot must
    // not take draftChanged as proof of a new draft.
    Q_EMIT draftChanged();
}

void SupportModel::setCopyingFiles(int count)
{
    if (count == m_copyingFiles)
        return;
    m_copyingFiles = count;
    Q_EMIT copyingFilesChanged();
    Q_EMIT draftChanged();
}

void SupportModel::setRegisteredGuest(std::optional<QString> token)
{
    if (token == m_registeredGuest)
        return;
    m_registeredGuest = std::move(token);
    Q_EMIT registeredGuestChanged();
}

void SupportModel::setNotificationToken(std::optional<NotificationToken> token)
{
    // Unlike the setters above, this one and the two below do not compare: they signal on each
    // call, even for an equal value.
    m_notificationToken = std::move(token);
    Q_EMIT notificationTokenChanged();
}

void SupportModel::setNotificationBinding(std::optional<NotificationBinding> binding)
{
    m_notificationBinding = std::move(binding);
    Q_EMIT notificationBindingChanged();
}

void SupportModel::setStateOperation(std::optional<StateOperation> operation)
{
    m_stateOperation = std::move(operation);
    Q_EMIT stateOperationChanged();
}

const SupportCapabilities &SupportModel::limits() const
{
    // The defaults stand in while no capabilities are set. A reference into m_capabilities can
    // change or end when setCapabilities runs, so copy what is needed beyond an await.
    return m_capabilities ? *m_capabilities : SupportCapabilities::defaultCapabilities();
}

// Owner

std::optional<QString> SupportModel::accountToken() const
{
    std::optional<QString> token = m_context->sessionToken();
    // An empty session token counts as none, so callers need to test the optional alone.
    if (!token || token->isEmpty())
        return std::nullopt;
    return token;
}

QString SupportModel::owner() const
{
    // An account is the owner only when both parts are there: a token with id "a1" gives "a1",
    // while an id without a token, or a token without an id, gives "guest".
    if (!accountToken())
        return guestOwner;
    return m_context->accountID().value_or(guestOwner);
}

bool SupportModel::needsSignIn() const
{
    // An account id whose token is gone. owner() answers "guest" for this state too, so this test
    // is what tells it from a real guest.
    return !accountToken() && m_context->accountID().has_value();
}

QString SupportModel::notificationsEnabledKey() const
{
    // Uses the live owner(), not m_currentOwner, so the key can differ before and after an await.
    // The same holds for pushInstallationIDKey.
    return u"Tessel.support.notificationsEnabled."_s + TesselToken::sha256Hex(owner());
}

QString SupportModel::pushInstallationIDKey() const
{
    return u"Tessel.support.pushInstallationID."_s + TesselToken::sha256Hex(owner());
}

bool SupportModel::isCurrentOwner(const QString &owner) const
{
    // Both tests count, because owner() can change before syncOwner has run. With m_currentOwner
    // "a1" and owner() already "guest", neither of the two is current.
    return owner == this->owner() && owner == m_currentOwner;
}

void SupportModel::syncOwner()
{
    if (owner() == m_currentOwner)
        return;
    // The draft owner goes first, so that the empty draft below is not stored over the old one.
    setDraftOwner(QString());
    ++m_draftGeneration;
    setTickets({});
    setDetail(std::nullopt);
    setPresented(std::nullopt);
    setNextCursor(std::nullopt);
    setDraftTicketID(std::nullopt);
    setDraft(SupportDraft{});
    setMovedTicketCount(std::nullopt);
    // Set after the old owner's state is cleared, so a slot on currentOwnerChanged finds none of
    // it. Until then isCurrentOwner is false for the old and the new owner alike.
    setCurrentOwner(owner());
    // The key is built for the new owner, whose own choice decides. No stored value counts as off,
    // and the callback may be empty.
    if (m_defaults->boolValue(notificationsEnabledKey()).value_or(false) && m_registerForRemoteNotifications)
        m_registerForRemoteNotifications();
}

platform::Task<QString> SupportModel::guestToken()
{
    // The closures hold their own reference to the store, so it lives until they are done,
    // whatever becomes of the model.
    std::shared_ptr<SupportGuestStore> store = m_guestStore;
    // Closures are made before their await: GCC 12 destroys one made inside it twice.
    auto load = [store] { return store->load(); };
    const std::optional<QString> stored = co_await CredentialWork::perform(std::move(load));
    // A malformed stored token is treated like a missing one and replaced below.
    if (stored && TesselToken::isWellFormed(*stored))
        co_return *stored;
    const QString token = TesselToken::random();
    auto saveAndLoad = [store, token] {
        store->save(token);
        return store->load();
    };
    // What the store holds after the save wins; the fresh token is used when the store then
    // returns none.
    const std::optional<QString> reread = co_await CredentialWork::perform(std::move(saveAndLoad));
    co_return reread.value_or(token);
}

platform::Task<SupportCredential> SupportModel::credential()
{
    // Owner and token are noted before the first await and compared after the last, as the account
    // can change while this is suspended. The token is compared too, since a new sign-in to the
    // same account can leave the owner equal.
    const QString startOwner = owner();
    const std::optional<QString> startToken = m_context->sessionToken();
    const auto accountChanged = [&] {
        return owner() != startOwner || m_context->sessionToken() != startToken;
    };

    if (const std::optional<QString> session = accountToken()) {
        co_await claimGuestTickets(*session);
        if (accountChanged())
            throw SupportFailure(SupportFailure::Case::accountChanged);
        // startToken has a value here: accountToken() read the same session token with no await in
        // between.
        co_return SupportCredential::account(*startToken);
    }

    const QString token = co_await guestToken();
    // Registers a token once and remembers it. A failed registration throws before
    // setRegisteredGuest, so the next call tries again.
    if (m_registeredGuest != token) {
        co_await client().registerSupportGuest(token);
        setRegisteredGuest(token);
    }
    if (accountChanged())
        throw SupportFailure(SupportFailure::Case::accountChanged);
    co_return SupportCredential::guest(token);
}

// The session token is taken by value because a coroutine keeps its parameters across awaits; a
// reference could dangle by then.
platform::Task<void> SupportModel::claimGuestTickets(QString sessionToken)
{
    std::shared_ptr<SupportGuestStore> store = m_guestStore;
    std::optional<QString> token;
    try {
        auto load = [store] { return store->load(); };
        token = co_await CredentialWork::perform(std::move(load));
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        // An unreadable store ends the claim quietly, so the account call that led here can go on.
        // Cancellation is passed on above.
        co_return;
    }
    if (!token)
        co_return;
    if (!TesselToken::isWellFormed(*token)) {
        // A malformed token cannot be claimed, so it is dropped without asking the service.
        co_await forgetGuest(*token);
        co_return;
    }
    const QString key = claimKey(*token);
    // A stored id is used again. A new one is saved before the request goes out, so a claim whose
    // answer was lost repeats under the same id.
    const QString operationID = m_defaults->stringValue(key).value_or(newOperationID()).toLower();
    // Unsaved, a claim after a restart repeats under a new id; the service settles either.
    supportLogger().noteSave(m_defaults->setString(key, operationID), u"The guest tickets' claim id"_s);
    // True once repeating the claim would change nothing; until then the guest token and the claim
    // id must stay.
    bool settled = false;
    try {
        const qint64 claimed = co_await client().claimSupportTickets(*token, sessionToken, operationID);
        if (claimed > 0)
            setMovedTicketCount(claimed);
        // Also reached with a count of 0: nothing was moved, but the claim is finished.
        settled = true;
    } catch (const SupportServiceError &error) {
        // These refusals are final. Any other one, such as a 503 without that reason, leaves
        // settled false, and the claim is tried again later.
        settled = error.status() == 404 || error.status() == 422 || error.reason() == u"guest_claimed"_s;
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        // Kept: the next account call claims again with the same operation id.
    }
    // Stands after the try block because C++ does not allow co_await inside a handler.
    if (settled)
        co_await forgetGuest(*token);
}

platform::Task<void> SupportModel::forgetGuest(QString token)
{
    try {
        std::shared_ptr<SupportGuestStore> store = m_guestStore;
        // Saving an empty optional is how the token is removed. A failure is logged and the rest
        // is still cleared, whereas cancellation leaves before that and so keeps the claim id.
        auto remove = [store] { store->save(std::nullopt); };
        co_await CredentialWork::perform(std::move(remove));
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        supportLogger().warning(u"The support guest token could not be removed from the keychain"_s);
    }
    setRegisteredGuest(std::nullopt);
    supportLogger().noteSave(m_defaults->remove(claimKey(token)), u"The removal of the guest tickets' claim id"_s);
    // Guest drafts go by the hash of the guest token, unlike the notification keys, which hash
    // owner().
    forgetDrafts(TesselToken::sha256Hex(token));
}

QUrl SupportModel::websiteURL() const
{
    return websiteURL(client().configuration());
}

QUrl SupportModel::websiteURL(const TesselConfiguration &configuration)
{
    // Case-sensitive, so it reads the host as configured: a URL has lower-cased it.
    const QString host = configuration.configuredHost();
    // Matches "staging" anywhere in the host, in lower case only: a host with "Staging" or an
    // empty one gets the second URL.
    if (!host.isEmpty() && host.contains(u"staging"_s))
        return QUrl(u"https://support-staging.halvo.app"_s);
    return QUrl(u"https://support.halvo.app"_s);
}

} // namespace tessel

#include "moc_SupportModel.cpp"
