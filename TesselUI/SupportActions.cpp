/*
 * Gives QML a null-tolerant front to the support model: reads forward to the model or fall back to
 * a fixed answer, and the model's change signals are re-emitted as this object's own. Nothing is
 * cached here, so a property is only as fresh as the signal that announces it. Asynchronous work
 * goes through run(), which starts the model's task and, once it ends, turns its answer and the
 * matching problem line into an ActionResult. Without a model, those actions return an already
 * settled result instead of null.
 */
#include "TesselUI/SupportActions.h"

#include "TesselUI/SupportValues.h"

#include "TesselAccount/SupportLog.h"
#include "TesselAccount/SupportModel.h"

#include <QtCore/qurl.h>

namespace tessel {

namespace {

// Handles work that ends by throwing. run() and downloadAttachment() both pass it to
// ActionResult::start, so an exception becomes a failed result with a readable sentence.
ActionResult::Settlement supportFailure(const std::exception_ptr &failure)
{
    return ActionResult::Settlement::failed(failureText(failure));
}

QString localFilePath(const QString &pathOrURL)
{
    const QUrl url(pathOrURL);
    return url.isLocalFile() ? url.toLocalFile() : pathOrURL;
}

// The pointer returned points into the given detail, so it must be used before that detail is
// replaced. It is null when there is no detail or no message in it carries the id.
const SupportFile *attachmentWithID(const std::optional<SupportDetail> &detail, const QString &id)
{
    if (!detail)
        return nullptr;
    for (const SupportMessage &message : detail->messages) {
        for (const SupportFile &file : message.attachments) {
            if (file.id == id)
                return &file;
        }
    }
    return nullptr;
}

} // namespace

SupportActions::SupportActions(QObject *parent)
    : QObject(parent)
{
}

SupportActions::~SupportActions() = default;

void SupportActions::setSupport(SupportModel *support)
{
    if (m_support == support)
        return;
    m_support = support;
    // Swapping the model can change the value of every forwarded property at once, so all their
    // signals go out together. A property added with a new notify signal needs a line here as well
    // as a connection below.
    const auto everything = [this] {
        Q_EMIT notificationStatusChanged();
        Q_EMIT capabilitiesChanged();
        Q_EMIT draftChanged();
        Q_EMIT copyingFilesChanged();
        Q_EMIT detailChanged();
        Q_EMIT presentedChanged();
        Q_EMIT nextCursorChanged();
        Q_EMIT movedTicketCountChanged();
        Q_EMIT ownerChanged();
    };
    // The connections below use the returned object as their context, so they end with it and not
    // just with this object. The callback announces the same changes as a swap does.
    QObject *context = m_following.follow(support, [this, everything] {
        everything();
        Q_EMIT supportChanged();
    });
    if (support) {
        QObject::connect(support, &SupportModel::notificationStatusChanged, context, [this] { Q_EMIT notificationStatusChanged(); });
        QObject::connect(support, &SupportModel::capabilitiesChanged, context, [this] { Q_EMIT capabilitiesChanged(); });
        QObject::connect(support, &SupportModel::draftChanged, context, [this] { Q_EMIT draftChanged(); });
        QObject::connect(support, &SupportModel::copyingFilesChanged, context, [this] { Q_EMIT copyingFilesChanged(); });
        QObject::connect(support, &SupportModel::detailChanged, context, [this] { Q_EMIT detailChanged(); });
        QObject::connect(support, &SupportModel::presentedChanged, context, [this] { Q_EMIT presentedChanged(); });
        QObject::connect(support, &SupportModel::nextCursorChanged, context, [this] { Q_EMIT nextCursorChanged(); });
        QObject::connect(support, &SupportModel::movedTicketCountChanged, context, [this] { Q_EMIT movedTicketCountChanged(); });
        QObject::connect(support, &SupportModel::currentOwnerChanged, context, [this] {
            Q_EMIT ownerChanged();
            // Whether new tickets are taken depends on who is signed in.
            Q_EMIT capabilitiesChanged();
        });
    }
    // Emitted after m_support is set and the connections are made, so a handler that reads a
    // property already gets the new model's value.
    everything();
    Q_EMIT supportChanged();
}

QString SupportActions::notificationStatus() const
{
    // Without a model the status still has one of its named values, whereas the title is an empty
    // string.
    if (!m_support)
        return QStringLiteral("notSetUp");
    switch (m_support->notificationStatus()) {
    case SupportNotificationStatus::notSetUp: return QStringLiteral("notSetUp");
    case SupportNotificationStatus::allowed: return QStringLiteral("allowed");
    case SupportNotificationStatus::denied: return QStringLiteral("denied");
    case SupportNotificationStatus::unsupported: return QStringLiteral("unsupported");
    }
    return {};
}

QString SupportActions::notificationStatusTitle() const
{
    return m_support ? supportNotificationStatusTitle(m_support->notificationStatus()) : QString();
}

bool SupportActions::canRequestNotifications() const
{
    return m_support && canRequest(m_support->notificationStatus());
}

// A missing model counts as enabled, and a model that has no capabilities yet answers from the
// defaults. acceptsNewTickets() goes the other way and is false without a model.
bool SupportActions::supportEnabled() const
{
    return !m_support || m_support->capabilities().value_or(SupportCapabilities::defaultCapabilities()).enabled;
}

// Byte counts go to QML as double because its numbers are doubles: whole values stay exact up to
// 2^53, far beyond the range of a 32-bit int.
double SupportActions::maximumFileBytes() const
{
    const SupportCapabilities limits = m_support ? m_support->capabilities().value_or(SupportCapabilities::defaultCapabilities())
                                                 : SupportCapabilities::defaultCapabilities();
    return double(limits.maximumFileBytes);
}

double SupportActions::maximumReplyBytes() const
{
    const SupportCapabilities limits = m_support ? m_support->capabilities().value_or(SupportCapabilities::defaultCapabilities())
                                                 : SupportCapabilities::defaultCapabilities();
    return double(limits.maximumReplyBytes);
}

int SupportActions::maximumFiles() const
{
    const SupportCapabilities limits = m_support ? m_support->capabilities().value_or(SupportCapabilities::defaultCapabilities())
                                                 : SupportCapabilities::defaultCapabilities();
    return int(limits.maximumFiles);
}

bool SupportActions::acceptsNewTickets() const
{
    return m_support && m_support->acceptsNewTickets();
}

QString SupportActions::draftSubject() const
{
    return m_support ? m_support->draft().subject : QString();
}

QString SupportActions::draftBody() const
{
    return m_support ? m_support->draft().body : QString();
}

int SupportActions::draftFileCount() const
{
    return m_support ? int(m_support->draft().files.size()) : 0;
}

bool SupportActions::hasPendingSubmission() const
{
    return m_support && m_support->hasPendingSubmission();
}

bool SupportActions::isCopyingFiles() const
{
    return m_support && m_support->isCopyingFiles();
}

QVariant SupportActions::shownTicket() const
{
    if (!m_support || !m_support->detail())
        return {};
    return QVariant::fromValue(SupportTicketValue(m_support->detail()->ticket));
}

bool SupportActions::hasOlderMessages() const
{
    // Older messages exist exactly when the detail carries a marker to continue from; the number
    // of messages loaded plays no part.
    return m_support && m_support->detail() && m_support->detail()->olderMessagesBefore.has_value();
}

QVariant SupportActions::presented() const
{
    if (!m_support || !m_support->presented())
        return {};
    return m_support->presented()->id();
}

bool SupportActions::hasMoreTickets() const
{
    return m_support && m_support->nextCursor().has_value();
}

// Only an empty optional becomes undefined. A count that is present is passed on as it is, so QML
// can tell "none recorded" from a number.
QVariant SupportActions::movedTicketCount() const
{
    if (!m_support || !m_support->movedTicketCount())
        return {};
    return double(*m_support->movedTicketCount());
}

bool SupportActions::needsSignIn() const
{
    return m_support && m_support->needsSignIn();
}

QUrl SupportActions::websiteURL() const
{
    return m_support ? m_support->websiteURL() : QUrl();
}

void SupportActions::present(const QString &ticketID)
{
    if (m_support)
        m_support->setPresented(SupportPresentation::ticket(ticketID));
}

void SupportActions::presentNewTicket()
{
    if (m_support)
        m_support->setPresented(SupportPresentation::newTicket());
}

void SupportActions::dismiss()
{
    if (m_support)
        m_support->setPresented(std::nullopt);
}

void SupportActions::dismissMovedTickets()
{
    if (m_support)
        m_support->dismissMovedTickets();
}

// Reads the line as it stands at the moment of the call. ProblemLine::none yields an empty
// sentence, which makes run() judge that work by its answer or exception alone.
QString SupportActions::problem(ProblemLine line) const
{
    if (!m_support)
        return {};
    switch (line) {
    case ProblemLine::list: return m_support->listErrorText();
    case ProblemLine::ticket: return m_support->ticketErrorText();
    case ProblemLine::draft: return m_support->draftErrorText();
    case ProblemLine::none: return {};
    }
    return {};
}

// Settles as cancelled, not failed, so the caller gets no error sentence to show and still has a
// result object to wait on.
ActionResult *SupportActions::withoutSupport()
{
    // Nothing serves it: the window has no support model (yet).
    return ActionResult::settledWith(this, {ActionResult::Outcome::cancelled, {}, {}, {}});
}

// The problem line decides first, the task's answer second. A non-empty line "Offline" fails the
// result with "Offline", even if the task answered true. With an empty line, an answer of false
// fails with an empty sentence, while true, or a task without an answer, succeeds. The answer is
// only tested as a condition and never becomes the result's value.
template<class T>
ActionResult *SupportActions::run(platform::Task<T> work, ProblemLine line)
{
    // The task may outlive this object, so the closure holds a guarded pointer. If the object is
    // gone, the sentence counts as empty and only the answer is judged.
    QPointer<SupportActions> self = this;
    const auto settle = [self, line](auto &&...answer) {
        // Read when the work has ended, not when it starts, because the model writes its problem
        // line while it works.
        const QString sentence = self ? self->problem(line) : QString();
        // A task without a value calls this with no argument, so there is nothing to test and the
        // check is compiled out.
        if constexpr (sizeof...(answer) == 1) {
            // A step that says it did not go through, with no sentence of its own, fails silent.
            if (!(answer && ...) && sentence.isEmpty())
                return ActionResult::Settlement::failed(QString());
        }
        return sentence.isEmpty() ? ActionResult::Settlement::success() : ActionResult::Settlement::failed(sentence);
    };
    return ActionResult::start(this, m_support.data(), std::move(work), settle, &supportFailure);
}

ActionResult *SupportActions::refresh()
{
    return m_support ? run(m_support->refresh(), ProblemLine::list) : withoutSupport();
}

ActionResult *SupportActions::loadMore()
{
    return m_support ? run(m_support->loadMore(), ProblemLine::list) : withoutSupport();
}

ActionResult *SupportActions::open(const QString &ticketID)
{
    return m_support ? run(m_support->open(ticketID), ProblemLine::ticket) : withoutSupport();
}

// Uses no problem line, so a sentence left from opening the ticket or loading its messages cannot
// make this result fail.
ActionResult *SupportActions::markRead(const QString &ticketID)
{
    return m_support ? run(m_support->markRead(ticketID), ProblemLine::none) : withoutSupport();
}

ActionResult *SupportActions::loadOlderMessages()
{
    return m_support ? run(m_support->loadOlderMessages(), ProblemLine::ticket) : withoutSupport();
}

ActionResult *SupportActions::setTicketClosed(bool closed)
{
    return m_support ? run(m_support->setTicketClosed(closed), ProblemLine::ticket) : withoutSupport();
}

// Bypasses run() because success has to carry the path, which run() would drop. The ticket's
// problem line is therefore not consulted: a failure comes from the exception the task threw.
ActionResult *SupportActions::downloadAttachment(const QString &fileID)
{
    if (!m_support)
        return withoutSupport();
    // Only files in the conversation now loaded can be found. An attachment of an older message
    // that has not been fetched, or of another ticket, is unknown here, and no download starts.
    const SupportFile *file = attachmentWithID(m_support->detail(), fileID);
    if (!file)
        return ActionResult::settledWith(this, ActionResult::Settlement::failed(SupportFile().displayName()));
    return ActionResult::start(this, m_support.data(), m_support->downloadAttachment(*file),
                               [](const QString &path) { return ActionResult::Settlement::success(path); },
                               &supportFailure);
}

ActionResult *SupportActions::openDraft(const QVariant &ticketID)
{
    if (!m_support)
        return withoutSupport();
    // Undefined and null from QML both mean a new ticket and become an empty optional; other
    // values are converted to a string and used as the ticket's id.
    const std::optional<QString> ticket = ticketID.isValid() && !ticketID.isNull() ? std::optional(ticketID.toString())
                                                                                   : std::nullopt;
    return run(m_support->openDraft(ticket), ProblemLine::draft);
}

void SupportActions::updateDraftSubject(const QString &subject)
{
    if (m_support)
        m_support->updateDraftSubject(subject);
}

void SupportActions::updateDraftBody(const QString &body)
{
    if (m_support)
        m_support->updateDraftBody(body);
}

// Each entry is converted on its own, so paths and file URLs may be mixed in one call, and their
// order is kept.
ActionResult *SupportActions::addFiles(const QStringList &files)
{
    if (!m_support)
        return withoutSupport();
    QStringList paths;
    for (const QString &file : files)
        paths.append(localFilePath(file));
    return run(m_support->addFiles(paths), ProblemLine::draft);
}

ActionResult *SupportActions::removeFile(const QString &fileID)
{
    return m_support ? run(m_support->removeFile(fileID), ProblemLine::draft) : withoutSupport();
}

// Does not read the draft's problem line, so an error shown before the draft was thrown away does
// not turn this result into a failure.
ActionResult *SupportActions::discardDraft()
{
    return m_support ? run(m_support->discardDraft(), ProblemLine::none) : withoutSupport();
}

ActionResult *SupportActions::send()
{
    return m_support ? run(m_support->send(), ProblemLine::draft) : withoutSupport();
}

void SupportActions::cancelSending()
{
    if (m_support)
        m_support->cancelSending();
}

// The three notification actions have no problem line of their own. They fail only on a false
// answer or an exception; the resulting status reaches QML through notificationStatusChanged.
ActionResult *SupportActions::refreshNotificationStatus()
{
    return m_support ? run(m_support->refreshNotificationStatus(), ProblemLine::none) : withoutSupport();
}

ActionResult *SupportActions::enableReplyNotifications()
{
    return m_support ? run(m_support->enableReplyNotifications(), ProblemLine::none) : withoutSupport();
}

ActionResult *SupportActions::disableReplyNotifications()
{
    return m_support ? run(m_support->disableReplyNotifications(), ProblemLine::none) : withoutSupport();
}

} // namespace tessel

#include "moc_SupportActions.cpp"
