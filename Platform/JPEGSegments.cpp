#include "Platform/JPEGSegments.h"

namespace platform {

namespace {

constexpr quint8 jpegSOI = 0xD8;
constexpr quint8 jpegSOS = 0xDA;

// Every byte of the walk is read through here, so no position can pass the end unnoticed.
class CheckedBytes
{
public:
    explicit CheckedBytes(QByteArrayView bytes) : m_bytes(bytes) {}

    qint64 size() const { return m_bytes.size(); }
    quint8 at(qint64 position) const
    {
        if (position < 0 || position >= m_bytes.size())
            throw JPEGSegments::Problem(JPEGSegments::Problem::Case::truncated);
        return quint8(m_bytes[position]);
    }

private:
    QByteArrayView m_bytes;
};

// Read as libjpeg's marker search reads them: TEM and RSTn stand alone, and 0xFF 0x00 is a stuffed
// byte it drops, whatever follows, so nothing after one hides in a length it never reads.
bool startsNoSegment(quint8 code)
{
    return code == 0x00 || code == 0x01 || (code >= 0xD0 && code <= 0xD7);
}

} // namespace

const char *JPEGSegments::Problem::what() const noexcept
{
    return m_case == Case::notJPEG ? "not a JPEG file" : "the JPEG file is truncated";
}

JPEGSegments::Walk::Walk(QByteArrayView data)
    : m_bytes(data)
{
    const CheckedBytes bytes(data);
    if (bytes.size() < 4 || bytes.at(0) != 0xFF || bytes.at(1) != jpegSOI)
        throw Problem(Problem::Case::notJPEG);
}

std::optional<JPEGSegments::Segment> JPEGSegments::Walk::next()
{
    using enum Problem::Case;
    if (m_scanReached)
        return std::nullopt;
    const CheckedBytes bytes(m_bytes);
    const qint64 n = bytes.size();
    qint64 p = m_at;
    for (;;) {
        if (p >= n)
            throw Problem(truncated);
        if (bytes.at(p) != 0xFF)
            throw Problem(notJPEG);
        qint64 j = p + 1;
        while (j < n && bytes.at(j) == 0xFF)
            ++j;
        if (j >= n)
            throw Problem(truncated);
        const quint8 code = bytes.at(j);
        if (startsNoSegment(code)) {
            p = j + 1;
            continue;
        }
        if (j + 2 >= n)
            throw Problem(truncated);
        const qint64 length = qint64(bytes.at(j + 1)) * 256 + bytes.at(j + 2);
        if (length < 2)
            throw Problem(truncated);
        const qint64 end = j + 1 + length;
        if (end > n)
            throw Problem(truncated);
        m_at = end;
        m_scanReached = code == jpegSOS;
        return Segment{code, Range{p, end}};
    }
}

QList<JPEGSegments::Segment> JPEGSegments::segments(QByteArrayView data)
{
    Walk walk(data);
    QList<Segment> list;
    while (const std::optional<Segment> segment = walk.next())
        list.append(*segment);
    return list;
}

} // namespace platform
