/*
 * Steps through the text of a JSON object, cuts the array under one key into byte ranges of whole
 * elements, and copies what surrounds that array into a second document. nextOf() jumps to the
 * next byte that matters, PieceScanner uses it to step over strings and nested values, and find()
 * joins these steps member by member. A step that cannot go on ends find() with none, so no
 * half-filled result gets out. The ranges are offsets into the caller's text, which must be kept
 * while the pieces are read.
 */
#include "Platform/Json/ArrayPieces.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::json {

namespace {

// The first position from `position` on whose byte is one of `Wanted`, or `size`. Sixteen bytes
// at a time where SSE2 is there (every x86-64): the walk below spends nearly all its time here.
template<char... Wanted>
std::size_t nextOf(const char *text, std::size_t position, std::size_t size)
{
#if defined(__SSE2__)
    // The load reads all sixteen bytes, so they must lie inside the text; up to fifteen left over
    // go to the byte loop.
    while (position + 16 <= size) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + position));
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, _mm_set1_epi8(Wanted)))), ...);
        // Bit i of the mask stands for byte i of the block, so the lowest set bit is the first
        // hit: bytes 3 and 9 give 0x208, and the answer is position + 3.
        if (const int mask = _mm_movemask_epi8(hits))
            return position + std::size_t(std::countr_zero(unsigned(mask)));
        position += 16;
    }
#endif
    // A position already past the end comes back unchanged, as after a backslash in the last byte,
    // so callers test with >= and not ==.
    while (position < size && ((text[position] != Wanted) && ...))
        ++position;
    return position;
}

// A walk over the text that knows strings and nesting and nothing else: the parsers of the rest
// and of each piece check everything, and whatever this walk cannot follow is decoded whole.
class PieceScanner
{
public:
    explicit PieceScanner(QByteArrayView json) : m_text(json.data()), m_size(std::size_t(json.size())) {}

    std::size_t size() const { return m_size; }
    char at(std::size_t position) const { return m_text[position]; }

    std::size_t skipSpace(std::size_t position) const
    {
        while (position < m_size && isSpace(m_text[position]))
            ++position;
        return position;
    }

    // Past the closing quote of the string that opens at `position`; none when it never closes.
    std::optional<std::size_t> skipString(std::size_t position) const
    {
        ++position;
        while (true) {
            position = nextOf<'"', '\\'>(m_text, position, m_size);
            if (position >= m_size)
                return std::nullopt;
            if (m_text[position] == '"')
                return position + 1;
            // An escape: the byte after the backslash is never the string's end.
            position += 2;
        }
    }

    // Past the value that starts at `position`.
    std::optional<std::size_t> skipValue(std::size_t position) const
    {
        if (position >= m_size)
            return std::nullopt;
        const char first = m_text[position];
        if (first == '"')
            return skipString(position);
        // A number or word is just a run up to a delimiter, so 12x passes here and is left to its
        // parser. An empty run is none, which stops [1,,2] and [1,] alike.
        if (first != '[' && first != '{') {
            const std::size_t start = position;
            while (position < m_size && !endsScalar(m_text[position]))
                ++position;
            return position > start ? std::optional<std::size_t>(position) : std::nullopt;
        }
        // Both kinds of bracket share one count, so [} closes here too and is left to the parser.
        // The first byte found is the opening bracket itself, so the unsigned count is 1 before
        // anything lowers it.
        std::size_t depth = 0;
        while (true) {
            position = nextOf<'"', '[', ']', '{', '}'>(m_text, position, m_size);
            if (position >= m_size)
                return std::nullopt;
            switch (m_text[position]) {
            case '"': {
                // Brackets inside a string must not count, so it is stepped over whole.
                const std::optional<std::size_t> after = skipString(position);
                if (!after)
                    return std::nullopt;
                position = *after;
                continue;
            }
            case '[':
            case '{':
                ++depth;
                break;
            default:
                if (--depth == 0)
                    return position + 1;
                break;
            }
            ++position;
        }
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
    static bool endsScalar(char c) { return isSpace(c) || c == ',' || c == ']' || c == '}'; }

    const char *m_text;
    std::size_t m_size;
};

} // namespace

std::optional<ArrayPieces> ArrayPieces::find(QByteArrayView json, std::string_view key, std::size_t pieceBytes)
{
    const PieceScanner scan(json);
    std::size_t position = scan.skipSpace(0);
    if (position >= scan.size() || scan.at(position) != '{')
        return std::nullopt;
    ++position;

    ArrayPieces found;
    std::optional<std::size_t> arrayBegin;
    std::size_t arrayEnd = 0;
    // Expects the position at the opening bracket and leaves it one past the closing one. With
    // pieceBytes 5, {"a":[10,20,30]} gives a piece from 6 to 11 with firstIndex 0 and one from 12
    // to 14 with firstIndex 2; the comma between them belongs to neither.
    const auto readArray = [&]() -> bool {
        arrayBegin = position;
        position = scan.skipSpace(position + 1);
        if (position < scan.size() && scan.at(position) == ']') {
            ++position;
            return true;
        }
        std::optional<Piece> open;
        while (true) {
            const std::size_t begin = position;
            const std::optional<std::size_t> end = scan.skipValue(position);
            if (!end)
                return false;
            if (!open)
                open = Piece{begin, *end, found.count};
            open->end = *end;
            ++found.count;
            // Measured after a whole element, so none is split, and a long element makes its piece
            // longer than pieceBytes.
            if (open->end - open->begin >= pieceBytes) {
                found.pieces.push_back(*open);
                open.reset();
            }
            position = scan.skipSpace(*end);
            if (position >= scan.size())
                return false;
            if (scan.at(position) == ']') {
                ++position;
                break;
            }
            if (scan.at(position) != ',')
                return false;
            position = scan.skipSpace(position + 1);
        }
        if (open)
            found.pieces.push_back(*open);
        return true;
    };

    position = scan.skipSpace(position);
    if (position < scan.size() && scan.at(position) == '}') {
        return std::nullopt;
    }
    while (true) {
        if (position >= scan.size() || scan.at(position) != '"')
            return std::nullopt;
        const std::optional<std::size_t> keyEnd = scan.skipString(position);
        if (!keyEnd)
            return std::nullopt;
        const std::string_view name(json.data() + position + 1, *keyEnd - position - 2);
        // Names are compared as raw bytes, and an escaped spelling of the key would pass for
        // another member, so a backslash ends the attempt.
        if (name.find('\\') != std::string_view::npos)
            return std::nullopt;
        position = scan.skipSpace(*keyEnd);
        if (position >= scan.size() || scan.at(position) != ':')
            return std::nullopt;
        position = scan.skipSpace(position + 1);
        if (name == key) {
            // Only one stretch can be cut out, so a second member of this name ends the attempt.
            if (arrayBegin || position >= scan.size() || scan.at(position) != '[' || !readArray())
                return std::nullopt;
            arrayEnd = position;
        } else {
            const std::optional<std::size_t> end = scan.skipValue(position);
            if (!end)
                return std::nullopt;
            position = *end;
        }
        position = scan.skipSpace(position);
        if (position >= scan.size())
            return std::nullopt;
        if (scan.at(position) == '}')
            break;
        if (scan.at(position) != ',')
            return std::nullopt;
        position = scan.skipSpace(position + 1);
    }
    if (!arrayBegin || scan.skipSpace(position + 1) != scan.size())
        return std::nullopt;

    // The array, brackets included, gives way to two bytes: for {"a":[10,20,30]} that is 16 - 10 +
    // 2 = 8, the length of {"a":[]}.
    found.rest.reserve(json.size() - qsizetype(arrayEnd - *arrayBegin) + 2);
    found.rest.append(json.first(qsizetype(*arrayBegin)));
    found.rest.append("[]");
    found.rest.append(json.sliced(qsizetype(arrayEnd)));
    return found;
}

} // namespace platform::json
