#pragma once

#include "TesselAccount/DiagnosticSupportContext.h"

#include "TesselDiagnostics/LogTimeframe.h"
#include "TesselDiagnostics/SupportLogSummary.h"

#include "TesselCore/TesselLogger.h"

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtCore/quuid.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class UserDefaults;
}

namespace tessel {

class DiagnosticLogStore;

// What a report of the chosen time frame would include.
struct DiagnosticSupportPreview
{
    enum class Kind { checking, ready, unreadable };

    Kind kind = Kind::checking;
    SupportLogSummary summary; // only for ready

    static DiagnosticSupportPreview ready(SupportLogSummary summary) { return {Kind::ready, summary}; }
    bool operator==(const DiagnosticSupportPreview &other) const
    {
        return kind == other.kind && (kind != Kind::ready || summary == other.summary);
    }
};

// The state behind the diagnostics section of the support screen and the sheet that sends logs:
// the problem description, the reply address, the time frame, the logging switch and what is saved,
// and the one report being sent. It reaches the account and the service only through its context.
//
// The logging switch follows the log store: a change made through any model or the store itself
// shows here too.
class DiagnosticSupportModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString timeframe READ timeframeRawValue WRITE setTimeframeRawValue NOTIFY timeframeChanged)
    Q_PROPERTY(bool loggingEnabled READ loggingEnabled NOTIFY loggingEnabledChanged)
    Q_PROPERTY(QString storageIssue READ storageIssueText NOTIFY storageIssueChanged)
    Q_PROPERTY(bool isSending READ isSending NOTIFY submissionChanged)
    Q_PROPERTY(QString sentReference READ sentReferenceText NOTIFY submissionChanged)
    Q_PROPERTY(QString failureMessage READ failureMessageText NOTIFY submissionChanged)
    Q_PROPERTY(bool diagnosticsEnabled READ diagnosticsEnabled NOTIFY contextChanged)
    Q_PROPERTY(QString accountDescription READ accountDescription NOTIFY contextChanged)
    Q_PROPERTY(QString replyAddressNote READ replyAddressNote NOTIFY contextChanged)
    Q_PROPERTY(bool emailIsValid READ emailIsValid NOTIFY emailChanged)
    Q_PROPERTY(int descriptionLength READ descriptionLength NOTIFY descriptionChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    Q_PROPERTY(QString logStatusText READ logStatusText NOTIFY logStatusTextChanged)
    Q_PROPERTY(QString previewText READ previewText NOTIFY previewChanged)

public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct Submission
    {
        enum class Kind { draft, sending, sent, failed };

        Kind kind = Kind::draft;
        QString text; // the reference when sent, the message when failed

        bool operator==(const Submission &) const = default;
    };

    static QString emailKey(); // "Tessel.supportEmail"
    // Set while the stored address is the one the account filled in; an address typed clears it.
    static QString emailFromAccountKey(); // "Tessel.supportEmailFromAccount"

    // When the account ends. At sign-out the stored reply address goes while the account gave it:
    // it equals the account's e-mail, or it is the one the account filled in; an address the user
    // typed stays. With a deleted account it goes whoever gave it. The models over these defaults
    // then read it again with reloadEmail().
    static void forgetAddressFromAccount(platform::UserDefaults &defaults, const QString &accountEmail);
    static void forgetAddress(platform::UserDefaults &defaults);

    DiagnosticSupportModel(std::shared_ptr<DiagnosticSupportContext> context, std::shared_ptr<DiagnosticLogStore> store,
                           std::shared_ptr<platform::UserDefaults> defaults, std::optional<QString> legacyEmailKey,
                           Clock clock, QObject *parent = nullptr);
    ~DiagnosticSupportModel() override;

    const QString &description() const { return m_description; }
    // Longer than the limit: cut to whole characters within it.
    void setDescription(const QString &description);
    const QString &email() const { return m_email; }
    // Stored under emailKey() on every call, even with the same text.
    void setEmail(const QString &email);
    LogTimeframe timeframe() const { return m_timeframe; }
    void setTimeframe(LogTimeframe timeframe);
    const DiagnosticSupportPreview &preview() const { return m_preview; }
    bool loggingEnabled() const { return m_loggingEnabled; }
    const std::optional<qint64> &savedBytes() const { return m_savedBytes; }
    const std::optional<QString> &storageIssue() const { return m_storageIssue; }
    const Submission &submission() const { return m_submission; }
    QUuid previewGeneration() const { return m_previewGeneration; }

    bool isSending() const { return m_submission.kind == Submission::Kind::sending; }
    std::optional<QString> sentReference() const;
    std::optional<QString> failureMessage() const;
    bool isSendingOrSent() const;
    bool diagnosticsEnabled() const { return m_context->diagnosticsEnabled(); }
    QString accountDescription() const { return m_context->accountDescription(); }
    bool emailIsValid() const;
    int descriptionLength() const { return int(m_description.size()); }
    bool canSend() const;
    QString replyAddressNote() const;
    QString logStatusText() const;
    QString previewText() const;

    Q_INVOKABLE void setLogging(bool enabled);
    Q_INVOKABLE void beginComposing();
    Q_INVOKABLE void fillReplyAddressFromAccount();
    // The stored address, or none, becomes the form's.
    void reloadEmail();
    // The tasks below are the model's own; the views start them with the start* slots.
    platform::Task<void> refreshStatus();
    platform::Task<void> deleteSavedLogs();
    platform::Task<void> refreshPreview();
    platform::Task<void> submit();

    Q_INVOKABLE void startRefreshStatus();
    Q_INVOKABLE void startDeleteSavedLogs();
    Q_INVOKABLE void startSubmit();

Q_SIGNALS:
    void descriptionChanged();
    void emailChanged();
    void timeframeChanged();
    void previewChanged();
    void loggingEnabledChanged();
    void savedBytesChanged();
    void storageIssueChanged();
    void submissionChanged();
    void contextChanged();
    void canSendChanged();
    void logStatusTextChanged();

private:
    QString timeframeRawValue() const;
    void setTimeframeRawValue(const QString &raw);
    QString storageIssueText() const { return m_storageIssue.value_or(QString()); }
    QString sentReferenceText() const { return sentReference().value_or(QString()); }
    QString failureMessageText() const { return failureMessage().value_or(QString()); }

    void storeEmail(const QString &email, bool fromAccount);
    void setLoggingEnabled(bool enabled);
    void setSavedBytes(std::optional<qint64> bytes);
    void setStorageIssue(std::optional<QString> issue);
    void setPreview(DiagnosticSupportPreview preview);
    void setSubmission(Submission submission);
    void announceCanSend();

    const std::shared_ptr<DiagnosticSupportContext> m_context;
    const std::shared_ptr<DiagnosticLogStore> m_store;
    const std::shared_ptr<platform::UserDefaults> m_defaults;
    const Clock m_clock;
    const TesselLogger m_logger;

    QString m_description;
    QString m_email;
    LogTimeframe m_timeframe = LogTimeframe::lastHour;
    DiagnosticSupportPreview m_preview;
    bool m_loggingEnabled = false;
    std::optional<qint64> m_savedBytes;
    std::optional<QString> m_storageIssue;
    Submission m_submission;
    QUuid m_previewGeneration = QUuid::createUuid();
    bool m_lastCanSend = false;
    quint64 m_storeObserver = 0;

    platform::TaskScope m_tasks{this};
};

} // namespace tessel
