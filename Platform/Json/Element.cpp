#include "Platform/Json/Element.h"

#include "Platform/Json/Errors.h"
#include "Platform/Json/NumberText.h"

#include <simdjson.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

[[noreturn]] void throwSyntaxError(simdjson::error_code error)
{
    throw DecodeError(DecodeError::Kind::Syntax,
                      QStringLiteral("The data is not valid JSON: %1").arg(QString::fromUtf8(simdjson::error_message(error))));
}

// Gives the numbers at these places (counted among the tape's numbers, in the order of the text)
// the tag that every reader refuses.
void markOutOfRange(const detail::Tape &tape, const std::vector<std::size_t> &places)
{
    std::size_t index = 1;
    std::size_t ordinal = 0;
    auto next = places.begin();
    while (next != places.end() && detail::Tape::tagOf(tape.word(index)) != 'r') {
        const char tag = detail::Tape::tagOf(tape.word(index));
        if (tag == 'l' || tag == 'u' || tag == 'd') {
            if (ordinal == *next) {
                constexpr std::uint64_t tagBits = std::uint64_t(0xFF) << 56;
                tape.words[index] = (tape.words[index] & ~tagBits) | (std::uint64_t(std::uint8_t(detail::Tape::outOfRangeTag)) << 56);
                ++next;
            }
            ++ordinal;
            index += 2;
        } else {
            ++index;
        }
    }
}

// `widened` keeps the text when it had to be rewritten; the tape then refers to it.
detail::Tape parseWith(simdjson::dom::parser &parser, QByteArrayView json, std::size_t readableAfterEnd, std::string &widened)
{
    // An empty view may have no storage at all, and simdjson would copy from it.
    if (json.isEmpty())
        throw DecodeError(DecodeError::Kind::Syntax, QStringLiteral("The data is not valid JSON: it is empty"));
    const bool inPlace = readableAfterEnd >= simdjson::SIMDJSON_PADDING;
    const std::string_view text(json.data(), std::size_t(json.size()));
    simdjson::dom::element root;
    auto error = parser.parse(reinterpret_cast<const std::uint8_t *>(text.data()), text.size(), !inPlace).get(root);
    if (error == simdjson::NUMBER_ERROR) {
        // The parser refuses integers past 64 bits and numbers past the range of a double outright,
        // and one such number would fail the whole document, even under a key nobody reads: the
        // former read as doubles, the latter are marked, and each fails only the field that reads
        // it. Costs nothing until a document has one.
        std::optional<detail::ReadableNumbers> rewritten = detail::makeNumbersReadable(text, simdjson::SIMDJSON_PADDING);
        if (!rewritten)
            throwSyntaxError(error);
        widened = std::move(rewritten->text);
        error = parser.parse(reinterpret_cast<const std::uint8_t *>(widened.data()), widened.size(), false).get(root);
        if (error != simdjson::SUCCESS)
            throwSyntaxError(error);
        detail::Tape tape{parser.doc.tape.get(), parser.doc.string_buf.get(), widened.data(), widened.size()};
        markOutOfRange(tape, rewritten->outOfRange);
        return tape;
    }
    if (error != simdjson::SUCCESS)
        throwSyntaxError(error);
    return detail::Tape{parser.doc.tape.get(), parser.doc.string_buf.get(), text.data(), text.size()};
}

// Notes in each number's first word where its text starts. The tape holds the numbers in the
// order of the text, and that word carries no payload of its own.
void locateNumbers(const detail::Tape &tape)
{
    detail::NumberScanner scanner(std::string_view(tape.text, tape.textSize));
    std::size_t index = 1;
    while (detail::Tape::tagOf(tape.word(index)) != 'r') {
        const char tag = detail::Tape::tagOf(tape.word(index));
        if (tag == 'l' || tag == 'u' || tag == 'd' || tag == detail::Tape::outOfRangeTag) {
            const std::optional<std::string_view> number = scanner.next();
            if (!number)
                break;
            const auto offset = std::uint64_t(number->data() - tape.text);
            tape.words[index] = (tape.words[index] & ~simdjson::internal::JSON_VALUE_MASK) | offset;
            index += 2;
        } else {
            ++index;
        }
    }
    tape.numbersLocated = true;
}

// A double on the tape may stand for a text that no double holds exactly ("1e-400" reads as 0):
// an integer field reads the text instead.
detail::IntegerText integerOf(std::string_view number)
{
    const detail::IntegerText integer = detail::readIntegerText(number);
    if (!integer.isIntegral)
        throwFraction();
    if (integer.tooLarge)
        throwOutOfRange();
    return integer;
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

std::string_view Element::numberText() const
{
    if (!m_tape->numbersLocated)
        locateNumbers(*m_tape);
    const std::size_t offset = word() & simdjson::internal::JSON_VALUE_MASK;
    return detail::numberAt(std::string_view(m_tape->text, m_tape->textSize), offset);
}

void Element::throwPastDoubleRange()
{
    throw DecodeError::dataCorrupted(QStringLiteral("The number is past the range of a double."));
}

std::int64_t Element::otherInt64() const
{
    switch (tag()) {
    case 'u':
    case detail::Tape::outOfRangeTag:
        throwOutOfRange();
    case 'd': {
        const detail::IntegerText integer = integerOf(numberText());
        constexpr std::uint64_t largest = std::uint64_t(std::numeric_limits<std::int64_t>::max());
        if (integer.magnitude > largest + (integer.negative ? 1 : 0))
            throwOutOfRange();
        // Negated in unsigned arithmetic, where -2^63 has no overflow.
        return std::int64_t(integer.negative ? 0 - integer.magnitude : integer.magnitude);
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
    case detail::Tape::outOfRangeTag:
        throwOutOfRange();
    case 'd': {
        const detail::IntegerText integer = integerOf(numberText());
        if (integer.negative && integer.magnitude != 0)
            throwOutOfRange();
        return integer.magnitude;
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
            m_tape = parseWith(shared.parser, json, readableAfterEnd, m_widenedText);
        } catch (const DecodeError &) {
            shared.releaseIfLarge();
            throw;
        }
        shared.inUse = true;
        m_borrowsThreadParser = true;
    } else {
        auto parser = std::make_unique<simdjson::dom::parser>();
        m_tape = parseWith(*parser, json, readableAfterEnd, m_widenedText);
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
