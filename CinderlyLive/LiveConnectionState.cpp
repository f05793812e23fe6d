/*
 * Gives connection states and end reasons their text and hash. The description goes through the
 * variant's cases one after another, and PrintTo prints that same text.
 */
#include "CinderlyLive/LiveConnectionState.h"

#include <ostream>

using namespace Qt::StringLiterals;

namespace cinderly::live {

namespace {

// Seconds with up to three decimals, as "1.5 seconds" or "1 second".
QString durationText(Duration duration)
{
    // The cast cuts off what is below a millisecond, so 1.9996 s becomes 1999 ms and reads "1.999
    // seconds".
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
    QString number = QString::number(static_cast<double>(milliseconds) / 1000.0, 'f', 3);
    // "1.500" becomes "1.5". The decimal point stops the loop, so "10.000" shrinks to "10." and
    // then to "10", keeping the zero of the whole number.
    while (number.endsWith(u'0'))
        number.chop(1);
    if (number.endsWith(u'.'))
        number.chop(1);
    return number + (number == u"1"_s ? u" second"_s : u" seconds"_s);
}

} // namespace

QString caseName(LiveEndReason reason)
{
    switch (reason) {
    case LiveEndReason::stopped: return u"stopped"_s;
    case LiveEndReason::accessEnded: return u"accessEnded"_s;
    case LiveEndReason::smokerRemoved: return u"smokerRemoved"_s;
    case LiveEndReason::notSignedIn: return u"notSignedIn"_s;
    case LiveEndReason::protocolError: return u"protocolError"_s;
    }
    // Reached only by a value outside the enum; without a default label, compilers can warn when a
    // new reason has no case.
    return u"stopped"_s;
}

QString LiveConnectionState::description() const
{
    if (const auto *connecting = std::get_if<Connecting>(&value))
        return u"connecting(attempt: %1)"_s.arg(connecting->attempt);
    if (is<Connected>())
        return u"connected"_s;
    if (const auto *waiting = std::get_if<WaitingToReconnect>(&value))
        return u"waitingToReconnect(after: %1, attempt: %2)"_s.arg(durationText(waiting->after)).arg(waiting->attempt);
    // The other three cases have returned by now; std::get would throw on a variant that holds
    // something else.
    return u"ended(%1)"_s.arg(caseName(std::get<Ended>(value).reason));
}

size_t qHash(const LiveConnectionState &state, size_t seed)
{
    // The case index goes in first, so that connecting with attempt 2 and an end reason whose
    // number is 2 do not hash from the same start. Connected has no values and stops at this seed.
    seed = qHashMulti(seed, state.value.index());
    if (const auto *connecting = std::get_if<LiveConnectionState::Connecting>(&state.value))
        return qHashMulti(seed, connecting->attempt);
    if (const auto *waiting = std::get_if<LiveConnectionState::WaitingToReconnect>(&state.value))
        return qHashMulti(seed, waiting->after.count(), waiting->attempt);
    if (const auto *ended = std::get_if<LiveConnectionState::Ended>(&state.value))
        return qHashMulti(seed, static_cast<int>(ended->reason));
    return seed;
}

void PrintTo(const LiveConnectionState &state, std::ostream *out)
{
    *out << state.description().toStdString();
}

} // namespace cinderly::live
