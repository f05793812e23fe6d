#pragma once

// The JSON codec of every record in the system.
//
// Describe a record and it codes itself: members are written under their own names and read
// back in any key order, unknown keys are skipped.
//
//     struct Export { QString id; std::optional<qint64> bytes; Export::State state; };
//     BOOST_DESCRIBE_STRUCT(Export, (), (id, bytes, state))
//
//     QByteArray bytes = platform::json::encode(value, platform::json::Form::Cinderly);
//     Export value = platform::json::decode<Export>(bytes);   // throws DecodeError
//
// Members by type:
//   - bool, integers (a fraction or an out-of-range number is refused, judged by the number's
//     text), double (any number, an integer past 64 bits too), QString, QByteArray (padded
//     standard Base64, nothing else), QUrl, std::vector / QList, std::map / QMap with QString
//     keys, nested described records.
//   - std::optional<T>: absent or null reads as empty; empty is left out when writing.
//     A member that is not optional is required: absent fails the record.
//   - std::optional<Nullable<T>>: absent, null and a value are three states (a patch field);
//     assign `platform::json::null` for null.
//   - MillisecondDate (std::chrono::sys_time in milliseconds), plain or optional: only as a
//     member that its record's options give a form, millisecondsSince1970 (DateCoding.h).
//   - enum class: give it a raw-value table beside it, found by argument-dependent lookup.
//     A lenient table reads unknown strings as its fallback case:
//
//         constexpr auto jsonRawValues(CommandState)
//         {
//             using enum CommandState;
//             return platform::json::lenientRawValues<CommandState>(unrecognized, {
//                 {pending, "pending"}, {timedOut, "timed-out"}, {unrecognized, "unrecognized"}});
//         }
//
//     rawValue(e), fromRawValue<E>(text) and allCases<E>() read the same table.
//
// Departures from the plain form, per record, also beside it (see RecordOptions.h):
//
//     constexpr auto jsonOptions(const CookDetail *)
//     {
//         return platform::json::Options{}
//             .rename("protocolVersion", "protocol")        // another key than the member name
//             .writeNull({"summary", "hotUntil"})          // empty optional written as null
//             .flatten("cook")                              // the cook's keys in this object
//             .lenient({"session"})                         // unreadable leaves the default
//             .millisecondsSince1970({"startedAt"})         // a date as a whole number
//             .taggedUnion("request", "kind");              // see below
//     }
//
// Options{}.keepDeclarationOrder() writes a record's keys in declaration order in either form.
//
// Tagged union: a std::variant member written flat beside its tag. Each alternative is a
// described struct that names its tag; at most one alternative has no tag and receives an
// unknown tag in its one QString member (without it, an unknown tag fails the record):
//
//     struct SetLight { static constexpr const char *jsonTag = "set-light"; bool on; };
//     struct Unrecognized { QString kind; };
//     struct CommandRequest { std::variant<SetLight, Unrecognized> value; };
//     constexpr auto jsonOptions(const CommandRequest *) { return Options{}.taggedUnion("value", "kind"); }
//
// Alternatives nested in the union's struct take no member initialisers (GCC then thinks them
// not default-constructible while the outer struct is open, and the variant will not compile).
//
// A type with a form of its own gets two functions beside it (argument-dependent lookup):
//
//     void jsonEncode(platform::json::Writer &writer, const Timestamp &value);
//     void jsonDecode(const platform::json::Element &element, Timestamp &value);
//
// The form is the peer's: Form::Cinderly writes keys sorted and "/" bare; Form::Tessel writes
// members in declaration order and "/" as "\/". Decoding reads both.
//
// Errors: DecodeError names the key path of the first bad value in declaration order
// ("items[3].state"); EncodeError refuses what JSON cannot carry (a non-finite number).
// Decoding uses one parser per thread, which keeps its buffers between documents only while
// they are small; the decoded records own all their data. Hand decode() the QByteArray itself
// where there is one: bytes with room behind them, as a network reply leaves them, are parsed
// without a copy. A process that decodes large answers calls platform::tuneAllocator() at start
// (AllocatorTuning.h).
//
// Build time: coding a record compiles its whole tree of coders. A family's header declares its
// records' coders extern and its source file compiles them once (ExternCoders.h), so a file that
// codes a record, or a record that nests one, does not compile them again.

#include "Platform/Json/Coders.h"
#include "Platform/Json/Element.h"
#include "Platform/Json/Errors.h"
#include "Platform/Json/ExternCoders.h"
#include "Platform/Json/Nullable.h"
#include "Platform/Json/RawValues.h"
#include "Platform/Json/RecordOptions.h"
#include "Platform/Json/Writer.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qbytearrayview.h>

#include <concepts>
#include <cstddef>

namespace platform::json {

template<class T>
QByteArray encode(const T &value, Form form)
{
    Writer writer(form);
    encodeValue(writer, value);
    return writer.toByteArray();
}

template<class T>
T decode(QByteArrayView json)
{
    const Document document(json);
    T value{};
    decodeValue(document.root(), value);
    return value;
}

// A QByteArray with room behind its bytes, as a network reply or toUtf8() leaves it, is parsed
// where it lies; others are copied first. (A template, so that a string literal still picks
// the overload above.)
template<class T, std::same_as<QByteArray> Bytes>
T decode(const Bytes &json)
{
    QByteArray shared = json; // data_ptr() is not const; the copy shares the bytes
    const Document document(json, std::size_t(shared.data_ptr().freeSpaceAtEnd()));
    T value{};
    decodeValue(document.root(), value);
    return value;
}

} // namespace platform::json
