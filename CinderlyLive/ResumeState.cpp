/*
 * Decides whether an incoming message is new and moves the cursor in the same step. Readings are
 * judged by receivedAt, a hello sets the starting point, and other messages are judged by their
 * sequence number when they have one.
 */
#include "CinderlyLive/ResumeState.h"

#include "CinderlyModels/Live/LiveSnapshot.h"
#include "CinderlyModels/Live/RealtimeMessage.h"

#include <algorithm>
#include <type_traits>
#include <variant>

namespace cinderly::live {

ResumeState::Disposition ResumeState::disposition(const models::RealtimeMessage &message)
{
    if (const auto *reading = std::get_if<models::RealtimeReading>(&message.value)) {
        const models::Timestamp at = reading->reading.receivedAt;
        // An equal time counts as seen, so a second reading with the same receivedAt is dropped.
        if (cursor.lastReadingAt && *cursor.lastReadingAt >= at)
            return Disposition::duplicate;
        cursor.lastReadingAt = at;
        return Disposition::apply;
    }
    if (const auto *hello = std::get_if<models::RealtimeHello>(&message.value)) {
        if (hello->resumed) {
            // A known number stays on a resumed stream: raising it to the snapshot's would turn
            // replayed messages with lower numbers into duplicates.
            if (!cursor.lastSeq)
                cursor.lastSeq = hello->snapshot.seq;
        } else {
            // A new stream starts over, also from a lower number.
            cursor.lastSeq = hello->snapshot.seq;
            if (hello->snapshot.latest)
                cursor.lastReadingAt = hello->snapshot.latest->receivedAt;
        }
        return Disposition::apply;
    }
    if (const std::optional<std::int64_t> seq = message.seq()) {
        if (cursor.lastSeq && *cursor.lastSeq >= *seq)
            return Disposition::duplicate;
        cursor.lastSeq = *seq;
    }
    return Disposition::apply;
}

void ResumeState::noteSnapshot(const models::LiveSnapshot &snapshot)
{
    // With 12 held, a snapshot at 9 leaves 12 and one at 15 gives 15.
    cursor.lastSeq = cursor.lastSeq ? std::max(*cursor.lastSeq, snapshot.seq) : snapshot.seq;
}

} // namespace cinderly::live
