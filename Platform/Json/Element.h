#pragma once

#include <QtCore/qbytearrayview.h>
#include <QtCore/qstring.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::json {

class ArrayReader;
class ObjectReader;

// One value of a parsed document. A small handle that stays valid while its Document lives;
// the parser itself stays behind the .cpp so that record headers do not pull it in.
class Element
{
public:
    enum class Type : std::uint8_t { Null, Bool, Integer, Unsigned, Double, String, Array, Object };

    // An element that stands for an absent key.
    Element() = default;

    bool isMissing() const { return m_document == nullptr; }
    Type type() const;
    bool isNull() const;

    // Each reader throws DecodeError when the value is of another type or out of range.
    bool toBool() const;
    // Integral numbers only, a fraction is refused; 4.0 and 4e2 are integral.
    std::int64_t toInt64() const;
    std::uint64_t toUInt64() const;
    // Any number; JSON has no non-finite numbers, so the result is always finite.
    double toDouble() const;
    // The UTF-8 text, valid while the document lives.
    std::string_view toStringView() const;
    QString toString() const;
    ArrayReader toArray() const;
    ObjectReader toObject() const;

    // "a string", "null", ... for error texts.
    static std::string_view typeName(Type type);

private:
    friend class ArrayReader;
    friend class ObjectReader;
    friend class Document;
    Element(const void *document, std::size_t index) : m_document(document), m_index(index) {}

    const void *m_document = nullptr;
    std::size_t m_index = 0;
};

// Walks the elements of an array once, in order.
class ArrayReader
{
public:
    std::size_t size() const;
    bool next(Element &value);

private:
    friend class Element;
    ArrayReader(const void *document, std::size_t first, std::size_t end)
        : m_document(document), m_position(first), m_end(end) {}

    const void *m_document;
    std::size_t m_position;
    std::size_t m_end;
};

// Walks the members of an object once, in the order of the text.
class ObjectReader
{
public:
    std::size_t size() const;
    bool next(std::string_view &key, Element &value);

private:
    friend class Element;
    ObjectReader(const void *document, std::size_t first, std::size_t end)
        : m_document(document), m_position(first), m_end(end) {}

    const void *m_document;
    std::size_t m_position;
    std::size_t m_end;
};

// A parsed JSON text. It uses the parser of the calling thread, or a parser of its own while
// another document of the same thread is still open (a coder that decodes bytes it found).
class Document
{
public:
    // Throws DecodeError (Syntax) when the bytes are not one complete JSON value.
    explicit Document(QByteArrayView json);
    ~Document();
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    Element root() const { return m_root; }

private:
    void *m_ownParser = nullptr;
    bool m_borrowsThreadParser = false;
    Element m_root;
};

} // namespace platform::json
