/*
 * Reads the time of a log line in two steps: timestampOffset() checks the bracketed prefix and
 * finds where the stamp starts, then read() checks the stamp's shape and works out the time. The
 * last whole second that parsed is kept between calls, so a reader has state and its speed depends
 * on lines of the same second following each other.
 */
#include "TesselDiagnostics/TimestampReader.h"

#include "TesselCore/LogTimestamp.h"

#include <QtCore/qstring.h>

#include <cstring>

namespace tessel {

namespace {

// 19 bytes of date and time, a dot, 6 digits and a 5-byte zone.
constexpr qsizetype stampLength = 31;

bool isDigitByte(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<qsizetype> TimestampReader::timestampOffset(QByteArrayView line)
{
    const qsizetype size = line.size();
    if (size < 1 || line[0] != '[')
        return std::nullopt;
    qsizetype position = 1;
    while (position < size && line[position] >= 'A' && line[position] <= 'Z')
        ++position;
    if (position == 1 || size - position < 3 || line[position] != ']' || line[position + 1] != ' '
        || line[position + 2] != '[')
        return std::nullopt;
    position += 3;
    // The first closing bracket ends the category. For "[INFO] [net] 2026..." it is at 11, the
    // space at 12, and the result is 13.
    const void *close = std::memchr(line.data() + position, ']', std::size_t(size - position));
    if (!close)
        return std::nullopt;
    position = static_cast<const char *>(close) - line.data() + 1;
    if (position >= size || line[position] != ' ')
        return std::nullopt;
    return position + 1;
}

std::optional<TimestampReader::TimePoint> TimestampReader::read(QByteArrayView line)
{
    // The length check also covers an offset at the very end of the line and makes the fixed
    // indexes below valid.
    const std::optional<qsizetype> offset = timestampOffset(line);
    if (!offset || line.size() - *offset < stampLength)
        return std::nullopt;
    const char *t = line.data() + *offset;
    if (t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':' || t[19] != '.'
        || (t[26] != '+' && t[26] != '-'))
        return std::nullopt;
    int micros = 0;
    for (int i = 20; i < 26; ++i) {
        if (!isDigitByte(t[i]))
            return std::nullopt;
        micros = micros * 10 + (t[i] - '0');
    }

    // The key is the stamp without its fraction. It includes the zone, as the same clock time in
    // another zone is another moment.
    std::array<char, keyLength> key;
    std::memcpy(key.data(), t, 19);
    std::memcpy(key.data() + 19, t + 26, 5);
    if (!m_hasLastSecond || key != m_lastSecond) {
        const QString text =
            QString::fromUtf8(t, 19) + QStringLiteral(".000000") + QString::fromUtf8(t + 26, 5);
        ++m_parses;
        const auto parsed = LogTimestamp::parse(text);
        if (!parsed)
            return std::nullopt;
        // Stored after a successful parse, so a bad date leaves the previous second usable.
        m_lastSecond = key;
        m_hasLastSecond = true;
        m_lastDate = *parsed;
    }
    return m_lastDate + std::chrono::microseconds(micros);
}

} // namespace tessel
