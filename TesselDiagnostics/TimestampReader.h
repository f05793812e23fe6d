#pragma once

#include <QtCore/qbytearrayview.h>

#include <array>
#include <chrono>
#include <optional>

namespace tessel {

// Reads the timestamp of a stored log line, "[LEVEL] [category] 2026-03-14 09:26:53.589793+0000 ...",
// straight from its bytes. The whole second is parsed once and kept: the following lines of the same
// second cost a comparison and an addition. One reader serves one selection run, on one thread.
class TimestampReader
{
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The time of a line without its line feed; none when the line has another shape or its date
    // does not parse.
    std::optional<TimePoint> read(QByteArrayView line);

    // Where the timestamp starts: after "[" + capital letters + "] [" + category + "] ".
    static std::optional<qsizetype> timestampOffset(QByteArrayView line);

    // How many whole seconds were parsed so far.
    qint64 parses() const { return m_parses; }

private:
    static constexpr qsizetype keyLength = 24;

    std::array<char, keyLength> m_lastSecond{};
    bool m_hasLastSecond = false;
    TimePoint m_lastDate;
    qint64 m_parses = 0;
};

} // namespace tessel
