#include "Platform/Json/Element.h"

#include "Platform/Json/Errors.h"

#include <simdjson.h>

#include <cmath>
#include <memory>

namespace platform::json {

namespace {

// The readers in Element.h read simdjson's tape by its documented layout; these fail the build
// if a version of the library lays it out otherwise.
using simdjson::internal::tape_type;
static_assert(char(tape_type::START_ARRAY) == '[' && char(tape_type::START_OBJECT) == '{');
static_assert(char(tape_type::STRING) == '"' && char(tape_type::NULL_VALUE) == 'n');
static_assert(char(tape_type::INT64) == 'l' && char(tape_type::UINT64) == 'u' && char(tape_type::DOUBLE) == 'd');
static_assert(char(tape_type::TRUE_VALUE) == 't' && char(tape_type::FALSE_VALUE) == 'f');
static_assert(simdjson::internal::JSON_VALUE_MASK == 0x00FFFFFFFFFFFFFF);
static_assert(simdjson::internal::JSON_COUNT_MASK == 0xFFFFFF);
static_assert(std::is_same_v<decltype(simdjson::dom::document::tape), std::unique_ptr<std::uint64_t[]>>);
static_assert(std::is_same_v<decltype(simdjson::dom::document::string_buf), std::unique_ptr<std::uint8_t[]>>);

// 2^63 as a double: the first value past the int64 range; every double below it and at or
// above -2^63 converts without undefined behaviour.
constexpr double twoToThe63 = 9223372036854775808.0;

[[noreturn]] void throwFraction()
{
    throw DecodeError::dataCorrupted(QStringLiteral("Expected an integer but found a number with a fraction."));
}

[[noreturn]] void throwOutOfRange()
{
    throw DecodeError::dataCorrupted(QStringLiteral("The number does not fit the field's integer range."));
}

// What a thread's parser keeps between documents. Its buffers come to about 15 bytes per byte
// of the largest text it has read (23 MiB after a 72-hour series): past a text of this size it
// gives them back once the document closes, and the next large document allocates them again.
// A lower bound makes pages of a few hundred KiB allocate every time, which with glibc's own heap
// thresholds can fault every page of the buffers back in on each decode.
constexpr std::size_t keptCapacity = 1024 * 1024;

struct ThreadParser
{
    simdjson::dom::parser parser;
    bool inUse = false;

    void releaseIfLarge()
    {
        if (parser.capacity() > keptCapacity)
            parser = simdjson::dom::parser();
    }
};

ThreadParser &threadParser()
{
    thread_local ThreadParser instance;
    return instance;
}

detail::Tape parseWith(simdjson::dom::parser &parser, QByteArrayView json, std::size_t readableAfterEnd)
{
    // An empty view may have no storage at all, and simdjson would copy from it.
    if (json.isEmpty())
        throw DecodeError(DecodeError::Kind::Syntax, QStringLiteral("The data is not valid JSON: it is empty"));
    const bool inPlace = readableAfterEnd >= simdjson::SIMDJSON_PADDING;
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(json.data());
    simdjson::dom::element root;
    const auto error = parser.parse(bytes, std::size_t(json.size()), !inPlace).get(root);
    if (error != simdjson::SUCCESS)
        throw DecodeError(DecodeError::Kind::Syntax,
                          QStringLiteral("The data is not valid JSON: %1").arg(QString::fromUtf8(simdjson::error_message(error))));
    return detail::Tape{parser.doc.tape.get(), parser.doc.string_buf.get()};
}

} // namespace

std::string_view Element::typeName(Type type)
{
    switch (type) {
    case Type::Null: return "null";
    case Type::Bool: return "a boolean";
    case Type::Integer:
    case Type::Unsigned:
    case Type::Double: return "a number";
    case Type::String: return "a string";
    case Type::Array: return "an array";
    case Type::Object: return "an object";
    }
    return "a value";
}

void Element::throwMismatch(std::string_view expected) const
{
    throw DecodeError::typeMismatch(expected, typeName(type()));
}

std::int64_t Element::otherInt64() const
{
    switch (tag()) {
    case 'u':
        throwOutOfRange();
    case 'd': {
        const double value = m_tape->numberAfter<double>(m_index);
        if (value != std::trunc(value))
            throwFraction();
        if (value < -twoToThe63 || value >= twoToThe63)
            throwOutOfRange();
        return std::int64_t(value);
    }
    default:
        throwMismatch("an integer");
    }
}

std::uint64_t Element::otherUInt64() const
{
    switch (tag()) {
    case 'l':
        // The inline reader took every value that is not negative.
        throwOutOfRange();
    case 'd': {
        const double value = m_tape->numberAfter<double>(m_index);
        if (value != std::trunc(value))
            throwFraction();
        if (value < 0 || value >= 2 * twoToThe63)
            throwOutOfRange();
        return std::uint64_t(value);
    }
    default:
        throwMismatch("an integer");
    }
}

Document::Document(QByteArrayView json, std::size_t readableAfterEnd)
{
    ThreadParser &shared = threadParser();
    if (!shared.inUse) {
        try {
            m_tape = parseWith(shared.parser, json, readableAfterEnd);
        } catch (const DecodeError &) {
            shared.releaseIfLarge();
            throw;
        }
        shared.inUse = true;
        m_borrowsThreadParser = true;
    } else {
        auto parser = std::make_unique<simdjson::dom::parser>();
        m_tape = parseWith(*parser, json, readableAfterEnd);
        m_ownParser = parser.release();
    }
}

Document::~Document()
{
    if (m_borrowsThreadParser) {
        ThreadParser &shared = threadParser();
        shared.inUse = false;
        shared.releaseIfLarge();
    }
    delete static_cast<simdjson::dom::parser *>(m_ownParser);
}

std::size_t detail::threadParserCapacity()
{
    return threadParser().parser.capacity();
}

} // namespace platform::json
