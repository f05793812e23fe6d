#pragma once

#include "CinderlyLive/ResumeCursor.h"

namespace cinderly::models {
struct LiveSnapshot;
struct RealtimeMessage;
} // namespace cinderly::models

namespace cinderly::live {

// The cursor a session resumes from, and the test that drops what it has already applied: a
// reading by its time, the messages that carry a sequence number by that number.
struct ResumeState
{
    enum class Disposition { apply, duplicate };

    ResumeCursor cursor;

    // Advances the cursor past the message, or says it was seen already (nothing changes then).
    Disposition disposition(const models::RealtimeMessage &message);
    // A polled snapshot only ever raises the sequence number.
    void noteSnapshot(const models::LiveSnapshot &snapshot);

    bool operator==(const ResumeState &) const = default;
};

} // namespace cinderly::live
