/*
 * Checks a text against the JSON grammar and returns the raw text of each element or member of its
 * outermost array or object. GrammarReader holds one position that only moves forward: a value is
 * read from its first byte, and on success the position stands just past it. After a value fails
 * the position means nothing, so both functions give up at once. What they return are views into
 * the caller's text, which must outlive them.
 */
#include "Platform/Json/ArrayText.h"

namespace platform::json {

namespace {

// As deep as the parser itself goes.
constexpr int deepestNesting = 1024;

class GrammarReader
{
public:
    explicit GrammarReader(std::string_view text) : m_text(text) {}

    std::size_t position() const { return m_at; }
    bool atEnd() const { return m_at == m_text.size(); }

    void skipSpace()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++m_at;
    }
    bool take(char c)
    {
        if (atEnd() || peek() != c)
            return false;
        ++m_at;
        return true;
    }
    char peek() const { return m_text[m_at]; }

    // The depth is the number of arrays and objects open around the value: in [[5]] the 5 is read
    // at depth 2. The limit bounds the recursion through object() and array().
    bool value(int depth)
    {
        if (atEnd() || depth > deepestNesting)
            return false;
        switch (peek()) {
        case '{': return object(depth + 1);
        case '[': return array(depth + 1);
        case '"': return string();
        case 't': return word("true");
        case 'f': return word("false");
        case 'n': return word("null");
        default: return number();
        }
    }

    // At an opening quote: reads past the closing one.
    bool string()
    {
        ++m_at;
        while (!atEnd()) {
            // Unsigned, or UTF-8 bytes from 0x80 up would be negative where char is signed and be
            // taken for control characters.
            const auto c = static_cast<unsigned char>(m_text[m_at++]);
            if (c == '"')
                return true;
            if (c < 0x20)
                return false;
            if (c != '\\')
                continue;
            if (atEnd())
                return false;
            const char escape = m_text[m_at++];
            if (escape == 'u') {
                for (int i = 0; i < 4; ++i) {
                    if (atEnd() || !isHexDigit(m_text[m_at++]))
                        return false;
                }
            } else if (std::string_view("\"\\/bfnrt").find(escape) == std::string_view::npos) {
                return false;
            }
        }
        return false;
    }

private:
    bool object(int depth)
    {
        ++m_at;
        skipSpace();
        if (take('}'))
            return true;
        // A comma must lead to another key, so {"a":1,} fails at the brace.
        do {
            skipSpace();
            if (atEnd() || peek() != '"' || !string())
                return false;
            skipSpace();
            if (!take(':'))
                return false;
            skipSpace();
            if (!value(depth))
                return false;
            skipSpace();
        } while (take(','));
        return take('}');
    }

    bool array(int depth)
    {
        ++m_at;
        skipSpace();
        if (take(']'))
            return true;
        do {
            skipSpace();
            if (!value(depth))
                return false;
            skipSpace();
        } while (take(','));
        return take(']');
    }

    bool number()
    {
        take('-');
        // A leading zero ends the whole part: of 01 only the 0 is read, and the caller then finds
        // 1 where a comma or closing bracket must stand.
        if (take('0')) {
        } else if (!digits()) {
            return false;
        }
        if (take('.') && !digits())
            return false;
        if (take('e') || take('E')) {
            // At most one sign: a minus is tried only when there was no plus.
            if (!take('+'))
                take('-');
            if (!digits())
                return false;
        }
        return true;
    }

    bool digits()
    {
        const std::size_t from = m_at;
        while (!atEnd() && peek() >= '0' && peek() <= '9')
            ++m_at;
        return m_at > from;
    }

    bool word(std::string_view expected)
    {
        // substr() stops at the end of the text, so a cut-off word such as tru compares unequal
        // instead of being read past the end.
        if (m_text.substr(m_at, expected.size()) != expected)
            return false;
        m_at += expected.size();
        return true;
    }

    static bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace

// Elements come without the space around them and otherwise as written: [ 1, "a" ] gives 1 and "a"
// with its quotes. An empty array gives an empty list, not none.
std::optional<std::vector<std::string_view>> arrayElementTexts(std::string_view text)
{
    GrammarReader reader(text);
    std::vector<std::string_view> elements;
    reader.skipSpace();
    if (!reader.take('['))
        return std::nullopt;
    reader.skipSpace();
    if (!reader.take(']')) {
        do {
            reader.skipSpace();
            const std::size_t start = reader.position();
            if (!reader.value(1))
                return std::nullopt;
            elements.push_back(text.substr(start, reader.position() - start));
            reader.skipSpace();
        } while (reader.take(','));
        if (!reader.take(']'))
            return std::nullopt;
    }
    // Anything but space after the closing bracket voids the result, elements already collected
    // included.
    reader.skipSpace();
    if (!reader.atEnd())
        return std::nullopt;
    return elements;
}

// Members keep their order in the text, and a key given twice is returned twice.
std::optional<std::vector<MemberText>> objectMemberTexts(std::string_view text)
{
    GrammarReader reader(text);
    std::vector<MemberText> members;
    reader.skipSpace();
    if (!reader.take('{'))
        return std::nullopt;
    reader.skipSpace();
    if (!reader.take('}')) {
        do {
            reader.skipSpace();
            const std::size_t keyStart = reader.position();
            if (reader.atEnd() || reader.peek() != '"' || !reader.string())
                return std::nullopt;
            // The key without its quotes, escapes left as written: for "ab" at 1 the reader stands
            // at 5, and 5 - 1 - 2 = 2 bytes.
            const std::string_view key = text.substr(keyStart + 1, reader.position() - keyStart - 2);
            reader.skipSpace();
            if (!reader.take(':'))
                return std::nullopt;
            reader.skipSpace();
            const std::size_t valueStart = reader.position();
            if (!reader.value(1))
                return std::nullopt;
            members.push_back({key, text.substr(valueStart, reader.position() - valueStart)});
            reader.skipSpace();
        } while (reader.take(','));
        if (!reader.take('}'))
            return std::nullopt;
    }
    reader.skipSpace();
    if (!reader.atEnd())
        return std::nullopt;
    return members;
}

} // namespace platform::json
