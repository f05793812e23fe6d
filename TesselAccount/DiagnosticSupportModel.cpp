/*
 * Holds the state behind a support form: description, reply address, log timeframe, logging
 * switch, log preview and the progress of a submission. Setters store a value, return early when
 * nothing changed, and otherwise emit their signal; those that affect sending also call
 * announceCanSend(). The reply address lives in the user defaults with a mark telling whether it
 * came from the account, and m_email mirrors it. submit() moves the submission from draft or
 * failed to sending, builds an archive from the log store, uploads it through the context, and
 * ends in sent or failed.
 */
#include "TesselAccount/DiagnosticSupportModel.h"

#include "TesselDiagnostics/DiagnosticArchive.h"
#include "TesselDiagnostics/DiagnosticDescription.h"
#include "TesselDiagnostics/DiagnosticEmail.h"

#include "TesselCore/ByteCountText.h"
#include "TesselCore/DiagnosticLogStore.h"
#include "TesselCore/DomainError.h"
#include "TesselCore/TesselError.h"

#include "TesselAccount/SupportLog.h"

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/UserDefaults.h"

#include <QtCore/qlocale.h>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

// The error's own text, as the user sees it.
QString diagnosticFailureText(const std::exception_ptr &failure)
{
    // TesselError is matched first to show its localized text; other standard exceptions show
    // what(), read as UTF-8.
    try {
        std::rethrow_exception(failure);
    } catch (const TesselError &error) {
        return error.localizedDescription();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return u"The operation could not be completed."_s;
    }
}

} // namespace

QString DiagnosticSupportModel::emailKey()
{
    return u"Tessel.supportEmail"_s;
}

// The value is true while the stored address was filled in from the account; an address set
// through setEmail() removes it.
QString DiagnosticSupportModel::emailFromAccountKey()
{
    return u"Tessel.supportEmailFromAccount"_s;
}

// Removes the address if it is marked as coming from the account or equals the account's own,
// ignoring case and surrounding spaces. A different address that the user typed stays.
void DiagnosticSupportModel::forgetAddressFromAccount(platform::UserDefaults &defaults, const QString &accountEmail)
{
    const QString stored = defaults.stringValue(emailKey()).value_or(QString()).trimmed();
    const bool filled = defaults.boolValue(emailFromAccountKey()).value_or(false);
    // The emptiness test keeps a missing address from matching an account that has no email.
    const bool accounts = !stored.isEmpty() && stored.compare(accountEmail.trimmed(), Qt::CaseInsensitive) == 0;
    if (filled || accounts)
        forgetAddress(defaults);
}

// Works on the defaults alone; a live model goes on showing its m_email until reloadEmail() reads
// them again.
void DiagnosticSupportModel::forgetAddress(platform::UserDefaults &defaults)
{
    // What the store refuses goes with its next save; the address is gone from memory at once.
    supportLogger().noteSave(defaults.remove(emailKey()), u"The removal of the reply address"_s);
    supportLogger().noteSave(defaults.remove(emailFromAccountKey()), u"The removal of the reply address's origin"_s);
}

DiagnosticSupportModel::DiagnosticSupportModel(std::shared_ptr<DiagnosticSupportContext> context,
                                               std::shared_ptr<DiagnosticLogStore> store,
                                               std::shared_ptr<platform::UserDefaults> defaults,
                                               std::optional<QString> legacyEmailKey, Clock clock, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
    , m_store(std::move(store))
    , m_defaults(std::move(defaults))
    , m_clock(std::move(clock))
    , m_logger(u"support"_s, TesselLogger::defaultSubsystem(), m_store)
{
    m_loggingEnabled = m_store->isEnabled();
    // The earlier key is consulted only while the current one is absent, so it cannot overwrite a
    // newer address.
    if (!m_defaults->contains(emailKey()) && legacyEmailKey) {
        if (const auto legacy = m_defaults->stringValue(*legacyEmailKey))
            m_logger.noteSave(m_defaults->setString(emailKey(), *legacy), u"The reply address moved from its earlier key"_s);
    }
    m_email = m_defaults->stringValue(emailKey()).value_or(QString());
    fillReplyAddressFromAccount();
    // Taken once the address is settled, so that later announcements compare against the finished
    // starting state.
    m_lastCanSend = canSend();

    // The context's answers feed canSend() without passing through any setter here, so each change
    // has to trigger the comparison.
    connect(m_context.get(), &DiagnosticSupportContext::changed, this, [this] {
        Q_EMIT contextChanged();
        announceCanSend();
    });
    // Another model, or the store's owner, may turn logging on or off: the switch shows the store.
    m_storeObserver = m_store->addEnabledObserver([this](bool enabled) {
        // Queued, so the update runs on this object's thread whichever thread calls the observer.
        QMetaObject::invokeMethod(this, [this, enabled] { setLoggingEnabled(enabled); }, Qt::QueuedConnection);
    });
}

// The tasks are closed while the members they use still exist, and the observer goes because its
// callback captures this object.
DiagnosticSupportModel::~DiagnosticSupportModel()
{
    m_tasks.close();
    m_store->removeEnabledObserver(m_storeObserver);
}

void DiagnosticSupportModel::setDescription(const QString &description)
{
    // An overlong text is clamped before the comparison, so input that clamps back to the current
    // description emits nothing.
    const QString value = DiagnosticDescription::length(description) > DiagnosticDescription::maximumLength
                              ? DiagnosticDescription::clamp(description)
                              : description;
    if (value == m_description)
        return;
    m_description = value;
    Q_EMIT descriptionChanged();
    announceCanSend();
}

// Counts as typed by the user, which drops the from-account mark even if the text is the same.
void DiagnosticSupportModel::setEmail(const QString &email)
{
    storeEmail(email, false);
}

void DiagnosticSupportModel::storeEmail(const QString &email, bool fromAccount)
{
    // The defaults are written before the equality check below, because the origin can change
    // while the address does not: retyping the filled-in address makes it the user's own.
    m_logger.noteSave(m_defaults->setString(emailKey(), email), u"The reply address"_s);
    if (fromAccount)
        m_logger.noteSave(m_defaults->setBool(emailFromAccountKey(), true), u"The reply address's origin"_s);
    else if (m_defaults->contains(emailFromAccountKey()))
        m_logger.noteSave(m_defaults->remove(emailFromAccountKey()), u"The reply address's origin"_s);
    if (email == m_email)
        return;
    m_email = email;
    Q_EMIT emailChanged();
    announceCanSend();
}

// Does not refresh the preview itself, but a refreshPreview() still running notices the new
// timeframe and drops its result.
void DiagnosticSupportModel::setTimeframe(LogTimeframe timeframe)
{
    if (timeframe == m_timeframe)
        return;
    m_timeframe = timeframe;
    Q_EMIT timeframeChanged();
}

QString DiagnosticSupportModel::timeframeRawValue() const
{
    return rawValue(m_timeframe);
}

void DiagnosticSupportModel::setTimeframeRawValue(const QString &raw)
{
    // A raw value that names no timeframe leaves the current one in place.
    if (const auto timeframe = logTimeframeFromRawValue(raw))
        setTimeframe(*timeframe);
}

std::optional<QString> DiagnosticSupportModel::sentReference() const
{
    // The submission's text is a reference when sent and an error message when failed, so the kind
    // must be checked before reading it.
    if (m_submission.kind != Submission::Kind::sent)
        return std::nullopt;
    return m_submission.text;
}

std::optional<QString> DiagnosticSupportModel::failureMessage() const
{
    if (m_submission.kind != Submission::Kind::failed)
        return std::nullopt;
    return m_submission.text;
}

bool DiagnosticSupportModel::isSendingOrSent() const
{
    return m_submission.kind == Submission::Kind::sending || m_submission.kind == Submission::Kind::sent;
}

bool DiagnosticSupportModel::emailIsValid() const
{
    return DiagnosticEmail::isValid(m_email);
}

// A failed submission may be sent again at once, while a sent one first needs beginComposing(). A
// description of nothing but blanks counts as empty.
bool DiagnosticSupportModel::canSend() const
{
    return (m_submission.kind == Submission::Kind::draft || m_submission.kind == Submission::Kind::failed)
           && m_context->diagnosticsEnabled() && m_context->isOnline() && emailIsValid()
           && !DiagnosticEmail::trimmed(m_description).isEmpty();
}

QString DiagnosticSupportModel::replyAddressNote() const
{
    return m_context->isSignedIn()
               ? u"The report is linked to your account. The reply address is used only to answer you about it."_s
               : u"You can send a report without signing in. Leave a reply address if you want an answer."_s;
}

QString DiagnosticSupportModel::logStatusText() const
{
    QString text = m_loggingEnabled ? u"Saving logs until you turn this off."_s : u"Logging is off."_s;
    text += u" Logs older than "_s + QString::number(DiagnosticLogStore::retentionDays)
            + u" days are automatically deleted."_s;
    // An unknown size and a size of zero both leave the sentence out.
    if (m_savedBytes && *m_savedBytes >= 1)
        text += u' ' + fileByteCountText(*m_savedBytes) + u" saved."_s;
    if (m_storageIssue)
        text += u' ' + *m_storageIssue;
    return text;
}

QString DiagnosticSupportModel::previewText() const
{
    switch (m_preview.kind) {
    case DiagnosticSupportPreview::Kind::checking:
        return u"Checking the saved logs…"_s;
    case DiagnosticSupportPreview::Kind::unreadable:
        return u"The saved logs could not be read. Sending will report the failure so you can retry."_s;
    case DiagnosticSupportPreview::Kind::ready:
        break;
    }
    const SupportLogSummary &summary = m_preview.summary;
    // With no entries the advice depends on the logging switch, which is why setLoggingEnabled()
    // also announces the preview.
    if (summary.entryCount == 0) {
        return m_loggingEnabled ? u"No log entries in this timeframe yet. Reproduce the problem, or choose a longer "
                                  u"timeframe. A device report is sent either way."_s
                                : u"No saved log entries in this timeframe, so only a device report is sent. Turn on "
                                  u"Save Diagnostic Logs and reproduce the problem to include logs."_s;
    }
    // One entry is spelled out; larger counts follow the user's locale, so 1200 reads "1,200
    // entries" in US English.
    QString text = summary.entryCount == 1 ? u"1 entry"_s : QLocale().toString(summary.entryCount) + u" entries"_s;
    text += u" ("_s + fileByteCountText(summary.byteCount) + u") and a device report are included."_s;
    if (summary.leftOutOlder)
        text += u" Older entries are left out to stay within the size limit."_s;
    return text + u" Credentials are redacted before sending."_s;
}

void DiagnosticSupportModel::setLogging(bool enabled)
{
    // The store already agrees, so only this model's copy is brought in line and no line is
    // logged.
    if (enabled == m_store->isEnabled()) {
        setLoggingEnabled(enabled);
        return;
    }
    // Logged before the switch so that the line is still saved.
    if (!enabled)
        m_logger.notice(u"Diagnostic logging turned off"_s);
    m_store->setEnabled(enabled);
    // Updates the switch at once; a queued observer call with the same value then finds nothing to
    // change.
    setLoggingEnabled(enabled);
    if (enabled)
        m_logger.notice(u"Diagnostic logging turned on"_s);
}

// Prepares the form for another report. A failed report keeps its description for a retry, and one
// still being sent is left alone so that its outcome can show.
void DiagnosticSupportModel::beginComposing()
{
    // Must come before the reset below, which would erase the fact that the last report was sent.
    if (m_submission.kind == Submission::Kind::sent)
        setDescription({});
    if (m_submission.kind != Submission::Kind::sending)
        setSubmission({});
    fillReplyAddressFromAccount();
}

// Fills only an empty field, so an address already there is never replaced, and takes only an
// address that passes validation.
void DiagnosticSupportModel::fillReplyAddressFromAccount()
{
    if (!m_email.isEmpty())
        return;
    const QString candidate = m_context->accountEmail();
    if (!candidate.isEmpty() && DiagnosticEmail::isValid(candidate))
        storeEmail(candidate, true);
}

// Picks up changes made directly in the defaults, such as forgetAddress(). It assigns m_email
// itself because storeEmail() would write the value back and alter the origin mark.
void DiagnosticSupportModel::reloadEmail()
{
    const QString stored = m_defaults->stringValue(emailKey()).value_or(QString());
    if (stored == m_email)
        return;
    m_email = stored;
    Q_EMIT emailChanged();
    announceCanSend();
}

platform::Task<void> DiagnosticSupportModel::refreshStatus()
{
    const DiagnosticLogStatus status = co_await m_store->status();
    setLoggingEnabled(status.isEnabled);
    setSavedBytes(status.byteCount);
    setStorageIssue(status.issue);
}

platform::Task<void> DiagnosticSupportModel::deleteSavedLogs()
{
    // Carries the failure out of the handler, since C++ does not allow co_await inside a catch
    // block and the refresh has to be awaited.
    std::optional<QString> failure;
    try {
        co_await m_store->deleteAllLogs();
    } catch (const DomainError &error) {
        failure = u"Could not delete the saved logs: "_s + error.domain() + u" ("_s + QString::number(error.code())
                  + u")."_s;
    }
    co_await refreshStatus();
    // After the refresh, which would otherwise wipe it.
    if (failure)
        setStorageIssue(failure);
}

platform::Task<void> DiagnosticSupportModel::refreshPreview()
{
    // Marks this run as the newest. If a second refresh starts while the first is waiting, the
    // first finds another generation on return and discards its summary.
    const QUuid generation = QUuid::createUuid();
    m_previewGeneration = generation;
    const LogTimeframe timeframe = m_timeframe;
    setPreview({});
    const auto now = m_clock();
    // Starts as unreadable, so a caught read error needs no further assignment; only a successful
    // summary replaces it.
    DiagnosticSupportPreview result{DiagnosticSupportPreview::Kind::unreadable, {}};
    SupportLogSummary summary;
    try {
        summary = co_await DiagnosticArchive::logSummary(timeframe, m_store, now);
        result = DiagnosticSupportPreview::ready(summary);
    } catch (const platform::CancellationError &) {
        // A cancelled check says nothing about the logs, so it must not show them as unreadable.
        co_return;
    } catch (const std::exception &) {
        // The preview only says that the logs could not be read; a send reports the failure itself.
    }
    // Checked after the wait, because the timeframe, the generation or the task's own state may
    // have changed during it.
    if (m_previewGeneration != generation || m_timeframe != timeframe || platform::isCancelled())
        co_return;
    setPreview(result);
}

platform::Task<void> DiagnosticSupportModel::submit()
{
    if (!canSend())
        co_return;
    // Set before the first wait, so a second submit() during this one is stopped by canSend().
    setSubmission({Submission::Kind::sending, {}});
    // The inputs are copied here so that edits made during the waits below do not alter the report
    // being sent.
    const LogTimeframe timeframe = m_timeframe;
    // Clamped last, because redaction can change the length of the text.
    const QString description =
        DiagnosticDescription::clamp(DiagnosticDescription::redacted(DiagnosticEmail::trimmed(m_description)));
    const QString email = DiagnosticEmail::trimmed(m_email);
    const QString header = m_context->reportHeader();
    const auto now = m_clock();

    // Assigned inside the try blocks, not declared there (see DiagnosticArchive::selectLogs).
    QList<SupportAttachment> attachments;
    std::optional<DiagnosticFile> archive;
    std::exception_ptr failure;
    try {
        attachments = co_await m_context->attachments();
        archive = co_await DiagnosticArchive::build(header, timeframe, attachments, m_store, now);
    } catch (...) {
        // Cancellation is caught here too, so the form ends in failed rather than staying in
        // sending.
        failure = std::current_exception();
    }
    // Building did not finish, so there is no archive here to upload or discard.
    if (failure) {
        setSubmission({Submission::Kind::failed, diagnosticFailureText(failure)});
        co_return;
    }

    std::optional<QString> reference;
    try {
        reference = co_await m_context->submitDiagnostics(*archive, description, email);
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after success and failure alike, once the upload is over, so the archive is
    // discarded either way; a retry builds a new one.
    DiagnosticArchive::discard(archive->url);
    if (failure)
        setSubmission({Submission::Kind::failed, diagnosticFailureText(failure)});
    else
        setSubmission({Submission::Kind::sent, *reference});
}

// Lets callers that cannot await start the work; results show through the change signals.
void DiagnosticSupportModel::startRefreshStatus()
{
    platform::launch(this, [this] { return refreshStatus(); });
}

void DiagnosticSupportModel::startDeleteSavedLogs()
{
    platform::launch(this, [this] { return deleteSavedLogs(); });
}

void DiagnosticSupportModel::startSubmit()
{
    platform::launch(this, [this] { return submit(); });
}

void DiagnosticSupportModel::setLoggingEnabled(bool enabled)
{
    if (enabled == m_loggingEnabled)
        return;
    m_loggingEnabled = enabled;
    // The status text and the empty-preview advice are both worded by this flag, so they are
    // announced with it.
    Q_EMIT loggingEnabledChanged();
    Q_EMIT logStatusTextChanged();
    Q_EMIT previewChanged();
}

void DiagnosticSupportModel::setSavedBytes(std::optional<qint64> bytes)
{
    if (bytes == m_savedBytes)
        return;
    m_savedBytes = bytes;
    Q_EMIT savedBytesChanged();
    Q_EMIT logStatusTextChanged();
}

void DiagnosticSupportModel::setStorageIssue(std::optional<QString> issue)
{
    if (issue == m_storageIssue)
        return;
    m_storageIssue = std::move(issue);
    Q_EMIT storageIssueChanged();
    Q_EMIT logStatusTextChanged();
}

void DiagnosticSupportModel::setPreview(DiagnosticSupportPreview preview)
{
    if (preview == m_preview)
        return;
    m_preview = preview;
    Q_EMIT previewChanged();
}

void DiagnosticSupportModel::setSubmission(Submission submission)
{
    // Every assignment is announced, even of the same state: a new send ends like the last one did.
    m_submission = std::move(submission);
    Q_EMIT submissionChanged();
    announceCanSend();
}

// Compares with the last announced value, so the signal marks only a flip. With all else ready,
// typing "a" into an empty description emits it, and going on to "ab" does not.
void DiagnosticSupportModel::announceCanSend()
{
    const bool now = canSend();
    if (now == m_lastCanSend)
        return;
    m_lastCanSend = now;
    Q_EMIT canSendChanged();
}

} // namespace tessel

#include "moc_DiagnosticSupportModel.cpp"
