/*
 * Turns each socket frame into at most one LiveEvent and runs the snapshot polling that feeds the
 * same stream. A frame passes through handle, which decodes it, asks the resume state whether it
 * is a duplicate, maps it and publishes it. Polled snapshots also update the resume state and
 * leave through publish, so both sources share one cursor and one exit. Once m_finished is set,
 * publish lets nothing more through and no new poll loop can start.
 */
#include "CinderlyLive/LiveSession.h"

#include "CinderlyModels/Live/RealtimeMessage.h"

#include "Platform/Json/Errors.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/TaskErrors.h"

#include <QtCore/qstringconverter.h>

using namespace Qt::StringLiterals;

namespace cinderly::live {

namespace {

// A data frame is read as UTF-8 with every invalid sequence replaced.
QString frameText(const WebSocketFrame &frame)
{
    if (const auto *text = std::get_if<WebSocketFrame::Text>(&frame.value))
        return text->text;
    return QString::fromUtf8(std::get<WebSocketFrame::Data>(frame.value).bytes);
}

QString resyncReasonName(models::RealtimeResync::Reason reason)
{
    switch (reason) {
    case models::RealtimeResync::Reason::tooFarBehind: return u"tooFarBehind"_s;
    case models::RealtimeResync::Reason::cookChanged: return u"cookChanged"_s;
    case models::RealtimeResync::Reason::unrecognized: return u"unrecognized"_s;
    }
    // Reached only by a value outside the enumerators, for instance one made by a cast; the switch
    // has no default.
    return u"unrecognized"_s;
}

// What a message becomes on the stream; none for those the session drops.
struct MessageEvents
{
    std::optional<LiveEvent> operator()(const models::RealtimeHello &hello) const
    {
        // The origin decides how much LiveState replaces: once loaded, it keeps its cook, readings
        // and lists on helloResumed and takes over the whole snapshot on hello.
        return LiveEvent::snapshot(hello.snapshot, hello.resumed ? SnapshotOrigin::helloResumed : SnapshotOrigin::hello);
    }
    std::optional<LiveEvent> operator()(const models::RealtimeReading &message) const { return LiveEvent{message}; }
    std::optional<LiveEvent> operator()(const models::RealtimeState &message) const { return LiveEvent{message}; }
    std::optional<LiveEvent> operator()(const models::RealtimeEvent &message) const { return LiveEvent{message.event}; }
    std::optional<LiveEvent> operator()(const models::RealtimeMark &message) const { return LiveEvent{message}; }
    std::optional<LiveEvent> operator()(const models::RealtimeCommand &message) const { return LiveEvent{message}; }
    std::optional<LiveEvent> operator()(const models::RealtimeAlert &message) const { return LiveEvent{message}; }
    std::optional<LiveEvent> operator()(const models::RealtimeCook &message) const { return LiveEvent{message}; }
    std::optional<LiveEvent> operator()(const models::RealtimeResync &message) const { return LiveEvent::resync(message.reason); }
    std::optional<LiveEvent> operator()(const models::RealtimeError &message) const
    {
        return LiveEvent::serverError(message.code, message.message);
    }
    // Unknown messages, pings and pongs yield no event, but handle has already moved
    // m_lastMessageAt for them, so they still break a silence.
    std::optional<LiveEvent> operator()(const models::RealtimeMessage::Unknown &) const { return std::nullopt; }
    std::optional<LiveEvent> operator()(const models::RealtimeMessage::Ping &) const { return std::nullopt; }
    std::optional<LiveEvent> operator()(const models::RealtimeMessage::Pong &) const { return std::nullopt; }
};

} // namespace

QString reportedServerErrorCode(const QString &code)
{
    // Counted in code points, so a surrogate pair is one character: 79 characters can pass, 80
    // become "unknown".
    const QList<uint> characters = code.toUcs4();
    if (characters.size() >= 80)
        return u"unknown"_s;
    for (const uint character : characters) {
        if (!QChar::isLetterOrNumber(static_cast<char32_t>(character)) && character != u'_' && character != u'-')
            return u"unknown"_s;
    }
    return code;
}

api::DiagnosticFields receiveFailureFields(const std::exception_ptr &error)
{
    try {
        // Rethrowing is the way to sort an exception_ptr by type, so the pointer must not be null.
        std::rethrow_exception(error);
    } catch (const WebSocketError &failure) {
        if (const auto *refused = std::get_if<WebSocketError::UpgradeRefused>(&failure.value()))
            return {{u"status"_s, QString::number(refused->status)}};
        if (const auto *closed = std::get_if<WebSocketError::Closed>(&failure.value()))
            return {{u"code"_s, closed->code ? QString::number(*closed->code) : u"none"_s}};
        // Transport is what remains after the two checks above; std::get would throw for any other
        // alternative.
        const api::URLError &urlError = std::get<WebSocketError::Transport>(failure.value()).error;
        return {{u"domain"_s, urlError.domain()}, {u"code"_s, QString::number(urlError.code())}};
    } catch (...) {
        return api::diagnosticFields(error);
    }
}

void LiveSession::handle(const WebSocketFrame &frame)
{
    // Set before decoding, so an unreadable or duplicate frame counts as a sign of life too.
    m_lastMessageAt = m_clock.now();
    const QString text = frameText(frame);
    std::optional<models::RealtimeMessage> message;
    try {
        message = models::RealtimeMessage::decode(text);
    } catch (const std::exception &error) {
        ++m_decodingFailures;
        // The first and every hundredth, so a stream of bad frames cannot flood the diagnostics;
        // the frame's content never goes with it.
        if (m_decodingFailures == 1 || m_decodingFailures % 100 == 0) {
            // Reported for failures 1, 100, 200 and so on. The two fields set next replace any of
            // the same name that the error brought along.
            api::DiagnosticFields fields = api::diagnosticFields(error);
            fields.insert_or_assign(u"count"_s, QString::number(m_decodingFailures));
            // The size of the text encoded again, not of the frame as received: a single invalid
            // byte becomes a replacement character and counts as 3.
            fields.insert_or_assign(u"bytes"_s, QString::number(text.toUtf8().size()));
            report(u"socket_decode_failed"_s, std::move(fields));
        }
        return;
    }
    // Checked before the report and the publishing below, so a duplicate leaves no trace in
    // either.
    if (m_resume.disposition(*message) == ResumeState::Disposition::duplicate)
        return;
    if (const auto *hello = std::get_if<models::RealtimeHello>(&message->value))
        report(u"socket_hello"_s, {{u"resumed"_s, hello->resumed ? u"true"_s : u"false"_s}});
    if (std::optional<LiveEvent> event = std::visit(MessageEvents{}, message->value))
        publish(std::move(*event));
}

void LiveSession::publish(LiveEvent event)
{
    if (m_finished)
        return;
    // These pointers look into the event, so it is moved into the stream only after the reports.
    // Kinds not named here, such as readings and marks, are published without a diagnostic.
    if (const auto *state = std::get_if<LiveConnectionState>(&event.value))
        report(u"socket_connection"_s, {{u"state"_s, state->description()}});
    else if (const auto *polling = std::get_if<LiveEvent::Polling>(&event.value))
        report(u"socket_polling"_s, {{u"active"_s, polling->active ? u"true"_s : u"false"_s}});
    else if (const auto *resync = std::get_if<LiveEvent::Resync>(&event.value))
        report(u"socket_resync"_s, {{u"reason"_s, resyncReasonName(resync->reason)}});
    else if (const auto *error = std::get_if<LiveEvent::ServerError>(&event.value))
        report(u"socket_server_error"_s, {{u"code"_s, reportedServerErrorCode(error->code)}});
    m_events.yield(std::move(event));
}

void LiveSession::report(const QString &name, api::DiagnosticFields fields)
{
    const ResumeCursor &cursor = m_resume.cursor;
    // try_emplace keeps a field the caller has already set under the same name.
    fields.try_emplace(u"smokerId"_s, m_smokerID);
    fields.try_emplace(u"lastSequence"_s, cursor.lastSeq ? QString::number(*cursor.lastSeq) : u"none"_s);
    fields.try_emplace(u"lastReadingAt"_s, cursor.lastReadingAt ? QString::number(cursor.lastReadingAt->milliseconds) : u"none"_s);
    m_client.report(api::DiagnosticEvent(name, std::move(fields)));
}

void LiveSession::schedulePolling()
{
    // A held handle means a loop is already scheduled, so a repeated call does not restart its
    // initial delay.
    if (!m_options.pollingEnabled || m_pollTask.isValid() || m_finished)
        return;
    m_pollTask = platform::launch(this, pollLoop());
}

void LiveSession::cancelPolling()
{
    m_pollTask.cancel();
    // An empty handle is what lets schedulePolling start a new loop later.
    m_pollTask = {};
}

// Waits once, announces polling, asks immediately, then pauses after each answer, so a slow
// request pushes the next one back. A cancelled sleep is swallowed and the isCancelled checks end
// the loop. It does not announce the end of polling: that takes setPolling(false).
platform::Task<void> LiveSession::pollLoop()
{
    try {
        co_await m_clock.sleep(m_options.pollAfterDisconnect);
    } catch (const platform::CancellationError &) {
    }
    if (platform::isCancelled())
        co_return;
    setPolling(true);
    while (!platform::isCancelled()) {
        co_await pollOnce();
        try {
            co_await m_clock.sleep(m_options.pollInterval);
        } catch (const platform::CancellationError &) {
        }
    }
}

platform::Task<void> LiveSession::pollOnce()
{
    std::optional<api::Conditional<models::LiveSnapshot>> answer;
    std::exception_ptr failure;
    try {
        answer = co_await m_client.getLiveSnapshot(m_smokerID, m_pollETag);
    } catch (...) {
        failure = std::current_exception();
    }
    // Comes before both outcomes, so a poll cancelled while its request was under way neither
    // reports a failure nor publishes a late snapshot.
    if (platform::isCancelled())
        co_return;
    if (failure) {
        // The ETag stays as it was and pollLoop simply tries again after its interval.
        report(u"socket_poll_failed"_s, api::diagnosticFields(failure));
        co_return;
    }
    // An answer without a snapshot leaves the ETag, the resume state and the stream untouched.
    std::optional<models::LiveSnapshot> snapshot = answer->value();
    if (!snapshot)
        co_return;
    m_pollETag = answer->etag();
    // Has to precede publishing, which moves the snapshot away.
    m_resume.noteSnapshot(*snapshot);
    publish(LiveEvent::snapshot(std::move(*snapshot), SnapshotOrigin::poll));
}

void LiveSession::setPolling(bool active)
{
    // Publishes changes only: turning polling off while the loop is still in its first delay says
    // nothing, because it was never announced.
    if (active == m_polling)
        return;
    m_polling = active;
    publish(LiveEvent::polling(active));
}

void LiveSession::finish(LiveEndReason reason, std::exception_ptr error)
{
    // The first reason wins; later calls do nothing.
    if (m_finished)
        return;
    cancelPolling();
    m_polling = false;
    // Must come before m_finished is set, or publish would drop this last event.
    publish(LiveEvent::connection(LiveConnectionState::ended(reason)));
    m_finished = true;
    m_events.finish(std::move(error));
}

} // namespace cinderly::live
