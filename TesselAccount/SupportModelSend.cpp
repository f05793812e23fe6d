// Sending a ticket or a reply in resumable steps: the ticket, the diagnostic logs, each file in
// parts, the reply. Everything a later send needs is stored in the draft as soon as it is known.

#include "TesselAccount/SupportModel.h"

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/TaskErrors.h"

#include "TesselAccount/SupportDraftFiles.h"
#include "TesselAccount/SupportFailure.h"
#include "TesselAccount/SupportLog.h"

#include "TesselDiagnostics/DiagnosticArchive.h"

#include "TesselCore/DomainError.h"
#include "TesselCore/SupportServiceError.h"

#include "Platform/Tasks/WorkerJob.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

// Both limits count Unicode scalars. The message in send() repeats the numbers as text, so change
// them together.
constexpr qsizetype longestSubject = 160;
constexpr qsizetype longestMessage = 10'000;
// A part is held in memory whole: the service may not choose more than this.
constexpr qint64 largestPart = 64 * 1024 * 1024;

// QString::size() counts UTF-16 units, where a character outside the basic plane takes two. Here
// an emoji such as U+1F600 counts as one.
qsizetype scalarCount(const QString &text)
{
    return text.toUcs4().size();
}

// The plan must split the file as its size says, in parts of a size we are willing to hold.
void checkPlan(const SupportUpload &plan, qint64 bytes)
{
    // Must come before the division below, which a part size of zero would break.
    if (plan.partSize <= 0 || plan.partSize > largestPart)
        throw TesselError::invalidResponse();
    // Rounds up without adding to bytes, so it cannot overflow. With parts of 4 bytes, a file of 8
    // gives 7 / 4 + 1 = 2 and one of 9 gives 8 / 4 + 1 = 3. An empty file counts as one part.
    const qint64 parts = bytes <= 0 ? 1 : (bytes - 1) / plan.partSize + 1;
    // A part count of zero is taken as one, as the upload loop does too.
    if (std::max<qint64>(plan.partCount, 1) != parts)
        throw TesselError::invalidResponse();
}

// Opens the file anew for each part and touches no member, so it can run on a worker.
QByteArray readPart(const QString &path, qint64 offset, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DomainError(ErrorDomain::file(), fileNoSuchFile);
    if (!file.seek(offset))
        throw DomainError(ErrorDomain::file(), fileWriteUnknown);
    // Reads at most size bytes, so the last part may be shorter. Nothing read means the offset is
    // at or past the end, or the read failed, and the upload stops.
    QByteArray data = file.read(size);
    if (data.isEmpty())
        throw SupportFailure(SupportFailure::Case::invalidFile);
    return data;
}

} // namespace

bool SupportModel::containsControlCharacters(const QString &text)
{
    for (const char32_t scalar : text.toUcs4()) {
        // Tab, line feed and carriage return are allowed; the other scalars up to 0x1F are
        // refused.
        if (scalar <= 0x1F && scalar != 0x09 && scalar != 0x0A && scalar != 0x0D)
            return true;
    }
    return false;
}

// Checks the draft, then runs performSend as a task of its own. False means nothing was sent or
// the send did not finish; an exception from the task is passed on after the sending state is
// reset.
platform::Task<bool> SupportModel::send()
{
    if (!canSend())
        co_return false;
    if (scalarCount(m_draft.subject) > longestSubject || scalarCount(m_draft.body) > longestMessage) {
        setDraftError(u"Use at most 160 characters for the subject and 10,000 for the message."_s);
        co_return false;
    }
    if (containsControlCharacters(m_draft.subject) || containsControlCharacters(m_draft.body)) {
        // The subject is named first if both texts contain control characters.
        const bool subject = containsControlCharacters(m_draft.subject);
        setDraftError(u"Remove control characters from the "_s + (subject ? u"subject"_s : u"message"_s) + u'.');
        co_return false;
    }
    setIsSending(true);
    setDraftError(std::nullopt);
    const platform::TaskHandle<bool> sending = platform::launch(this, performSend());
    // Kept in a member so that cancelSending can reach the running task.
    m_sending = sending;
    bool sent = false;
    try {
        sent = co_await sending;
    } catch (...) {
        finishSending();
        throw;
    }
    finishSending();
    co_return sent;
}

void SupportModel::cancelSending()
{
    m_sending.cancel();
}

// Runs on both ways out of the wait in send(); without it the model would still show a send in
// progress.
void SupportModel::finishSending()
{
    setIsSending(false);
    setUploadProgress(std::nullopt);
    m_sending = {};
}

// Looks the file up by id, since its position may change while a caller waits. Throws
// accountChanged if the owner differs and also if the file is no longer in the draft, so a
// returned index is valid until the next wait or change of the draft.
qsizetype SupportModel::pendingFileIndex(const QString &id, const QString &owner) const
{
    if (isCurrentOwner(owner)) {
        for (qsizetype index = 0; index < m_draft.files.size(); ++index) {
            if (m_draft.files.at(index).id == id)
                return index;
        }
    }
    throw SupportFailure(SupportFailure::Case::accountChanged);
}

// Each step first looks at what the draft already holds, so a second send goes on where the last
// one stopped. After the waits the generation is compared again, and a draft replaced meanwhile
// ends the send with false.
platform::Task<bool> SupportModel::performSend()
{
    // A draft replaced meanwhile (opened elsewhere, cleared, owner changed) is not written into.
    const qint64 generation = m_draftGeneration;
    std::exception_ptr failure;
    try {
        const SupportCredential proof = co_await credential();
        const QString sender = owner();
        // A reply has its ticket from the start. A new ticket has one only if an earlier send got
        // as far as creating it, and is then not created twice.
        std::optional<QString> ticket = m_draftTicketID ? m_draftTicketID : m_draft.createdTicketID;

        if (!ticket) {
            const SupportSubmission::Ticket request{m_draft.subject, m_draft.body};
            const std::optional<SupportDetail> created = co_await submit(request, QString(), proof, sender);
            if (!created || generation != m_draftGeneration)
                co_return false;
            setDetail(created);
            ticket = created->ticket.id;
            // The ticket's id goes into the draft before the uploads start, so that a failure
            // there does not lead to a second ticket.
            SupportDraft draft = m_draft;
            draft.createdTicketID = ticket;
            setDraft(std::move(draft));
        }

        // attachDiagnostics adds its archive to the draft's files, so it has to run before they
        // are counted for the upload.
        if (hasDiagnostics() && m_draft.includeDiagnostics) {
            co_await attachDiagnostics(sender);
            if (generation != m_draftGeneration)
                co_return false;
        }

        const qsizetype count = m_draft.files.size();
        for (qsizetype position = 0; position < count; ++position) {
            // The list may have become shorter during an upload, while count was taken before the
            // loop.
            if (position >= m_draft.files.size())
                break;
            // A copy: the upload replaces m_draft, and a reference into its list would not outlive
            // that.
            const SupportPendingFile file = m_draft.files.at(position);
            if (file.ready)
                continue;
            co_await uploadPendingFile(file.id, *ticket, proof, sender);
            // Checked before the generation, because a changed owner also needs syncOwner.
            if (owner() != sender) {
                syncOwner();
                co_return false;
            }
            if (generation != m_draftGeneration)
                co_return false;
        }

        QList<QString> attachmentIDs;
        for (const SupportPendingFile &file : std::as_const(m_draft.files)) {
            if (file.ready)
                attachmentIDs.append(file.ready->id);
        }
        // A new ticket without files is complete once it is created, as its text went with it. A
        // reply follows for an existing ticket, for uploaded files, or to repeat a submission
        // stored by an earlier send.
        if (m_draft.submission || m_draftTicketID || !attachmentIDs.isEmpty()) {
            // For a new ticket the reply carries only the attachments; the message is already the
            // ticket's own text.
            const QString body = m_draftTicketID ? m_draft.body : QString();
            // The flag of the ticket being replied to, never of another that happens to be open.
            const bool reopen = m_detail && m_detail->ticket.id == *ticket
                                && m_detail->ticket.status == SupportStatus::closed;
            const SupportSubmission::Reply request{body, attachmentIDs, reopen};
            const std::optional<SupportDetail> replied = co_await submit(request, *ticket, proof, sender);
            if (!replied || generation != m_draftGeneration)
                co_return false;
            setDetail(replied);
        }
        clearDraft();
    } catch (...) {
        failure = std::current_exception();
    }
    // C++ does not allow co_await inside a catch block, so the exception is carried out here
    // before reportFailure is awaited.
    if (failure) {
        const std::optional<QString> ticket = m_draftTicketID ? m_draftTicketID : m_draft.createdTicketID;
        co_await reportFailure(failure, ticket, &SupportModel::m_draftError);
        co_return false;
    }
    // Reached only after a complete send. The permission request is launched on its own and does
    // not hold back the result.
    co_await refresh();
    requestNotificationsAfterSend();
    co_return true;
}

// Stores the submission in the draft, sends it, and removes it once answered. An empty result
// means the owner changed while the service was answering.
platform::Task<std::optional<SupportDetail>> SupportModel::submit(SupportSubmission::Request request,
                                                                   QString ticketID, SupportCredential proof,
                                                                   QString sender)
{
    if (!isCurrentOwner(sender))
        throw SupportFailure(SupportFailure::Case::accountChanged);
    // A stored submission is repeated whole, with its operation id.
    const SupportSubmission submission = m_draft.submission ? *m_draft.submission : SupportSubmission(request);
    // Stored before the call: if the answer is lost, the next send repeats the same operation id
    // instead of posting under a new one.
    SupportDraft draft = m_draft;
    draft.submission = submission;
    setDraft(std::move(draft));

    const TesselClient service = client();
    SupportDetail answer;
    // The stored request decides which call is made, not the one passed in. A service error from
    // 400 to 499 other than 401 drops the submission; after a 401, a 5xx or a lost connection it
    // stays for the next send.
    try {
        if (const auto *reply = std::get_if<SupportSubmission::Reply>(&submission.request)) {
            answer = co_await service.postSupportMessage(ticketID, reply->body, reply->attachmentIDs,
                                                         submission.operationID, reply->reopen, proof);
        } else {
            const auto &ticket = std::get<SupportSubmission::Ticket>(submission.request);
            answer = co_await service.createSupportTicket(ticket.subject, ticket.body, submission.operationID,
                                                          m_context->deviceID(), proof);
        }
    } catch (const SupportServiceError &error) {
        // A refusal for good: the next send makes a new submission.
        if (error.status() >= 400 && error.status() <= 499 && error.status() != 401 && isCurrentOwner(sender)) {
            SupportDraft cleared = m_draft;
            cleared.submission.reset();
            setDraft(std::move(cleared));
        }
        throw;
    }
    // The answer belongs to the former owner, so neither the draft nor the caller receives it.
    if (!isCurrentOwner(sender)) {
        syncOwner();
        co_return std::nullopt;
    }
    // Starts from the current m_draft, not the copy made before the call, so edits made during the
    // wait are kept.
    SupportDraft done = m_draft;
    done.submission.reset();
    setDraft(std::move(done));
    co_return answer;
}

// Builds the archive, imports it into the draft as a pending file and discards the original on
// success and on failure alike. The upload itself is left to the loop in performSend.
platform::Task<void> SupportModel::attachDiagnostics(QString sender)
{
    const std::shared_ptr<DiagnosticSupportContext> diagnostics = m_context->diagnosticContext();
    if (!diagnostics)
        throw SupportFailure(SupportFailure::Case::diagnosticsUnavailable);
    // Header and timeframe are taken before the first wait, so a later change of the selection
    // does not affect this archive.
    const QString header = diagnostics->reportHeader();
    const LogTimeframe timeframe = m_timeframe;
    QList<SupportAttachment> attachments = co_await diagnostics->attachments();
    const auto now = m_clock();
    const DiagnosticFile built = co_await DiagnosticArchive::build(header, timeframe, std::move(attachments),
                                                                   m_diagnosticStore, now);
    const QString archive = built.url;
    try {
        if (!isCurrentOwner(sender))
            throw SupportFailure(SupportFailure::Case::accountChanged);
        const QFileInfo info(archive);
        if (!info.exists())
            throw DomainError(ErrorDomain::file(), fileNoSuchFile);
        const qint64 size = info.size();
        // The limit covers the archive together with the files already in the draft. With 3 MB of
        // files and an archive of 2 MB the total is 5 MB; a total equal to the limit passes.
        qint64 total = size;
        for (const SupportPendingFile &file : std::as_const(m_draft.files))
            total += file.bytes;
        if (total > limits().maximumReplyBytes)
            throw SupportFailure(SupportFailure::Case::diagnosticsTooLarge);
        // Captures by value, so the function does not depend on this frame's variables.
        std::function<SupportPendingFile(QString, QString)> make = [archive, size](QString root, QString ownerKey) {
            return supportfiles::makeDiagnosticsPendingFile(ownerKey, root, archive, size);
        };
        co_await importFile(std::move(make), false);
    } catch (...) {
        DiagnosticArchive::discard(archive);
        throw;
    }
    // Turned off once the archive is among the files; otherwise the next send would attach a
    // second one.
    SupportDraft draft = m_draft;
    draft.includeDiagnostics = false;
    setDraft(std::move(draft));
    DiagnosticArchive::discard(archive);
}

// Gets or resumes the plan, sends the parts that are lacking, completes the upload and marks the
// file ready. A failure is noted on the file and thrown on, which ends the whole send.
platform::Task<void> SupportModel::uploadPendingFile(QString id, QString ticketID, SupportCredential proof,
                                                     QString sender)
{
    const SupportPendingFile file = m_draft.files.at(pendingFileIndex(id, sender));
    // Taken before the waits, so the path below is looked up under the owner the file was stored
    // for.
    const QString ownerKey = m_draftOwner;
    try {
        const SupportUpload plan = co_await uploadPlan(file, ticketID, proof, sender);
        if (!isCurrentOwner(sender))
            throw SupportFailure(SupportFailure::Case::accountChanged);
        checkPlan(plan, file.bytes);
        const std::optional<QString> path = supportfiles::filePath(m_filesRoot, ownerKey, file);
        if (!path)
            throw DomainError(ErrorDomain::file(), fileNoSuchFile);
        // Parts the service already has are skipped, so a resumed upload sends only the rest. No
        // list counts as none received.
        const QList<qint64> received = plan.received.value_or(QList<qint64>{});
        const qint64 last = std::max<qint64>(plan.partCount, 1);
        for (qint64 part = 1; part <= last; ++part) {
            if (received.contains(part))
                continue;
            // Asked before each part, so no further part is read or sent once the owner has
            // changed.
            if (!isCurrentOwner(sender))
                throw SupportFailure(SupportFailure::Case::accountChanged);
            setUploadProgress(u"Uploading "_s + file.name + u": part "_s + QString::number(part) + u" of "_s
                              + QString::number(plan.partCount));
            const QString source = *path;
            // Part numbers start at 1, offsets at 0: with parts of 1000 bytes, part 3 starts at (3
            // - 1) * 1000 = 2000.
            const qint64 offset = (part - 1) * plan.partSize;
            const qint64 size = plan.partSize;
            auto read = [source, offset, size] { return readPart(source, offset, size); };
            // The disk read runs on a worker, and only one part is held by this loop at a time.
            QByteArray data = co_await platform::runOnWorker(std::move(read));
            co_await client().uploadSupportPart(plan.attachment.id, part, std::move(data), proof);
        }
        if (!isCurrentOwner(sender))
            throw SupportFailure(SupportFailure::Case::accountChanged);
        const SupportFile ready = co_await client().completeSupportUpload(plan.attachment.id, proof);
        // Looked up again, as the list may have changed during the upload.
        const qsizetype index = pendingFileIndex(id, sender);
        SupportDraft draft = m_draft;
        draft.files[index].ready = ready;
        draft.files[index].failure.reset();
        setDraft(std::move(draft));
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // A cancellation leaves no failure on the file, and a new owner's draft is not written
        // into. The loop searches by id itself because pendingFileIndex would throw for a removed
        // file and hide the first failure.
        if (!isCancellation(failure) && isCurrentOwner(sender)) {
            for (qsizetype index = 0; index < m_draft.files.size(); ++index) {
                if (m_draft.files.at(index).id == id) {
                    SupportDraft draft = m_draft;
                    draft.files[index].failure = failureText(failure);
                    setDraft(std::move(draft));
                    break;
                }
            }
        }
        throw;
    }
}

// Returns a plan the service still knows: it creates one if the draft has none, otherwise asks for
// the stored one again, with its current list of received parts.
platform::Task<SupportUpload> SupportModel::uploadPlan(SupportPendingFile file, QString ticketID,
                                                       SupportCredential proof, QString sender)
{
    // Captures by reference, so the task it returns must be awaited while this coroutine is still
    // running, as both uses do.
    const auto create = [&](QString operationID) -> platform::Task<SupportUpload> {
        const SupportUpload plan = co_await client().createSupportAttachment(ticketID, file.name, file.bytes,
                                                                             file.contentType, operationID, proof);
        // The plan is stored in the draft as soon as it arrives, so the next send resumes this
        // upload.
        const qsizetype index = pendingFileIndex(file.id, sender);
        SupportDraft draft = m_draft;
        draft.files[index].upload = plan;
        setDraft(std::move(draft));
        co_return plan;
    };
    // Repeats the operation id stored with the file, which also covers a create whose answer never
    // arrived.
    if (!file.upload)
        co_return co_await create(file.operationID);
    // Only 404 and 410 fall through to a fresh start, which lies after the catch because it has to
    // co_await. Other failures leave the stored plan in place for the next send.
    try {
        co_return co_await client().supportUpload(file.upload->attachment.id, proof);
    } catch (const SupportServiceError &error) {
        if (error.status() != 404 && error.status() != 410)
            throw;
    }
    // The service forgot the upload: start the attachment over under a new operation id.
    const qsizetype index = pendingFileIndex(file.id, sender);
    const QString operationID = newOperationID();
    SupportDraft draft = m_draft;
    draft.files[index].upload.reset();
    setDraft(draft);
    draft.files[index].operationID = operationID;
    setDraft(std::move(draft));
    co_return co_await create(operationID);
}

} // namespace tessel
