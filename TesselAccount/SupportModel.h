#pragma once

#include "TesselAccount/DiagnosticSupportModel.h"
#include "TesselAccount/SupportContext.h"
#include "TesselAccount/SupportDraft.h"
#include "TesselAccount/SupportPresentation.h"

#include "TesselCore/SupportCapabilities.h"
#include "TesselCore/SupportCredential.h"
#include "TesselCore/SupportTicketRecords.h"

#include "TesselDiagnostics/LogTimeframe.h"

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qurl.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;

namespace platform {
class UserDefaults;
}

namespace tessel {

class DiagnosticLogStore;

// The one object behind the support window: the owner's ticket list and open conversation, the
// composer draft with its attachments (kept on disk and in the user defaults until sent), sends in
// resumable steps, the claim of guest tickets after sign-in, and reply notifications.
//
// Lives on the main thread. Every operation begins with the owner check (syncOwner()) and, after
// each wait, applies its result only while the owner, and for lists, conversations and drafts the
// generation, are the ones it started with. The operations the window calls report their failures
// in a problem line (listError, ticketError, draftError) and never throw, except the download.
class SupportModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString listError READ listErrorText NOTIFY listErrorChanged)
    Q_PROPERTY(QString ticketError READ ticketErrorText NOTIFY ticketErrorChanged)
    Q_PROPERTY(QString draftError READ draftErrorText NOTIFY draftErrorChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isSending READ isSending NOTIFY isSendingChanged)
    Q_PROPERTY(QString uploadProgress READ uploadProgressText NOTIFY uploadProgressChanged)
    Q_PROPERTY(bool showsClosed READ showsClosed WRITE setShowsClosed NOTIFY showsClosedChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY draftChanged)
    Q_PROPERTY(bool isGuest READ isGuest NOTIFY currentOwnerChanged)
    Q_PROPERTY(bool includesDiagnostics READ includesDiagnostics WRITE setIncludesDiagnostics NOTIFY draftChanged)
    Q_PROPERTY(QString timeframe READ timeframeRawValue WRITE setTimeframeRawValue NOTIFY timeframeChanged)
    Q_PROPERTY(tessel::DiagnosticSupportModel *diagnostics READ diagnostics CONSTANT)

public:
    using RequestPermission = std::function<platform::Task<bool>()>;
    using RegisterForRemoteNotifications = std::function<void()>;

    struct NotificationToken
    {
        QByteArray data;
        QString environment;
    };
    struct NotificationBinding
    {
        QString owner;
        SupportCredential credential;
        QString id;
    };
    struct StateOperation
    {
        QString ticketID;
        qint64 version = 0;
        bool closed = false;
        QString id;
    };
    // The platform's notification authorization, as refreshNotificationStatus() reads it.
    enum class Authorization { notDetermined, denied, authorized, provisional, ephemeral, other };
    using ReadAuthorization = std::function<platform::Task<Authorization>()>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct Setup
    {
        std::shared_ptr<SupportContext> context;
        std::shared_ptr<platform::UserDefaults> defaults;
        // None: the keychain store of the client's bundle id followed by ".support".
        std::shared_ptr<SupportGuestStore> guestStore;
        // None: the application's data folder, "Tessel/SupportDrafts".
        std::optional<QString> filesRoot;
        RequestPermission requestNotificationPermission;
        RegisterForRemoteNotifications registerForRemoteNotifications;
        // None: the platform answers "not determined".
        ReadAuthorization readAuthorization;
        // The logs a diagnostic archive takes; none: the process's shared store.
        std::shared_ptr<DiagnosticLogStore> diagnosticStore;
        // The time a diagnostic archive ends at; none: the system clock.
        Clock clock;
    };

    // The most one stored draft holds. The service takes 10,000 characters of message and 160 of
    // subject, some kilobytes; a draft is kept up to far more than that and past it not at all, so
    // that text pasted without end neither makes each keystroke rewrite a huge preferences file
    // nor fills that file for every other preference.
    static constexpr qint64 largestStoredDraftBytes = 1024 * 1024;

    explicit SupportModel(Setup setup, QObject *parent = nullptr);
    ~SupportModel() override;

    // State

    const QList<SupportTicket> &tickets() const { return m_tickets; }
    const std::optional<SupportDetail> &detail() const { return m_detail; }
    const std::optional<SupportPresentation> &presented() const { return m_presented; }
    void setPresented(std::optional<SupportPresentation> presented);
    const std::optional<SupportCapabilities> &capabilities() const { return m_capabilities; }
    const std::optional<QString> &nextCursor() const { return m_nextCursor; }
    const std::optional<QString> &listError() const { return m_listError; }
    const std::optional<QString> &ticketError() const { return m_ticketError; }
    const std::optional<QString> &draftError() const { return m_draftError; }
    QString listErrorText() const { return m_listError.value_or(QString()); }
    QString ticketErrorText() const { return m_ticketError.value_or(QString()); }
    QString draftErrorText() const { return m_draftError.value_or(QString()); }
    bool isLoading() const { return m_isLoading; }
    bool isSending() const { return m_isSending; }
    const std::optional<QString> &uploadProgress() const { return m_uploadProgress; }
    QString uploadProgressText() const { return m_uploadProgress.value_or(QString()); }
    const std::optional<qint64> &movedTicketCount() const { return m_movedTicketCount; }
    bool showsClosed() const { return m_showsClosed; }
    void setShowsClosed(bool showsClosed);
    const SupportDraft &draft() const { return m_draft; }
    SupportNotificationStatus notificationStatus() const { return m_notificationStatus; }
    // The diagnostics form the window offers: present when the context had a diagnostic context at
    // construction.
    DiagnosticSupportModel *diagnostics() const { return m_diagnostics.get(); }
    bool hasDiagnostics() const { return m_diagnostics != nullptr; }
    bool includesDiagnostics() const { return hasDiagnostics() && m_draft.includeDiagnostics; }
    void setIncludesDiagnostics(bool includes);
    // How much of the diagnostic log goes with a send.
    LogTimeframe timeframe() const { return m_timeframe; }
    void setTimeframe(LogTimeframe timeframe);
    const QString &currentOwner() const { return m_currentOwner; }
    const QString &draftOwner() const { return m_draftOwner; }
    const std::optional<QString> &draftTicketID() const { return m_draftTicketID; }
    int copyingFiles() const { return m_copyingFiles; }
    const std::optional<QString> &registeredGuest() const { return m_registeredGuest; }
    const std::optional<NotificationToken> &notificationToken() const { return m_notificationToken; }
    const std::optional<NotificationBinding> &notificationBinding() const { return m_notificationBinding; }
    const std::optional<StateOperation> &stateOperation() const { return m_stateOperation; }
    const QString &filesRoot() const { return m_filesRoot; }

    // Owner and credential

    // The owner check every operation runs first.
    void syncOwner();
    // The session token when present and not empty.
    std::optional<QString> accountToken() const;
    bool isGuest() const { return !accountToken(); }
    // The account id while signed in with one, else "guest".
    QString owner() const;
    bool needsSignIn() const;
    QString notificationsEnabledKey() const;
    QString pushInstallationIDKey() const;
    bool isCurrentOwner(const QString &owner) const;
    // This installation's guest token, made and stored on first use.
    platform::Task<QString> guestToken();
    platform::Task<SupportCredential> credential();
    platform::Task<void> claimGuestTickets(QString sessionToken);
    // The production or the staging support website, by the service's host.
    QUrl websiteURL() const;
    static QUrl websiteURL(const TesselConfiguration &configuration);

    // Ticket list

    bool acceptsNewTickets() const;
    platform::Task<void> refresh();
    platform::Task<void> loadMore();
    void dismissMovedTickets();

    // Conversation

    // The ticket now shown for the id, or none when the owner changed while it loaded.
    platform::Task<std::optional<SupportTicket>> loadTicket(QString id);
    platform::Task<void> open(QString id);
    // True when the pending notification request is settled.
    platform::Task<bool> openFromNotification(QString id);
    platform::Task<void> markRead(QString id);
    platform::Task<void> loadOlderMessages();
    platform::Task<void> setTicketClosed(bool closed);

    // Composer and drafts

    bool hasPendingSubmission() const { return m_draft.submission.has_value(); }
    bool isCopyingFiles() const { return m_copyingFiles > 0; }
    bool canSend() const;
    void updateDraftSubject(const QString &subject);
    void updateDraftBody(const QString &body);
    platform::Task<void> openDraft(std::optional<QString> ticketID);
    // Stores the draft in the defaults. One it cannot keep (past what a draft may hold, or the file
    // not written) stays on the screen and the draft line says so until a later save succeeds.
    void saveDraft();
    void clearDraft();
    // Removes every stored draft and draft file of the owner key.
    void forgetDrafts(const QString &ownerKey);
    platform::Task<QString> draftOwnerKey();
    QString draftKeyPrefix(const QString &ownerKey) const;
    QString draftKey() const;

    platform::Task<void> addFiles(QStringList paths);
    platform::Task<void> removeFile(QString id);
    // Stops a running send first, so that nothing of the discarded draft comes back.
    platform::Task<void> discardDraft();

    // Sending

    platform::Task<bool> send();
    void cancelSending();
    static bool containsControlCharacters(const QString &text);

    // Attachments of a conversation

    // Streams the attachment into a new private folder under its cleaned name, 0600; returns the
    // file's path. Throws what failed.
    platform::Task<QString> downloadAttachment(SupportFile file);

    // Reply notifications

    platform::Task<void> refreshNotificationStatus();
    platform::Task<void> enableReplyNotifications();
    platform::Task<void> disableReplyNotifications();
    void requestNotificationsAfterSend();
    platform::Task<void> registerDeviceToken(QByteArray token, QString environment);
    platform::Task<void> unsubscribeFromReplies();
    void forgetAccountDrafts();
    platform::Task<void> dropForeignSubscription();
    platform::Task<void> reconcileSubscription();

Q_SIGNALS:
    void ticketsChanged();
    void detailChanged();
    void presentedChanged();
    void capabilitiesChanged();
    void nextCursorChanged();
    void listErrorChanged();
    void ticketErrorChanged();
    void draftErrorChanged();
    void isLoadingChanged();
    void isSendingChanged();
    void uploadProgressChanged();
    void movedTicketCountChanged();
    void showsClosedChanged();
    void draftChanged();
    void notificationStatusChanged();
    void currentOwnerChanged();
    void draftOwnerChanged();
    void draftTicketIDChanged();
    void copyingFilesChanged();
    void registeredGuestChanged();
    void notificationTokenChanged();
    void notificationBindingChanged();
    void stateOperationChanged();
    void timeframeChanged();

private:
    enum class Report { shown, logged };
    using ProblemLine = std::optional<QString> SupportModel::*;

    struct ListLoad
    {
        qint64 generation;
        bool showsClosed;
        QString owner;
    };

    void setTickets(QList<SupportTicket> tickets);
    void setDetail(std::optional<SupportDetail> detail);
    void setCapabilities(std::optional<SupportCapabilities> capabilities);
    void setNextCursor(std::optional<QString> cursor);
    void setProblem(ProblemLine line, std::optional<QString> text);
    void setListError(std::optional<QString> text) { setProblem(&SupportModel::m_listError, std::move(text)); }
    void setTicketError(std::optional<QString> text) { setProblem(&SupportModel::m_ticketError, std::move(text)); }
    void setDraftError(std::optional<QString> text) { setProblem(&SupportModel::m_draftError, std::move(text)); }
    void setIsLoading(bool loading);
    void setIsSending(bool sending);
    void setUploadProgress(std::optional<QString> progress);
    void setMovedTicketCount(std::optional<qint64> count);
    // Every write ends with saveDraft().
    void setDraft(SupportDraft draft);
    void setNotificationStatus(SupportNotificationStatus status);
    void setCurrentOwner(QString owner);
    void setDraftOwner(QString owner);
    void setDraftTicketID(std::optional<QString> id);
    void setCopyingFiles(int count);
    void setRegisteredGuest(std::optional<QString> token);
    void setNotificationToken(std::optional<NotificationToken> token);
    void setNotificationBinding(std::optional<NotificationBinding> binding);
    void setStateOperation(std::optional<StateOperation> operation);

    QString timeframeRawValue() const { return rawValue(m_timeframe); }
    void setTimeframeRawValue(const QString &raw);

    const SupportCapabilities &limits() const;
    TesselClient client() const { return m_context->client(); }
    ListLoad beginListLoad();
    bool isCurrentList(const ListLoad &load) const;
    void finishListLoad(const ListLoad &load);
    void failListLoad(const ListLoad &load, const std::exception_ptr &failure);
    void failTicketCall(const std::exception_ptr &failure);
    platform::Task<void> reportFailure(std::exception_ptr failure, std::optional<QString> ticketID, ProblemLine line);
    platform::Task<void> forgetGuest(QString token);

    platform::Task<SupportPendingFile> importFile(std::function<SupportPendingFile(QString root, QString owner)> make,
                                                  bool checksLimits);
    platform::Task<bool> performSend();
    platform::Task<std::optional<SupportDetail>> submit(SupportSubmission::Request request, QString ticketID,
                                                        SupportCredential credential, QString owner);
    platform::Task<void> attachDiagnostics(QString owner);
    platform::Task<void> uploadPendingFile(QString id, QString ticketID, SupportCredential credential, QString owner);
    platform::Task<SupportUpload> uploadPlan(SupportPendingFile file, QString ticketID, SupportCredential credential,
                                             QString owner);
    platform::Task<void> sendParts(SupportPendingFile file, SupportUpload plan, SupportCredential credential,
                                   QString owner);
    qsizetype pendingFileIndex(const QString &id, const QString &owner) const;
    void finishSending();

    platform::Task<void> runEnable(Report report);
    platform::Task<void> subscribeToReplies(QByteArray token, QString environment, Report report);
    void reportNotificationFailure(const std::exception_ptr &failure, Report report);

    std::shared_ptr<SupportContext> m_context;
    std::shared_ptr<platform::UserDefaults> m_defaults;
    std::shared_ptr<SupportGuestStore> m_guestStore;
    QString m_filesRoot;
    RequestPermission m_requestNotificationPermission;
    RegisterForRemoteNotifications m_registerForRemoteNotifications;
    ReadAuthorization m_readAuthorization;
    std::shared_ptr<DiagnosticLogStore> m_diagnosticStore;
    Clock m_clock;
    std::unique_ptr<DiagnosticSupportModel> m_diagnostics;
    LogTimeframe m_timeframe = LogTimeframe::lastHour;

    QList<SupportTicket> m_tickets;
    std::optional<SupportDetail> m_detail;
    std::optional<SupportPresentation> m_presented;
    std::optional<SupportCapabilities> m_capabilities;
    std::optional<QString> m_nextCursor;
    std::optional<QString> m_listError;
    std::optional<QString> m_ticketError;
    std::optional<QString> m_draftError;
    // The line saveDraft() showed for a draft it could not keep, until a save succeeds.
    std::optional<QString> m_draftNotSaved;
    bool m_isLoading = false;
    bool m_isSending = false;
    std::optional<QString> m_uploadProgress;
    std::optional<qint64> m_movedTicketCount;
    bool m_showsClosed = false;
    SupportDraft m_draft;
    SupportNotificationStatus m_notificationStatus = SupportNotificationStatus::notSetUp;
    QString m_currentOwner;
    QString m_draftOwner;
    qint64 m_draftGeneration = 0;
    int m_copyingFiles = 0;
    platform::TaskHandle<bool> m_sending;
    std::optional<QString> m_draftTicketID;
    std::optional<QString> m_registeredGuest;
    std::optional<NotificationToken> m_notificationToken;
    std::optional<NotificationBinding> m_notificationBinding;
    platform::TaskHandle<void> m_notificationRequestAfterSend;
    std::optional<StateOperation> m_stateOperation;
    qint64 m_listGeneration = 0;
    qint64 m_ticketGeneration = 0;
    platform::TaskScope m_tasks{this}; // last: the model's tasks end before its other members go
};

} // namespace tessel
