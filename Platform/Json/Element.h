#pragma once

#include <QtCore/qbytearrayview.h>
#include <QtCore/qstring.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace platform::json {

class ArrayReader;
class Document;
class ObjectReader;

namespace detail {

// A parsed document as the readers see it: simdjson's tape and string buffer, read in place.
// Every value starts with one word, its type's character in the top byte over a payload: a
// number keeps its value in the next word; a string, the offset of its 32-bit length and bytes
// in the string buffer; an array or object, its element count above the index past its end.
// Element.cpp checks this layout against the library, so that the parser itself stays out of
// the headers that every record includes, while every read is a few inline instructions.
struct Tape
{
    // Not const: a number's first word has no payload of its own, and an integer reader that
    // needs the number's text notes there where that text starts (see Element.cpp).
    std::uint64_t *words = nullptr;
    const std::uint8_t *strings = nullptr;
    // The text the tape was parsed from.
    const char *text = nullptr;
    std::size_t textSize = 0;
    mutable bool numbersLocated = false;

    // Marks a number past the range of a double, which the parser refuses: the text is read with a
    // 0 in its place and the tape gets this tag there, so that skipping it costs nothing and every
    // reader refuses it as out of range.
    static constexpr char outOfRangeTag = 'D';

    static constexpr char tagOf(std::uint64_t word) { return char(word >> 56); }
    static constexpr std::size_t endOf(std::uint64_t word) { return std::uint32_t(word); }
    static constexpr std::size_t countOf(std::uint64_t word) { return std::size_t((word >> 32) & 0xFFFFFF); }

    std::uint64_t word(std::size_t index) const { return words[index]; }

    template<class T>
    T numberAfter(std::size_t index) const { return std::bit_cast<T>(words[index + 1]); }

    std::string_view string(std::uint64_t word) const
    {
        const std::uint8_t *at = strings + (word & 0x00FFFFFFFFFFFFFF);
        std::uint32_t length = 0;
        std::memcpy(&length, at, sizeof length);
        return std::string_view(reinterpret_cast<const char *>(at + sizeof length), length);
    }

    // The index of the value that follows the one at `index`.
    std::size_t after(std::size_t index) const
    {
        const std::uint64_t at = words[index];
        switch (tagOf(at)) {
        case '[':
        case '{': return endOf(at);
        case 'l':
        case 'u':
        case 'd':
        case outOfRangeTag: return index + 2;
        default: return index + 1;
        }
    }
};

// A word of any width from bytes of any alignment.
template<class Word>
[[gnu::always_inline]] inline Word loadWord(const char *at)
{
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Whether every byte is below 0x80. Two overlapping loads cover any short text in two steps.
inline bool isAscii(std::string_view text)
{
    const char *at = text.data();
    const std::size_t size = text.size();
    std::uint64_t bits = 0;
    if (size >= 8) {
        for (std::size_t offset = 0; offset + 8 < size; offset += 8)
            bits |= loadWord<std::uint64_t>(at + offset);
        bits |= loadWord<std::uint64_t>(at + size - 8);
    } else if (size >= 4) {
        bits = loadWord<std::uint32_t>(at) | loadWord<std::uint32_t>(at + size - 4);
    } else if (size >= 2) {
        bits = loadWord<std::uint16_t>(at) | loadWord<std::uint16_t>(at + size - 2);
    } else if (size == 1) {
        bits = std::uint8_t(*at);
    }
    return (bits & 0x8080808080808080) == 0;
}

// The size of the largest text, in bytes, that the calling thread's parser reads without
// allocating: what it keeps between documents is about 15 times that.
std::size_t threadParserCapacity();

} // namespace detail

// One value of a parsed document. A small handle that stays valid while its Document lives.
class Element
{
public:
    enum class Type : std::uint8_t { Null, Bool, Integer, Unsigned, Double, String, Array, Object };

    // An element that stands for an absent key.
    Element() = default;

    bool isMissing() const { return m_tape == nullptr; }
    Type type() const
    {
        switch (tag()) {
        case '[': return Type::Array;
        case '{': return Type::Object;
        case '"': return Type::String;
        case 'l': return Type::Integer;
        case 'u': return Type::Unsigned;
        case 'd':
        case detail::Tape::outOfRangeTag: return Type::Double;
        case 't':
        case 'f': return Type::Bool;
        default: return Type::Null;
        }
    }
    bool isNull() const { return m_tape != nullptr && tag() == 'n'; }

    // Each reader throws DecodeError when the value is of another type or out of range. The
    // usual case is read inline; the others, and every error, are out of line.
    bool toBool() const
    {
        const char t = tag();
        if (t == 't')
            return true;
        if (t != 'f')
            throwMismatch("a boolean");
        return false;
    }
    // Integral numbers only, judged by their text: 4.0 and 4e2 are integral, while
    // 1.0000000000000000001 and 1e-400 are fractions although no double tells them from 1 and 0.
    std::int64_t toInt64() const
    {
        return tag() == 'l' ? m_tape->numberAfter<std::int64_t>(m_index) : otherInt64();
    }
    std::uint64_t toUInt64() const
    {
        if (tag() == 'u')
            return m_tape->numberAfter<std::uint64_t>(m_index);
        if (tag() == 'l') {
            if (const auto value = m_tape->numberAfter<std::int64_t>(m_index); value >= 0)
                return std::uint64_t(value);
        }
        return otherUInt64();
    }
    // Any number a double holds, so the result is always finite; a number past that range throws.
    double toDouble() const
    {
        switch (tag()) {
        case 'd': return m_tape->numberAfter<double>(m_index);
        case 'l': return double(m_tape->numberAfter<std::int64_t>(m_index));
        case 'u': return double(m_tape->numberAfter<std::uint64_t>(m_index));
        case detail::Tape::outOfRangeTag: throwPastDoubleRange();
        default: throwMismatch("a number");
        }
    }
    // The UTF-8 text, valid while the document lives.
    std::string_view toStringView() const
    {
        const std::uint64_t at = word();
        if (detail::Tape::tagOf(at) != '"')
            throwMismatch("a string");
        return m_tape->string(at);
    }
    QString toString() const
    {
        // Most texts are ASCII, which Qt widens far faster than it decodes UTF-8.
        const std::string_view text = toStringView();
        if (detail::isAscii(text))
            return QString::fromLatin1(text.data(), qsizetype(text.size()));
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    ArrayReader toArray() const;
    ObjectReader toObject() const;

    // "a string", "null", ... for error texts.
    static std::string_view typeName(Type type);

private:
    friend class ArrayReader;
    friend class ObjectReader;
    friend class Document;
    Element(const detail::Tape *tape, std::size_t index) : m_tape(tape), m_index(index) {}

    std::uint64_t word() const { return m_tape->word(m_index); }
    char tag() const { return detail::Tape::tagOf(word()); }

    [[noreturn]] void throwMismatch(std::string_view expected) const;
    [[noreturn]] static void throwPastDoubleRange();
    std::int64_t otherInt64() const;
    std::uint64_t otherUInt64() const;
    std::string_view numberText() const;

    const detail::Tape *m_tape = nullptr;
    std::size_t m_index = 0;
};

// Walks the elements of an array once, in order.
class ArrayReader
{
public:
    std::size_t size() const { return detail::Tape::countOf(m_tape->word(m_position - 1)); }

    bool next(Element &value)
    {
        if (m_position >= m_end)
            return false;
        value = Element(m_tape, m_position);
        m_position = m_tape->after(m_position);
        return true;
    }

private:
    friend class Element;
    ArrayReader(const detail::Tape *tape, std::size_t first, std::size_t end)
        : m_tape(tape), m_position(first), m_end(end) {}

    const detail::Tape *m_tape;
    std::size_t m_position;
    std::size_t m_end;
};

// Walks the members of an object once, in the order of the text.
class ObjectReader
{
public:
    std::size_t size() const { return detail::Tape::countOf(m_tape->word(m_position - 1)); }

    bool next(std::string_view &key, Element &value)
    {
        if (m_position >= m_end)
            return false;
        key = m_tape->string(m_tape->word(m_position));
        value = Element(m_tape, m_position + 1);
        m_position = m_tape->after(m_position + 1);
        return true;
    }

private:
    friend class Element;
    ObjectReader(const detail::Tape *tape, std::size_t first, std::size_t end)
        : m_tape(tape), m_position(first), m_end(end) {}

    const detail::Tape *m_tape;
    std::size_t m_position;
    std::size_t m_end;
};

inline ArrayReader Element::toArray() const
{
    const std::uint64_t at = word();
    if (detail::Tape::tagOf(at) != '[')
        throwMismatch("an array");
    // The tape closes the array with a word of its own, just before the end index.
    return ArrayReader(m_tape, m_index + 1, detail::Tape::endOf(at) - 1);
}

inline ObjectReader Element::toObject() const
{
    const std::uint64_t at = word();
    if (detail::Tape::tagOf(at) != '{')
        throwMismatch("an object");
    return ObjectReader(m_tape, m_index + 1, detail::Tape::endOf(at) - 1);
}

// A parsed JSON text. It uses the parser of the calling thread, or a parser of its own while
// another document of the same thread is still open (a coder that decodes bytes it found).
// Integers past the 64-bit range read as doubles; an integer field refuses them. A number past the
// range of a double fails only the reader that reads it, never the document.
class Document
{
public:
    // Throws DecodeError (Syntax) when the bytes are not one complete JSON value. The parser
    // reads a little past the end: bytes with at least `readableAfterEnd` allocated bytes behind
    // them are parsed where they lie when that is enough, others are copied first. The bytes
    // must outlive the document: an integer field reads a number's text again when it is not
    // a plain integer.
    explicit Document(QByteArrayView json, std::size_t readableAfterEnd = 0);
    ~Document();
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    Element root() const { return Element(&m_tape, 1); }

private:
    void *m_ownParser = nullptr;
    bool m_borrowsThreadParser = false;
    // The text with its over-long integers made doubles, when it had any.
    std::string m_widenedText;
    detail::Tape m_tape;
};

} // namespace platform::json
