#pragma once

// The marker segments of a JPEG file up to the start of its scan: what the image header check and
// the photo metadata stripping both walk.
//
// Every byte is read as libjpeg's marker search reads it (fill bytes before a code, a stuffed 0xFF
// 0x00 dropped, TEM and RSTn without a length), or the file is refused: where libjpeg would skip
// bytes that begin no marker, this is notJPEG. So the decoder meets no segment the walk did not.
//
// The bytes are outside input: every read is checked against the end, so a file that ends anywhere
// is a Problem, never a read past the end. QtCore only, so that the fuzz target builds it.

#include <QtCore/qbytearrayview.h>
#include <QtCore/qlist.h>

#include <exception>
#include <optional>

namespace platform {

struct JPEGSegments
{
    JPEGSegments() = delete;

    struct Range
    {
        qint64 lowerBound = 0;
        qint64 upperBound = 0;
        bool operator==(const Range &) const = default;
    };

    struct Segment
    {
        // The code after 0xFF (0xE1 for APP1).
        quint8 marker = 0;
        // From the segment's first 0xFF, fill bytes included, to the end of its payload.
        Range range;
        bool operator==(const Segment &) const = default;
    };

    class Problem : public std::exception
    {
    public:
        enum class Case {
            notJPEG,   // no SOI at the start, or no marker where one must begin
            truncated, // the bytes end before the scan, or a length does not fit
        };
        explicit Problem(Case value) : m_case(value) {}
        Case value() const { return m_case; }
        const char *what() const noexcept override;
        bool operator==(const Problem &other) const { return m_case == other.m_case; }

    private:
        Case m_case;
    };

    // The segments one at a time, keeping none: a file of millions of empty segments costs no
    // memory to walk, and a reader that wants one segment stops there.
    class Walk
    {
    public:
        // Throws Problem when the bytes do not begin as a JPEG.
        explicit Walk(QByteArrayView bytes);
        // The next segment in file order, or none once SOS was given. Throws Problem.
        std::optional<Segment> next();

    private:
        QByteArrayView m_bytes;
        qint64 m_at = 2;
        bool m_scanReached = false;
    };

    // The segments in file order, ending with SOS. Throws Problem.
    static QList<Segment> segments(QByteArrayView bytes);
};

} // namespace platform
