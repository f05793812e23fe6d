#include "Platform/Json/ArrayPieces.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace platform::json {

namespace {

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
        while (position < m_size) {
            const void *found = std::memchr(m_text + position, '"', m_size - position);
            if (!found)
                return std::nullopt;
            const std::size_t quote = std::size_t(static_cast<const char *>(found) - m_text);
            // A quote is escaped by an odd run of backslashes before it.
            std::size_t backslashes = 0;
            while (quote - backslashes > position && m_text[quote - backslashes - 1] == '\\')
                ++backslashes;
            if (backslashes % 2 == 0)
                return quote + 1;
            position = quote + 1;
        }
        return std::nullopt;
    }

    // Past the value that starts at `position`.
    std::optional<std::size_t> skipValue(std::size_t position) const
    {
        if (position >= m_size)
            return std::nullopt;
        const char first = m_text[position];
        if (first == '"')
            return skipString(position);
        if (first != '[' && first != '{') {
            const std::size_t start = position;
            while (position < m_size && !endsScalar(m_text[position]))
                ++position;
            return position > start ? std::optional<std::size_t>(position) : std::nullopt;
        }
        std::size_t depth = 0;
        while (position < m_size) {
            switch (kinds()[std::uint8_t(m_text[position])]) {
            case Kind::quote: {
                const std::optional<std::size_t> after = skipString(position);
                if (!after)
                    return std::nullopt;
                position = *after;
                continue;
            }
            case Kind::open:
                ++depth;
                break;
            case Kind::close:
                if (--depth == 0)
                    return position + 1;
                break;
            case Kind::other:
                break;
            }
            ++position;
        }
        return std::nullopt;
    }

private:
    enum class Kind : std::uint8_t { other, quote, open, close };

    static constexpr std::array<Kind, 256> makeKinds()
    {
        std::array<Kind, 256> table{};
        table[std::uint8_t('"')] = Kind::quote;
        table[std::uint8_t('[')] = table[std::uint8_t('{')] = Kind::open;
        table[std::uint8_t(']')] = table[std::uint8_t('}')] = Kind::close;
        return table;
    }
    static const std::array<Kind, 256> &kinds()
    {
        static constexpr std::array<Kind, 256> table = makeKinds();
        return table;
    }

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
        if (name.find('\\') != std::string_view::npos)
            return std::nullopt;
        position = scan.skipSpace(*keyEnd);
        if (position >= scan.size() || scan.at(position) != ':')
            return std::nullopt;
        position = scan.skipSpace(position + 1);
        if (name == key) {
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

    found.rest.reserve(json.size() - qsizetype(arrayEnd - *arrayBegin) + 2);
    found.rest.append(json.first(qsizetype(*arrayBegin)));
    found.rest.append("[]");
    found.rest.append(json.sliced(qsizetype(arrayEnd)));
    return found;
}

} // namespace platform::json
