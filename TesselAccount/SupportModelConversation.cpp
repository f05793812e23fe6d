// The ticket list, the open conversation, closing and reopening, and failure reports.

#include "TesselAccount/SupportModel.h"

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/TaskErrors.h"

#include "TesselAccount/SupportLog.h"

#include "TesselCore/SupportServiceError.h"

#include <QtCore/qset.h>

using namespace Qt::StringLiterals;

namespace tessel {

// List

bool SupportModel::acceptsNewTickets() const
{
    // canSend() asks this just for a draft that has no ticket yet, so replies to an existing
    // ticket do not depend on it.
    return limits().enabled;
}

void SupportModel::dismissMovedTickets()
{
    setMovedTicketCount(std::nullopt);
}

// Taking a new generation makes every list load still waiting stale. The owner is copied from
// m_currentOwner, so syncOwner() has to run first, as refresh() and loadMore() do.
SupportModel::ListLoad SupportModel::beginListLoad()
{
    ++m_listGeneration;
    setIsLoading(true);
    return {m_listGeneration, m_showsClosed, m_currentOwner};
}

bool SupportModel::isCurrentList(const ListLoad &load) const
{
    // The owner is read afresh rather than from m_currentOwner, so an account change that
    // syncOwner() has not yet seen also makes the load stale.
    return load.generation == m_listGeneration && load.showsClosed == m_showsClosed && load.owner == owner();
}

void SupportModel::finishListLoad(const ListLoad &load)
{
    // Only the newest load may end the loading state: if load 4 starts while load 3 waits, the end
    // of load 3 leaves isLoading true until load 4 ends.
    if (load.generation == m_listGeneration)
        setIsLoading(false);
}

void SupportModel::failListLoad(const ListLoad &load, const std::exception_ptr &failure)
{
    // A superseded load must not put its problem over the newer one's state, and a cancelled one
    // has nothing to tell the user.
    if (load.generation == m_listGeneration && !isCancellation(failure))
        setListError(failureText(failure));
    finishListLoad(load);
}

platform::Task<void> SupportModel::refresh()
{
    syncOwner();
    const ListLoad load = beginListLoad();
    const QString status = load.showsClosed ? u"closed"_s : u"active"_s;
    std::optional<SupportPage> page;
    try {
        const SupportCredential proof = co_await credential();
        try {
            setCapabilities(co_await client().supportCapabilities());
        } catch (const platform::CancellationError &) {
            // Without this rethrow the handler below would swallow the cancellation and refresh()
            // would go on to ask for the tickets.
            throw;
        } catch (...) {
            // The stored limits, or none, stay.
        }
        page = co_await client().supportTickets(status, std::nullopt, proof);
    } catch (...) {
        failListLoad(load, std::current_exception());
        co_return;
    }
    // A page for another filter or owner is dropped. syncOwner() then catches up with the account,
    // and the loading state ends unless a newer load has taken it over.
    if (!isCurrentList(load)) {
        syncOwner();
        finishListLoad(load);
        co_return;
    }
    setTickets(page->rows);
    setNextCursor(page->next);
    setListError(std::nullopt);
    // The new list is already shown here, but isLoading stays true through these steps. What they
    // throw goes on to the caller, so the loading state has to end first.
    try {
        if (m_diagnostics)
            co_await m_diagnostics->refreshStatus();
        co_await dropForeignSubscription();
        co_await reconcileSubscription();
    } catch (...) {
        finishListLoad(load);
        throw;
    }
    finishListLoad(load);
}

platform::Task<void> SupportModel::loadMore()
{
    syncOwner();
    // The loading check keeps two calls from fetching the same page twice, and keeps paging off a
    // list that a refresh is about to replace.
    if (m_isLoading || !m_nextCursor)
        co_return;
    const std::optional<QString> cursor = m_nextCursor;
    const ListLoad load = beginListLoad();
    std::optional<SupportPage> page;
    try {
        const SupportCredential proof = co_await credential();
        page = co_await client().supportTickets(load.showsClosed ? u"closed"_s : u"active"_s, cursor, proof);
    } catch (...) {
        failListLoad(load, std::current_exception());
        co_return;
    }
    if (!isCurrentList(load)) {
        syncOwner();
        finishListLoad(load);
        co_return;
    }
    // Pages can overlap when tickets move between two requests. With A, B, C listed and a page of
    // C, D, the result is A, B, C, D, and the C already listed is the one kept.
    QSet<QString> listed;
    for (const SupportTicket &ticket : std::as_const(m_tickets))
        listed.insert(ticket.id);
    QList<SupportTicket> tickets = m_tickets;
    for (const SupportTicket &ticket : std::as_const(page->rows)) {
        if (!listed.contains(ticket.id)) {
            listed.insert(ticket.id);
            tickets.append(ticket);
        }
    }
    setTickets(std::move(tickets));
    setNextCursor(page->next);
    finishListLoad(load);
}

// Conversation

void SupportModel::failTicketCall(const std::exception_ptr &failure)
{
    if (!isCancellation(failure))
        setTicketError(failureText(failure));
}

platform::Task<std::optional<SupportTicket>> SupportModel::loadTicket(QString id)
{
    syncOwner();
    // The newest load wins: one that finds a higher number after its wait leaves the open
    // conversation as it is.
    const qint64 generation = ++m_ticketGeneration;
    const QString startOwner = m_currentOwner;
    SupportDetail received;
    try {
        const SupportCredential proof = co_await credential();
        received = co_await client().supportTicket(id, proof);
    } catch (...) {
        // A superseded load keeps quiet in the ticket line but still throws, so its own caller
        // learns of the failure.
        if (generation == m_ticketGeneration)
            failTicketCall(std::current_exception());
        throw;
    }
    // This comes before the generation check so that a ticket fetched for the previous owner is
    // not even returned.
    if (owner() != startOwner) {
        syncOwner();
        co_return std::nullopt;
    }
    if (generation != m_ticketGeneration)
        co_return received.ticket;

    if (m_detail && m_detail->ticket.id == id) {
        const SupportDetail &open = *m_detail;
        // An answer behind the open conversation is dropped. With version 7 and last sequence 20
        // open, an answer of version 7 and last sequence 18 changes nothing; equal numbers pass
        // and replace it.
        if (received.ticket.version < open.ticket.version || received.ticket.lastSequence < open.ticket.lastSequence)
            co_return open.ticket;
        // Older messages the user paged in stay in front of the fresh ones.
        QSet<QString> ids;
        qint64 oldest = received.messages.isEmpty() ? 0 : received.messages.first().sequence;
        for (const SupportMessage &message : std::as_const(received.messages)) {
            ids.insert(message.id);
            oldest = std::min(oldest, message.sequence);
        }
        // With sequences 1 to 30 open and 21 to 32 received, oldest is 21, so 1 to 20 are kept and
        // the conversation becomes 1 to 32.
        QList<SupportMessage> kept;
        for (const SupportMessage &message : open.messages) {
            if (message.sequence < oldest && !ids.contains(message.id))
                kept.append(message);
        }
        if (!kept.isEmpty()) {
            received.messages = kept + received.messages;
            // Paging has to continue before the oldest kept message; the fresh answer's cursor
            // belongs to its own, shorter range.
            received.olderMessagesBefore = open.olderMessagesBefore;
        }
    }
    setDetail(received);
    setTicketError(std::nullopt);
    co_return received.ticket;
}

platform::Task<void> SupportModel::open(QString id)
{
    try {
        co_await loadTicket(std::move(id));
    } catch (...) {
        // Shown in ticketError already.
    }
}

platform::Task<bool> SupportModel::openFromNotification(QString id)
{
    std::optional<SupportTicket> ticket;
    try {
        ticket = co_await loadTicket(id);
    } catch (const SupportServiceError &error) {
        // A ticket the service does not find settles the request, since there is nothing to open.
        // Any other service error leaves it pending.
        co_return error.status() == 404;
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        co_return false;
    }
    // No ticket means that the owner changed during the load. The conversation open by now may
    // still be the wanted one, which the id check below decides.
    if (!ticket) {
        if (!m_detail)
            co_return false;
        ticket = m_detail->ticket;
    }
    if (ticket->id != id)
        co_return false;
    setPresented(SupportPresentation::ticket(id));
    co_return true;
}

platform::Task<void> SupportModel::markRead(QString id)
{
    if (!m_detail || m_detail->ticket.id != id)
        co_return;
    // The mark is the highest sequence on screen, 5 for messages 3, 5 and 4, so a message that
    // arrives later is not marked as read with them.
    qint64 mark = 0;
    for (const SupportMessage &message : std::as_const(m_detail->messages))
        mark = std::max(mark, message.sequence);
    try {
        const SupportCredential proof = co_await credential();
        co_await client().markSupportTicketRead(id, mark, proof);
    } catch (...) {
        failTicketCall(std::current_exception());
        co_return;
    }
    // The row is looked up after the wait because the list may have been replaced meanwhile; if it
    // is gone, nothing changes.
    for (qsizetype index = 0; index < m_tickets.size(); ++index) {
        if (m_tickets.at(index).id == id) {
            QList<SupportTicket> tickets = m_tickets;
            tickets[index].unread = false;
            setTickets(std::move(tickets));
            break;
        }
    }
}

platform::Task<void> SupportModel::loadOlderMessages()
{
    if (!m_detail || !m_detail->olderMessagesBefore)
        co_return;
    // Both values are copied because m_detail can be replaced or emptied during the waits below.
    const QString id = m_detail->ticket.id;
    const qint64 before = *m_detail->olderMessagesBefore;
    SupportMessagePage page;
    QString startOwner;
    try {
        const SupportCredential proof = co_await credential();
        startOwner = owner();
        page = co_await client().supportTicketEvents(id, before, proof);
    } catch (...) {
        failTicketCall(std::current_exception());
        co_return;
    }
    if (owner() != startOwner || !m_detail || m_detail->ticket.id != id)
        co_return;
    SupportDetail detail = *m_detail;
    QSet<QString> ids;
    for (const SupportMessage &message : std::as_const(detail.messages))
        ids.insert(message.id);
    QList<SupportMessage> older;
    for (const SupportMessage &message : std::as_const(page.rows)) {
        if (!ids.contains(message.id)) {
            ids.insert(message.id);
            older.append(message);
        }
    }
    detail.messages = older + detail.messages;
    // Paging ends unless a usable cursor follows: "+120" and "120" both give 120, while a missing
    // or non-numeric one leaves none, and the check at the top then stops further calls.
    detail.olderMessagesBefore.reset();
    if (page.next) {
        QString text = page.next->startsWith(u'+') ? page.next->mid(1) : *page.next;
        bool ok = false;
        const qint64 next = text.toLongLong(&ok);
        if (ok)
            detail.olderMessagesBefore = next;
    }
    setDetail(std::move(detail));
}

// Closing and reopening

platform::Task<void> SupportModel::setTicketClosed(bool closed)
{
    // The sending flag is shared with the composer, so a state change and a send exclude each
    // other, and canSend(), addFiles() and removeFile() hold back meanwhile.
    if (!m_detail || m_isSending)
        co_return;
    const QString id = m_detail->ticket.id;
    const qint64 version = m_detail->ticket.version;
    setIsSending(true);
    SupportDetail answer;
    QString startOwner;
    std::exception_ptr failure;
    try {
        const SupportCredential proof = co_await credential();
        startOwner = owner();
        // A retry of the same change reuses its operation id. If closing at version 7 fails, the
        // next try at version 7 sends the same id; once a reload brings version 8, a new id is
        // made.
        if (!m_stateOperation || m_stateOperation->ticketID != id || m_stateOperation->version != version
            || m_stateOperation->closed != closed)
            setStateOperation(StateOperation{id, version, closed, newOperationID()});
        const StateOperation operation = *m_stateOperation;
        answer = co_await client().setSupportTicket(id, closed, operation.version, operation.id, proof);
    } catch (...) {
        // C++ allows no co_await inside a catch handler, so the exception is carried out and
        // reported below.
        failure = std::current_exception();
    }
    if (failure) {
        co_await reportFailure(failure, id, &SupportModel::m_ticketError);
        setIsSending(false);
        co_return;
    }
    if (owner() != startOwner) {
        syncOwner();
        setIsSending(false);
        co_return;
    }
    setDetail(answer);
    // The change is done, so a later one must not reuse its id.
    setStateOperation(std::nullopt);
    setTicketError(std::nullopt);
    try {
        co_await refresh();
    } catch (...) {
        setIsSending(false);
        throw;
    }
    setIsSending(false);
}

platform::Task<void> SupportModel::reportFailure(std::exception_ptr failure, std::optional<QString> ticketID,
                                                 ProblemLine line)
{
    if (isCancellation(failure))
        co_return;
    bool conflict = false;
    try {
        std::rethrow_exception(failure);
    } catch (const SupportServiceError &error) {
        conflict = error.isConflict();
    } catch (...) {
    }
    // A conflict means that the open ticket is out of date. Reloading it gives the next attempt
    // the current version.
    if (conflict && ticketID && m_detail && m_detail->ticket.id == *ticketID) {
        try {
            co_await loadTicket(*ticketID);
        } catch (const platform::CancellationError &) {
            throw;
        } catch (...) {
        }
    }
    // This has to follow the reload, because a successful loadTicket() clears the ticket line and
    // would take the message with it.
    setProblem(line, failureText(failure));
}

} // namespace tessel
