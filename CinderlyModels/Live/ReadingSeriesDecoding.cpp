// A long reading history read in pieces (see decodeReadingSeries in ReadingSeries.h).
//
// The members other than "points" are decoded as usual from the text with the points left out.
// Each piece of points goes through simdjson's on-demand parser straight into SeriesPoint values.
// That fast reader takes only points of the usual form (the six keys, each once, with values of
// their plain types); a piece with anything else (an unknown key, an integer written 4.0, a bad
// value) is decoded again by the plain coders, which skip, accept or refuse it exactly as they
// would in a whole document, and name the same key path. A piece that is not JSON sends the whole
// text to the plain coders, so its error is the one a whole document gives.

#include "CinderlyModels/Live/ReadingSeries.h"

#include "Platform/Json/ArrayPieces.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <simdjson.h>

#include <algorithm>
#include <string>

namespace cinderly::models {

namespace {

namespace ondemand = simdjson::ondemand;
using platform::json::DecodeError;

// A piece is parsed as deep in brackets as its points lie in the whole text (an array in the
// top-level object), so that a point nested too deeply fails here as it does there.
constexpr std::string_view pieceOpening = "[[";
constexpr std::string_view pieceClosing = "]]";

// A piece that is not JSON: the whole text is decoded as one document instead.
struct NotJSON
{
};

ReadingSeries decodeWhole(QByteArrayView json, std::size_t readableAfterEnd)
{
    const platform::json::Document document(json, readableAfterEnd);
    ReadingSeries series{};
    platform::json::decodeValue(document.root(), series);
    return series;
}

// Whether the member an error names comes before "points" in the record, so that the plain
// coders, which decode members in that order, would have met it first.
bool comesBeforePoints(const QString &path)
{
    qsizetype end = path.size();
    for (const QChar separator : {u'.', u'['}) {
        if (const qsizetype at = path.indexOf(separator); at >= 0)
            end = std::min(end, at);
    }
    const QStringView member = QStringView(path).first(end);
    bool before = false;
    bool reachedPoints = false;
    boost::mp11::mp_for_each<boost::describe::describe_members<ReadingSeries, boost::describe::mod_public>>([&](auto member_) {
        if (reachedPoints)
            return;
        if (std::string_view(member_.name) == "points")
            reachedPoints = true;
        else if (member == QLatin1StringView(member_.name))
            before = true;
    });
    return before;
}

// An optional number: null or a number, nothing else.
bool readOptionalDouble(ondemand::value value, std::optional<double> &out)
{
    bool isNull = false;
    if (value.is_null().get(isNull))
        return false;
    if (isNull) {
        out.reset();
        return true;
    }
    double number = 0;
    if (value.get_double().get(number))
        return false;
    out = number;
    return true;
}

class PointReader
{
public:
    // False when the piece holds anything but points of the usual form; `points` is then as before.
    bool read(const char *text, std::size_t size, std::vector<SeriesPoint> &points)
    {
        m_buffer.clear();
        m_buffer.reserve(size + 4 + simdjson::SIMDJSON_PADDING);
        m_buffer.append(pieceOpening);
        m_buffer.append(text, size);
        m_buffer.append(pieceClosing);
        const std::size_t before = points.size();
        if (!readAll(points)) {
            points.resize(before);
            return false;
        }
        return true;
    }

private:
    bool readAll(std::vector<SeriesPoint> &points)
    {
        ondemand::document document;
        if (m_parser.iterate(m_buffer.data(), m_buffer.size(), m_buffer.capacity()).get(document))
            return false;
        ondemand::array outer;
        if (document.get_array().get(outer))
            return false;
        // The one array of the piece's points.
        for (auto inner : outer) {
            ondemand::array array;
            if (inner.get_array().get(array))
                return false;
            for (auto element : array) {
                ondemand::object object;
                if (element.get_object().get(object))
                    return false;
                SeriesPoint &point = points.emplace_back();
                if (!readPoint(object, point))
                    return false;
            }
        }
        // Nothing after the array: the location past the end is out of bounds.
        const char *after = nullptr;
        return document.current_location().get(after) == simdjson::OUT_OF_BOUNDS;
    }

    bool readPoint(ondemand::object object, SeriesPoint &point)
    {
        enum : unsigned { t = 1, n = 2, grill = 4, setpoint = 8, probes = 16, power = 32 };
        unsigned seen = 0;
        const auto once = [&seen](unsigned key) {
            const bool first = (seen & key) == 0;
            seen |= key;
            return first;
        };
        for (auto field : object) {
            ondemand::raw_json_string key;
            if (field.key().get(key))
                return false;
            ondemand::value value;
            if (field.value().get(value))
                return false;
            bool read = false;
            if (key.unsafe_is_equal("t"))
                read = once(t) && !value.get_int64().get(point.t);
            else if (key.unsafe_is_equal("n"))
                read = once(n) && !value.get_int64().get(point.n);
            else if (key.unsafe_is_equal("grill"))
                read = once(grill) && readOptionalDouble(value, point.grill);
            else if (key.unsafe_is_equal("setpoint"))
                read = once(setpoint) && readOptionalDouble(value, point.setpoint);
            else if (key.unsafe_is_equal("probes"))
                read = once(probes) && readProbes(value, point.probes);
            else if (key.unsafe_is_equal("power"))
                read = once(power) && readPower(value, point.power);
            if (!read)
                return false;
        }
        return (seen & (t | n | probes)) == (t | n | probes);
    }

    bool readProbes(ondemand::value value, std::vector<std::optional<double>> &probes)
    {
        ondemand::array array;
        if (value.get_array().get(array))
            return false;
        // Every point of a series has as many probes as its neighbours.
        probes.reserve(m_probeCount);
        for (auto element : array) {
            ondemand::value probe;
            if (element.get(probe) || !readOptionalDouble(probe, probes.emplace_back()))
                return false;
        }
        m_probeCount = probes.size();
        return true;
    }

    static bool readPower(ondemand::value value, std::optional<bool> &power)
    {
        bool isNull = false;
        if (value.is_null().get(isNull))
            return false;
        if (isNull)
            return true;
        bool on = false;
        if (value.get_bool().get(on))
            return false;
        power = on;
        return true;
    }

    ondemand::parser m_parser;
    std::string m_buffer;
    std::size_t m_probeCount = 0;
};

// The plain coders over one piece, for what the fast reader does not take.
void decodePiecePlainly(const char *text, std::size_t size, std::size_t firstIndex, std::vector<SeriesPoint> &points)
{
    QByteArray bracketed;
    bracketed.reserve(qsizetype(size) + 4);
    bracketed.append(pieceOpening).append(text, qsizetype(size)).append(pieceClosing);
    std::optional<platform::json::Document> document;
    try {
        document.emplace(QByteArrayView(bracketed), std::size_t(bracketed.data_ptr().freeSpaceAtEnd()));
    } catch (const DecodeError &) {
        throw NotJSON{};
    }
    platform::json::Element element;
    document->root().toArray().next(element);
    platform::json::ArrayReader reader = element.toArray();
    for (std::size_t index = firstIndex; reader.next(element); ++index) {
        SeriesPoint &point = points.emplace_back();
        try {
            platform::json::decodeValue(element, point);
        } catch (DecodeError &error) {
            error.prependIndex(index);
            error.prependKey("points");
            throw;
        }
    }
}

ReadingSeries decodeInPieces(QByteArrayView json, const platform::json::ArrayPieces &pieces)
{
    ReadingSeries series{};
    // The plain coders name a syntax error anywhere in the text before any other: an error found
    // here stands only once every piece has parsed. One before the points or in them comes first,
    // a later member's only when every point reads.
    std::optional<DecodeError> earlierError;
    std::optional<DecodeError> laterError;
    try {
        QByteArray text = pieces.rest; // data_ptr() is not const; the copy shares the bytes
        const platform::json::Document rest(QByteArrayView(text), std::size_t(text.data_ptr().freeSpaceAtEnd()));
        platform::json::decodeValue(rest.root(), series);
    } catch (const DecodeError &error) {
        if (error.kind() == DecodeError::Kind::Syntax)
            throw NotJSON{};
        (comesBeforePoints(error.path()) ? earlierError : laterError) = error;
    }
    series.points.reserve(pieces.count);
    PointReader reader;
    std::vector<SeriesPoint> unused;
    for (const platform::json::ArrayPieces::Piece &piece : pieces.pieces) {
        const char *text = json.data() + piece.begin;
        const std::size_t size = piece.end - piece.begin;
        if (earlierError) {
            // Only whether the piece parses still matters.
            unused.clear();
            if (!reader.read(text, size, unused)) {
                try {
                    decodePiecePlainly(text, size, piece.firstIndex, unused);
                } catch (const DecodeError &) {
                }
            }
            continue;
        }
        if (!reader.read(text, size, series.points)) {
            try {
                decodePiecePlainly(text, size, piece.firstIndex, series.points);
            } catch (const DecodeError &error) {
                earlierError = error;
            }
        }
    }
    if (earlierError)
        throw *earlierError;
    if (laterError)
        throw *laterError;
    return series;
}

} // namespace

ReadingSeries decodeReadingSeries(QByteArrayView json, std::size_t readableAfterEnd, std::size_t pieceBytes)
{
    if (std::size_t(json.size()) > pieceBytes) {
        if (const std::optional<platform::json::ArrayPieces> pieces = platform::json::ArrayPieces::find(json, "points", pieceBytes)) {
            try {
                return decodeInPieces(json, *pieces);
            } catch (const NotJSON &) {
                // Decoded whole below, for the error a whole document gives.
            }
        }
    }
    return decodeWhole(json, readableAfterEnd);
}

} // namespace cinderly::models

template<>
cinderly::models::ReadingSeries platform::json::decode<cinderly::models::ReadingSeries>(QByteArrayView json)
{
    return cinderly::models::decodeReadingSeries(json, 0, cinderly::models::readingSeriesPieceBytes);
}

template<>
cinderly::models::ReadingSeries platform::json::decode<cinderly::models::ReadingSeries, QByteArray>(const QByteArray &json)
{
    QByteArray shared = json; // data_ptr() is not const; the copy shares the bytes
    return cinderly::models::decodeReadingSeries(json, std::size_t(shared.data_ptr().freeSpaceAtEnd()),
                                                 cinderly::models::readingSeriesPieceBytes);
}
