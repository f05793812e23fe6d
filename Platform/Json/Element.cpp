#include "Platform/Json/Element.h"

#include "Platform/Json/Errors.h"

#include <simdjson.h>

#include <cmath>
#include <cstring>
#include <memory>

// The handles read simdjson's tape directly: a value is its document and its place on the tape,
// which keeps every handle two words wide and every read a few instructions.

namespace platform::json {

namespace {

using simdjson::internal::tape_ref;
using simdjson::internal::tape_type;

tape_ref tapeOf(const void *document, std::size_t index)
{
    return tape_ref(static_cast<const simdjson::dom::document *>(document), index);
}

Element::Type typeOnTape(const tape_ref &tape)
{
    switch (tape.tape_ref_type()) {
    case tape_type::START_ARRAY: return Element::Type::Array;
    case tape_type::START_OBJECT: return Element::Type::Object;
    case tape_type::STRING: return Element::Type::String;
    case tape_type::INT64: return Element::Type::Integer;
    case tape_type::UINT64: return Element::Type::Unsigned;
    case tape_type::DOUBLE: return Element::Type::Double;
    case tape_type::TRUE_VALUE:
    case tape_type::FALSE_VALUE: return Element::Type::Bool;
    default: return Element::Type::Null;
    }
}

[[noreturn]] void throwMismatch(std::string_view expected, const tape_ref &tape)
{
    throw DecodeError::typeMismatch(expected, Element::typeName(typeOnTape(tape)));
}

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

struct ThreadParser
{
    simdjson::dom::parser parser;
    bool inUse = false;
};

ThreadParser &threadParser()
{
    thread_local ThreadParser instance;
    return instance;
}

simdjson::dom::element parseWith(simdjson::dom::parser &parser, QByteArrayView json)
{
    // simdjson reads a little past the end; bytes with room behind them are parsed in place.
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(json.data());
    simdjson::dom::element root;
    const auto error = parser.parse(bytes, std::size_t(json.size()), true).get(root);
    if (error != simdjson::SUCCESS)
        throw DecodeError(DecodeError::Kind::Syntax,
                          QStringLiteral("The data is not valid JSON: %1").arg(QString::fromUtf8(simdjson::error_message(error))));
    return root;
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

Element::Type Element::type() const
{
    return typeOnTape(tapeOf(m_document, m_index));
}

bool Element::isNull() const
{
    return !isMissing() && tapeOf(m_document, m_index).is_null_on_tape();
}

bool Element::toBool() const
{
    const tape_ref tape = tapeOf(m_document, m_index);
    if (tape.is_true())
        return true;
    if (!tape.is_false())
        throwMismatch("a boolean", tape);
    return false;
}

std::int64_t Element::toInt64() const
{
    const tape_ref tape = tapeOf(m_document, m_index);
    switch (tape.tape_ref_type()) {
    case tape_type::INT64:
        return tape.next_tape_value<std::int64_t>();
    case tape_type::UINT64:
        throwOutOfRange();
    case tape_type::DOUBLE: {
        const double value = tape.next_tape_value<double>();
        if (value != std::trunc(value))
            throwFraction();
        if (value < -twoToThe63 || value >= twoToThe63)
            throwOutOfRange();
        return std::int64_t(value);
    }
    default:
        throwMismatch("an integer", tape);
    }
}

std::uint64_t Element::toUInt64() const
{
    const tape_ref tape = tapeOf(m_document, m_index);
    switch (tape.tape_ref_type()) {
    case tape_type::INT64: {
        const auto value = tape.next_tape_value<std::int64_t>();
        if (value < 0)
            throwOutOfRange();
        return std::uint64_t(value);
    }
    case tape_type::UINT64:
        return tape.next_tape_value<std::uint64_t>();
    case tape_type::DOUBLE: {
        const double value = tape.next_tape_value<double>();
        if (value != std::trunc(value))
            throwFraction();
        if (value < 0 || value >= 2 * twoToThe63)
            throwOutOfRange();
        return std::uint64_t(value);
    }
    default:
        throwMismatch("an integer", tape);
    }
}

double Element::toDouble() const
{
    const tape_ref tape = tapeOf(m_document, m_index);
    switch (tape.tape_ref_type()) {
    case tape_type::DOUBLE: return tape.next_tape_value<double>();
    case tape_type::INT64: return double(tape.next_tape_value<std::int64_t>());
    case tape_type::UINT64: return double(tape.next_tape_value<std::uint64_t>());
    default: throwMismatch("a number", tape);
    }
}

std::string_view Element::toStringView() const
{
    const tape_ref tape = tapeOf(m_document, m_index);
    if (tape.tape_ref_type() != tape_type::STRING)
        throwMismatch("a string", tape);
    return tape.get_string_view();
}

QString Element::toString() const
{
    const std::string_view text = toStringView();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

ArrayReader Element::toArray() const
{
    const tape_ref tape = tapeOf(m_document, m_index);
    if (tape.tape_ref_type() != tape_type::START_ARRAY)
        throwMismatch("an array", tape);
    return ArrayReader(m_document, m_index + 1, tape.after_element() - 1);
}

ObjectReader Element::toObject() const
{
    const tape_ref tape = tapeOf(m_document, m_index);
    if (tape.tape_ref_type() != tape_type::START_OBJECT)
        throwMismatch("an object", tape);
    return ObjectReader(m_document, m_index + 1, tape.after_element() - 1);
}

std::size_t ArrayReader::size() const
{
    // The count on the tape of the opening bracket, which stands just before the first element.
    return tapeOf(m_document, m_position - 1).scope_count();
}

bool ArrayReader::next(Element &value)
{
    if (m_position >= m_end)
        return false;
    value = Element(m_document, m_position);
    m_position = tapeOf(m_document, m_position).after_element();
    return true;
}

std::size_t ObjectReader::size() const
{
    return tapeOf(m_document, m_position - 1).scope_count();
}

bool ObjectReader::next(std::string_view &key, Element &value)
{
    if (m_position >= m_end)
        return false;
    key = tapeOf(m_document, m_position).get_string_view();
    value = Element(m_document, m_position + 1);
    m_position = tapeOf(m_document, m_position + 1).after_element();
    return true;
}

Document::Document(QByteArrayView json)
{
    ThreadParser &shared = threadParser();
    simdjson::dom::element root;
    if (!shared.inUse) {
        root = parseWith(shared.parser, json);
        shared.inUse = true;
        m_borrowsThreadParser = true;
    } else {
        auto parser = std::make_unique<simdjson::dom::parser>();
        root = parseWith(*parser, json);
        m_ownParser = parser.release();
    }
    // A dom::element holds nothing but its tape_ref.
    static_assert(sizeof(simdjson::dom::element) == sizeof(tape_ref));
    tape_ref tape;
    std::memcpy(static_cast<void *>(&tape), static_cast<const void *>(&root), sizeof tape);
    m_root = Element(tape.doc, tape.json_index);
}

Document::~Document()
{
    if (m_borrowsThreadParser)
        threadParser().inUse = false;
    delete static_cast<simdjson::dom::parser *>(m_ownParser);
}

} // namespace platform::json
