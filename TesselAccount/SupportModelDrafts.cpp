// The composer: its draft, stored per owner and ticket after every change, and the draft's files.

#include "TesselAccount/SupportModel.h"

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/TaskErrors.h"

#include "TesselAccount/SupportDraftFiles.h"
#include "TesselAccount/SupportFailure.h"
#include "TesselAccount/SupportLog.h"

#include "TesselCore/SupportServiceError.h"
#include "TesselCore/TesselToken.h"

#include "Platform/Tasks/WorkerJob.h"
#include "Platform/UserDefaults.h"

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

bool isBlank(const QString &text)
{
    // Text of nothing but spaces or line breaks counts as blank.
    return text.trimmed().isEmpty();
}

// What the composer says of a draft that was not kept; the draft itself stays on the screen.
QString draftNotSavedText(const platform::FileWriteResult &saved)
{
    switch (saved.problem()) {
    case platform::FileWriteProblem::tooLarge:
        // The drafts share a bounded part of the preferences: this one fits, the others leave it no room.
        if (saved.largestBytes == platform::UserDefaults::largestDraftsBytes)
            return u"Your drafts together are too long to keep on this computer. Send or delete another draft to keep this one after you quit the app."_s;
        return u"This draft is too long to keep on this computer. Shorten it to keep it after you quit the app."_s;
    case platform::FileWriteProblem::noSpace:
        return u"The disk is full, so this draft isn't kept after you quit the app."_s;
    case platform::FileWriteProblem::notPermitted:
    case platform::FileWriteProblem::other:
        break;
    }
    return u"This draft couldn't be saved on this computer, so it isn't kept after you quit the app."_s;
}

} // namespace

// Composer

bool SupportModel::canSend() const
{
    if (m_isSending || m_copyingFiles > 0)
        return false;
    // A stored submission can be sent again whatever the fields hold, since its text can no longer
    // be edited.
    if (m_draft.submission)
        return true;
    // A reply, or a draft whose ticket already exists, needs text or a file. A new ticket needs
    // both subject and body, and files alone do not do.
    if (m_draftTicketID || m_draft.createdTicketID)
        return !isBlank(m_draft.body) || !m_draft.files.isEmpty();
    return acceptsNewTickets() && !isBlank(m_draft.subject) && !isBlank(m_draft.body);
}

void SupportModel::updateDraftSubject(const QString &subject)
{
    // Once the ticket is created or a submission stored, the text is frozen, so that resumed steps
    // go on with the text they began with.
    if (m_draft.createdTicketID || m_draft.submission)
        return;
    SupportDraft draft = m_draft;
    draft.subject = subject;
    setDraft(std::move(draft));
}

void SupportModel::updateDraftBody(const QString &body)
{
    if (m_draft.createdTicketID || m_draft.submission)
        return;
    SupportDraft draft = m_draft;
    draft.body = body;
    setDraft(std::move(draft));
}

// Persistence

platform::Task<QString> SupportModel::draftOwnerKey()
{
    // The guest key is a hash of the token, so the token itself does not show up in preference
    // keys or folder names.
    if (accountToken())
        co_return TesselToken::sha256Hex(m_context->accountID().value_or(u"guest"_s));
    co_return TesselToken::sha256Hex(co_await guestToken());
}

QString SupportModel::draftKeyPrefix(const QString &ownerKey) const
{
    // The closing dot matters: forgetDrafts() matches by prefix, and without it a key could also
    // match a longer one that starts the same.
    return platform::UserDefaults::draftKeyPrefix() + client().configuration().projectID + u'.' + ownerKey + u'.';
}

QString SupportModel::draftKey() const
{
    return draftKeyPrefix(m_draftOwner) + m_draftTicketID.value_or(u"new"_s);
}

platform::Task<void> SupportModel::openDraft(std::optional<QString> ticketID)
{
    syncOwner();
    setDraftTicketID(std::move(ticketID));
    const qint64 generation = ++m_draftGeneration;
    setDraftError(std::nullopt);
    QString ownerKey;
    try {
        ownerKey = co_await draftOwnerKey();
    } catch (...) {
        if (!isCancellation(std::current_exception()))
            setDraftError(failureText(std::current_exception()));
    }
    // A newer opening or an owner change while the key was found wins.
    if (generation != m_draftGeneration)
        co_return;
    // The owner has to be set before draftKey() is read and before setDraft() saves. After a
    // failed key lookup it is empty: the composer opens blank, saveDraft() stores nothing and
    // importFile() refuses files.
    setDraftOwner(ownerKey);
    SupportDraft draft;
    if (!ownerKey.isEmpty()) {
        if (const std::optional<QString> stored = m_defaults->stringValue(draftKey())) {
            if (std::optional<SupportDraft> decoded = decodeSupportDraft(stored->toUtf8()))
                draft = std::move(*decoded);
        }
    }
    setDraft(std::move(draft));
}

void SupportModel::saveDraft()
{
    if (m_draftOwner.isEmpty())
        return;
    const QByteArray encoded = encodeSupportDraft(m_draft);
    // The limit counts encoded bytes and is inclusive: 1,048,576 still go to the defaults, one
    // more does not. setString() is then not called, so the version stored earlier stays.
    const platform::FileWriteResult saved = encoded.size() > largestStoredDraftBytes
        ? platform::FileWriteResult::pastLimit(largestStoredDraftBytes)
        : m_defaults->setString(draftKey(), QString::fromUtf8(encoded));
    if (!saved) {
        supportLogger().warning(u"The support draft was not saved: "_s + saved.errorString);
        m_draftNotSaved = draftNotSavedText(saved);
        setDraftError(m_draftNotSaved);
    } else if (m_draftNotSaved) {
        // Only the line this save put there goes: another problem shown since stays.
        if (m_draftError == m_draftNotSaved)
            setDraftError(std::nullopt);
        m_draftNotSaved.reset();
    }
}

void SupportModel::clearDraft()
{
    // The folders go first, because they are found through the file list that setDraft() empties
    // below.
    for (const SupportPendingFile &file : std::as_const(m_draft.files)) {
        if (const std::optional<QString> folder = supportfiles::fileFolder(m_filesRoot, m_draftOwner, file))
            supportfiles::removeFolder(*folder);
    }
    // An opening or a file copy still under way sees the new number and drops its result instead
    // of filling the emptied draft.
    ++m_draftGeneration;
    setDraft(SupportDraft{});
    // setDraft() has just stored the empty draft under this key, so the removal has to come after
    // it.
    if (!m_draftOwner.isEmpty())
        supportLogger().noteSave(m_defaults->remove(draftKey()), u"The removal of a sent or discarded draft"_s);
}

void SupportModel::forgetDrafts(const QString &ownerKey)
{
    if (ownerKey == m_draftOwner) {
        // With the owner emptied first, the save at the end of setDraft() does nothing and writes
        // no new entry for the forgotten owner.
        setDraftOwner(QString());
        ++m_draftGeneration;
        setDraft(SupportDraft{});
    }
    // A key that fails this check reaches neither the prefix match nor the folder removal, both of
    // which delete whatever the key leads to.
    if (!supportfiles::isOwnerKey(ownerKey))
        return;
    const QString prefix = draftKeyPrefix(ownerKey);
    for (const QString &key : m_defaults->keys()) {
        if (key.startsWith(prefix))
            supportLogger().noteSave(m_defaults->remove(key), u"The removal of a forgotten draft"_s);
    }
    supportfiles::removeFolder(supportfiles::ownerFolder(m_filesRoot, ownerKey));
}

// Files

platform::Task<SupportPendingFile> SupportModel::importFile(
    std::function<SupportPendingFile(QString root, QString owner)> make, bool checksLimits)
{
    const qint64 generation = m_draftGeneration;
    if (m_draftOwner.isEmpty())
        throw SupportFailure(SupportFailure::Case::accountChanged);
    const QString root = m_filesRoot;
    const QString ownerKey = m_draftOwner;
    // The job holds its own copies and not the model, whose state belongs to the main thread.
    auto copy = [make, root, ownerKey] { return make(root, ownerKey); };
    SupportPendingFile file = co_await platform::runOnWorker(std::move(copy));
    const auto removeCopy = [&] {
        if (const std::optional<QString> folder = supportfiles::fileFolder(root, ownerKey, file))
            supportfiles::removeFolder(*folder);
    };
    // The draft was switched or emptied during the copy, so no draft owns the file. Throwing a
    // cancellation lets addFiles() end without showing a problem.
    if (generation != m_draftGeneration) {
        removeCopy();
        throw platform::CancellationError();
    }
    // The limits are checked again against the draft as it is now, since another import may have
    // added files while this copy ran.
    if (checksLimits) {
        try {
            supportfiles::checkLimits(limits(), file.bytes, m_draft.files);
        } catch (...) {
            removeCopy();
            throw;
        }
    }
    SupportDraft draft = m_draft;
    draft.files.append(file);
    setDraft(std::move(draft));
    co_return file;
}

platform::Task<void> SupportModel::addFiles(QStringList paths)
{
    if (m_draft.submission || m_isSending)
        co_return;
    // This is a count and not a flag because calls can overlap; canSend() stays false until the
    // last one has ended.
    setCopyingFiles(m_copyingFiles + 1);
    for (const QString &path : std::as_const(paths)) {
        // Limits and files are read anew for each path, so the third file is measured against a
        // draft that already holds the first two.
        const SupportCapabilities limitsNow = limits();
        const QList<SupportPendingFile> existing = m_draft.files;
        std::function<SupportPendingFile(QString, QString)> make = [path, limitsNow, existing](QString root,
                                                                                                QString ownerKey) {
            return supportfiles::makePendingFile(path, limitsNow, existing, root, ownerKey);
        };
        try {
            co_await importFile(std::move(make), true);
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            if (!isCancellation(failure))
                setDraftError(failureText(failure));
            setCopyingFiles(m_copyingFiles - 1);
            // Only the cancellation of this task itself is passed on; one that stems from a
            // changed draft ends here quietly. Either way the remaining paths are skipped, and
            // files already added stay.
            if (isCancellation(failure) && platform::isCancelled())
                throw;
            co_return;
        }
    }
    setDraftError(std::nullopt);
    setCopyingFiles(m_copyingFiles - 1);
}

platform::Task<void> SupportModel::removeFile(QString id)
{
    if (m_isSending)
        co_return;
    const auto found = std::find_if(m_draft.files.cbegin(), m_draft.files.cend(),
                                    [&](const SupportPendingFile &file) { return file.id == id; });
    if (found == m_draft.files.cend())
        co_return;
    // A copy is needed because the iterator may not outlive the waits below, during which m_draft
    // can be replaced.
    const SupportPendingFile file = *found;
    const QString ownerKey = m_draftOwner;
    if (file.upload) {
        try {
            const SupportCredential proof = co_await credential();
            co_await client().cancelSupportUpload(file.upload->attachment.id, proof);
        } catch (const SupportServiceError &error) {
            // With 404 the service has no such upload, so the local removal goes on. Any other
            // failure keeps the file in the draft, where the user can try again.
            if (error.status() != 404) {
                setDraftError(error.localizedDescription());
                co_return;
            }
        } catch (...) {
            const std::exception_ptr failure = std::current_exception();
            if (!isCancellation(failure))
                setDraftError(failureText(failure));
            co_return;
        }
    }
    if (const std::optional<QString> folder = supportfiles::fileFolder(m_filesRoot, ownerKey, file))
        supportfiles::removeFolder(*folder);
    SupportDraft draft = m_draft;
    draft.files.removeIf([&](const SupportPendingFile &each) { return each.id == id; });
    setDraft(std::move(draft));
}

platform::Task<void> SupportModel::discardDraft()
{
    // A send that kept running would write into the emptied draft: stop it and let it end first.
    if (m_sending.isValid() && !m_sending.isFinished()) {
        m_sending.cancel();
        try {
            co_await m_sending;
        } catch (...) {
        }
    }
    // The ids are collected now because clearDraft() empties the list. The draft goes before the
    // service is asked, so discarding works without a connection too.
    QList<QString> uploads;
    for (const SupportPendingFile &file : std::as_const(m_draft.files)) {
        if (file.upload)
            uploads.append(file.upload->attachment.id);
    }
    clearDraft();
    if (uploads.isEmpty())
        co_return;
    std::optional<SupportCredential> proof;
    try {
        proof = co_await credential();
    } catch (...) {
        // The draft is already gone, so a missing credential is not reported.
        co_return;
    }
    // One upload that cannot be cancelled does not keep the others from being tried; only
    // cancellation of the task ends the loop early.
    for (const QString &id : std::as_const(uploads)) {
        try {
            co_await client().cancelSupportUpload(id, *proof);
        } catch (const platform::CancellationError &) {
            throw;
        } catch (...) {
        }
    }
}

} // namespace tessel
