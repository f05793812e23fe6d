#pragma once

#include "TesselUI/ActionResult.h"
#include "TesselUI/Following.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qurl.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tessel {

class SupportModel;

// What the support window reads of the support model beyond its own properties, and its work,
// callable from QML: `SupportActions { id: support; support: AppModel.support }`. The lists are
// SupportTicketListModel, SupportMessageListModel and SupportDraftFileListModel over the same model.
//
// Each action runs as a task of the support model and answers with an ActionResult. The model
// reports its failures in its problem lines (listError, ticketError, draftError), and a result
// that failed carries the same sentence.
class SupportActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tessel::SupportModel *support READ support WRITE setSupport NOTIFY supportChanged)
    // "notSetUp", "allowed", "denied" or "unsupported", with its title for the notifications panel.
    Q_PROPERTY(QString notificationStatus READ notificationStatus NOTIFY notificationStatusChanged)
    Q_PROPERTY(QString notificationStatusTitle READ notificationStatusTitle NOTIFY notificationStatusChanged)
    Q_PROPERTY(bool canRequestNotifications READ canRequestNotifications NOTIFY notificationStatusChanged)
    // The service's limits, its defaults until it answered.
    Q_PROPERTY(bool supportEnabled READ supportEnabled NOTIFY capabilitiesChanged)
    Q_PROPERTY(double maximumFileBytes READ maximumFileBytes NOTIFY capabilitiesChanged)
    Q_PROPERTY(double maximumReplyBytes READ maximumReplyBytes NOTIFY capabilitiesChanged)
    Q_PROPERTY(int maximumFiles READ maximumFiles NOTIFY capabilitiesChanged)
    Q_PROPERTY(bool acceptsNewTickets READ acceptsNewTickets NOTIFY capabilitiesChanged)
    // The composer's draft.
    Q_PROPERTY(QString draftSubject READ draftSubject NOTIFY draftChanged)
    Q_PROPERTY(QString draftBody READ draftBody NOTIFY draftChanged)
    Q_PROPERTY(int draftFileCount READ draftFileCount NOTIFY draftChanged)
    Q_PROPERTY(bool hasPendingSubmission READ hasPendingSubmission NOTIFY draftChanged)
    Q_PROPERTY(bool isCopyingFiles READ isCopyingFiles NOTIFY copyingFilesChanged)
    // The ticket of the conversation shown (a `ticket` value), or undefined.
    Q_PROPERTY(QVariant shownTicket READ shownTicket NOTIFY detailChanged)
    Q_PROPERTY(bool hasOlderMessages READ hasOlderMessages NOTIFY detailChanged)
    // What the window presents: a ticket's id, "new-ticket" for the composer, or undefined.
    Q_PROPERTY(QVariant presented READ presented NOTIFY presentedChanged)
    Q_PROPERTY(bool hasMoreTickets READ hasMoreTickets NOTIFY nextCursorChanged)
    // How many guest tickets moved to the account at sign-in, until dismissed; undefined when none.
    Q_PROPERTY(QVariant movedTicketCount READ movedTicketCount NOTIFY movedTicketCountChanged)
    Q_PROPERTY(bool needsSignIn READ needsSignIn NOTIFY ownerChanged)
    Q_PROPERTY(QUrl websiteURL READ websiteURL NOTIFY ownerChanged)

public:
    explicit SupportActions(QObject *parent = nullptr);
    ~SupportActions() override;

    SupportModel *support() const { return m_support.data(); }
    void setSupport(SupportModel *support);

    QString notificationStatus() const;
    QString notificationStatusTitle() const;
    bool canRequestNotifications() const;
    bool supportEnabled() const;
    double maximumFileBytes() const;
    double maximumReplyBytes() const;
    int maximumFiles() const;
    bool acceptsNewTickets() const;
    QString draftSubject() const;
    QString draftBody() const;
    int draftFileCount() const;
    bool hasPendingSubmission() const;
    bool isCopyingFiles() const;
    QVariant shownTicket() const;
    bool hasOlderMessages() const;
    QVariant presented() const;
    bool hasMoreTickets() const;
    QVariant movedTicketCount() const;
    bool needsSignIn() const;
    QUrl websiteURL() const;

    // Presenting: one ticket's conversation, the new-ticket composer, or nothing.
    Q_INVOKABLE void present(const QString &ticketID);
    Q_INVOKABLE void presentNewTicket();
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void dismissMovedTickets();

    // The ticket list: the first page again, or the next one.
    Q_INVOKABLE tessel::ActionResult *refresh();
    Q_INVOKABLE tessel::ActionResult *loadMore();
    // A conversation.
    Q_INVOKABLE tessel::ActionResult *open(const QString &ticketID);
    Q_INVOKABLE tessel::ActionResult *markRead(const QString &ticketID);
    Q_INVOKABLE tessel::ActionResult *loadOlderMessages();
    Q_INVOKABLE tessel::ActionResult *setTicketClosed(bool closed);
    // Value: the downloaded file's path.
    Q_INVOKABLE tessel::ActionResult *downloadAttachment(const QString &fileID);
    // The composer: the draft of a ticket's reply, or of a new ticket when `ticketID` is undefined.
    Q_INVOKABLE tessel::ActionResult *openDraft(const QVariant &ticketID);
    Q_INVOKABLE void updateDraftSubject(const QString &subject);
    Q_INVOKABLE void updateDraftBody(const QString &body);
    // Local files (paths or file URLs) the user picked.
    Q_INVOKABLE tessel::ActionResult *addFiles(const QStringList &files);
    Q_INVOKABLE tessel::ActionResult *removeFile(const QString &fileID);
    Q_INVOKABLE tessel::ActionResult *discardDraft();
    Q_INVOKABLE tessel::ActionResult *send();
    Q_INVOKABLE void cancelSending();
    // Reply notifications.
    Q_INVOKABLE tessel::ActionResult *refreshNotificationStatus();
    Q_INVOKABLE tessel::ActionResult *enableReplyNotifications();
    Q_INVOKABLE tessel::ActionResult *disableReplyNotifications();

Q_SIGNALS:
    void supportChanged();
    void notificationStatusChanged();
    void capabilitiesChanged();
    void draftChanged();
    void copyingFilesChanged();
    void detailChanged();
    void presentedChanged();
    void nextCursorChanged();
    void movedTicketCountChanged();
    void ownerChanged();

private:
    enum class ProblemLine { list, ticket, draft, none };

    // Starts the model's work; a failure is the problem line's sentence once it ended.
    template<class T>
    ActionResult *run(platform::Task<T> work, ProblemLine line);
    ActionResult *withoutSupport();
    QString problem(ProblemLine line) const;

    QPointer<SupportModel> m_support;
    Following m_following;
};

} // namespace tessel
