/*
 * Derives the composer's wording and enabled states from the support model's draft on every read,
 * storing only the model and the new-or-reply choice. Seven model signals are funnelled into the
 * single changed(), so one signal makes QML re-read all the derived properties. With no model,
 * input and sending are off and the sheet may be dismissed.
 */
#include "TesselUI/SupportComposerState.h"

#include "TesselAccount/SupportModel.h"

using namespace Qt::StringLiterals;

namespace tessel {

SupportComposerState::SupportComposerState(QObject *parent) : QObject(parent) {}

void SupportComposerState::setSupport(SupportModel *support)
{
    if (support == m_support)
        return;
    // The old model may still be alive and would go on firing changed(). Slots never connected
    // hold empty connections, for which disconnect does nothing.
    for (QMetaObject::Connection &connection : m_connections)
        QObject::disconnect(connection);
    m_support = support;
    if (support) {
        // Each signal needs its own slot, since reusing one would lose the handle needed to
        // disconnect. Slots 0 to 6 fill m_connections exactly, so an eighth signal needs a larger
        // array.
        const auto follow = [this, support](auto signal, int slot) {
            m_connections[slot] = connect(support, signal, this, &SupportComposerState::changed);
        };
        follow(&SupportModel::draftChanged, 0);
        follow(&SupportModel::isSendingChanged, 1);
        follow(&SupportModel::detailChanged, 2);
        follow(&SupportModel::uploadProgressChanged, 3);
        follow(&SupportModel::copyingFilesChanged, 4);
        follow(&SupportModel::draftErrorChanged, 5);
        follow(&SupportModel::capabilitiesChanged, 6);
    }
    Q_EMIT supportChanged();
    Q_EMIT changed();
}

void SupportComposerState::setIsNew(bool isNew)
{
    if (isNew == m_isNew)
        return;
    m_isNew = isNew;
    Q_EMIT changed();
}

bool SupportComposerState::replyReopens() const
{
    return m_support && m_support->detail() && m_support->detail()->ticket.status == SupportStatus::closed;
}

QString SupportComposerState::title() const
{
    return m_isNew ? u"New Ticket"_s : u"Reply to Support"_s;
}

QString SupportComposerState::primaryTitle() const
{
    if (m_isNew)
        return u"Create Ticket"_s;
    return replyReopens() ? u"Reopen and Send"_s : u"Send Reply"_s;
}

QString SupportComposerState::prompt() const
{
    return m_isNew ? u"What happened?"_s : u"Write your reply"_s;
}

QString SupportComposerState::messageName() const
{
    return m_isNew ? u"Message"_s : u"Reply"_s;
}

QString SupportComposerState::subject() const
{
    return m_support ? m_support->draft().subject : QString();
}

QString SupportComposerState::body() const
{
    return m_support ? m_support->draft().body : QString();
}

bool SupportComposerState::isSending() const
{
    return m_support && m_support->isSending();
}

bool SupportComposerState::canSend() const
{
    return m_support && m_support->canSend();
}

// Once the ticket exists its text is locked, but attachEnabled() stays true so files can still be
// changed for the retry. A pending submission locks both.
bool SupportComposerState::textEnabled() const
{
    return m_support && !m_support->draft().createdTicketID && !m_support->hasPendingSubmission();
}

bool SupportComposerState::attachEnabled() const
{
    return m_support && !m_support->hasPendingSubmission();
}

QString SupportComposerState::progress() const
{
    if (!m_support)
        return {};
    if (m_support->uploadProgress())
        return *m_support->uploadProgress();
    return m_support->isCopyingFiles() ? u"Copying files…"_s : QString();
}

// The pending note wins if both apply. While sending it is held back, and a draft whose ticket
// already exists shows the retry note instead.
QString SupportComposerState::note() const
{
    if (!m_support)
        return {};
    if (m_support->hasPendingSubmission() && !m_support->isSending())
        return u"Sending your earlier message first."_s;
    if (m_support->draft().createdTicketID)
        return u"Ticket created. Retry to finish sending attachments."_s;
    return {};
}

QString SupportComposerState::error() const
{
    return m_support ? m_support->draftErrorText() : QString();
}

bool SupportComposerState::cancelAsksToKeep() const
{
    if (!m_support)
        return false;
    const SupportDraft &draft = m_support->draft();
    return !draft.subject.isEmpty() || !draft.body.isEmpty() || !draft.files.isEmpty();
}

// Text in the body, a file or a running send holds the sheet open. A subject alone does not,
// though it is enough for cancelAsksToKeep().
bool SupportComposerState::mayDismiss() const
{
    if (!m_support)
        return true;
    const SupportDraft &draft = m_support->draft();
    return !m_support->isSending() && draft.body.isEmpty() && draft.files.isEmpty();
}

} // namespace tessel

#include "moc_SupportComposerState.cpp"
