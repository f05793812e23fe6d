/*
 * Decodes literal JSON into described structs and compares the values, then in most success cases
 * encodes them again and compares the exact bytes. The fixture types state their mapping through
 * BOOST_DESCRIBE_STRUCT, jsonOptions overloads, raw-value tables and, for Envelope, a hand-written
 * coder. Form::Cinderly is expected to sort an object's keys, Form::Tessel to keep declaration
 * order and escape the slash. Texts that must be refused go through decodeFailure, and the error's
 * kind and path are checked.
 */
#include "DecodeFailure.h"
#include "FixtureUnit.h"

#include "Platform/Json/Json.h"

#include <gtest/gtest.h>

#include <optional>
#include <variant>
#include <vector>

using namespace Qt::StringLiterals;
namespace json = platform::json;
using json::DecodeError;
using json::Form;

namespace fixture {

// A probe is read as an element of Reading::probes, which gives failures a path with an index,
// such as probes[1].target.
struct Probe
{
    QString channel;
    std::optional<double> target;
    bool operator==(const Probe &) const = default;
};
BOOST_DESCRIBE_STRUCT(Probe, (), (channel, target))

struct Reading
{
    QString smokerId;
    std::int64_t at = 0;
    // Absent and null both read as an empty optional, and an empty one is left out when written,
    // so a null in the input does not survive a round trip.
    std::optional<Unit> unit;
    std::vector<Probe> probes;
    // Two layers keep three states apart: the outer optional is empty when the key is absent, and
    // the Nullable inside tells an explicit null from a value.
    std::optional<json::Nullable<std::int64_t>> rating;
    bool operator==(const Reading &) const = default;
};
// The order of this list matters to the tests: the first failing member in it is the one reported,
// and Form::Tessel writes the keys in it.
BOOST_DESCRIBE_STRUCT(Reading, (), (smokerId, at, unit, probes, rating))

// The reading's keys stand in this object beside its own.
struct ReadingDetail
{
    Reading reading;
    // Listed in writeNull below, so an empty note is written as null, while an empty label leaves
    // its key out.
    std::optional<QString> note;
    std::optional<QString> label;
    bool operator==(const ReadingDetail &) const = default;
};
BOOST_DESCRIBE_STRUCT(ReadingDetail, (), (reading, note, label))
constexpr auto jsonOptions(const ReadingDetail *)
{
    // Options refer to members by their C++ names, so renaming a member means changing the string
    // here too. The slash in the new key lets the tests see how each form escapes keys, and it
    // sorts "a/label" ahead of "at".
    return json::Options{}.flatten("reading").writeNull({"note"}).rename("label", "a/label");
}

// Alternatives nested in their union have no member initialisers: a variant member needs them
// default-constructible while the enclosing struct is still being defined.
struct Command
{
    struct SetSetpoint
    {
        // The text under the union's tag key that selects this alternative on reading and is
        // written back for it.
        static constexpr const char *jsonTag = "set-setpoint";
        double temperature;
        Unit unit;
        bool operator==(const SetSetpoint &) const = default;
    };
    struct SetProbeTarget
    {
        static constexpr const char *jsonTag = "set-probe-target";
        QString channel;
        // An empty temperature is left out when written, unlike confirm in the enclosing object,
        // because writeNull names just confirm.
        std::optional<double> temperature;
        Unit unit;
        bool operator==(const SetProbeTarget &) const = default;
    };
    struct PowerOff
    {
        static constexpr const char *jsonTag = "power-off";
        bool operator==(const PowerOff &) const = default;
    };
    // Having no jsonTag makes this the catch-all: a tag that matches no other alternative lands in
    // kind. The rest of the payload is dropped, so {"kind":"set-smoke","level":3,"unit":"F"} is
    // written back without level and unit.
    struct Unrecognized
    {
        QString kind;
        bool operator==(const Unrecognized &) const = default;
    };
    std::variant<SetSetpoint, SetProbeTarget, PowerOff, Unrecognized> request;
    std::optional<bool> confirm;
    bool operator==(const Command &) const = default;
};
BOOST_DESCRIBE_STRUCT(Command::SetSetpoint, (), (temperature, unit))
BOOST_DESCRIBE_STRUCT(Command::SetProbeTarget, (), (channel, temperature, unit))
BOOST_DESCRIBE_STRUCT(Command::PowerOff, (), ())
BOOST_DESCRIBE_STRUCT(Command::Unrecognized, (), (kind))
BOOST_DESCRIBE_STRUCT(Command, (), (request, confirm))
constexpr auto jsonOptions(const Command *)
{
    // The request member has no key of its own: the tag under "kind" and the alternative's members
    // stand directly in the command's object, beside confirm.
    return json::Options{}.taggedUnion("request", "kind").writeNull({"confirm"});
}

// A union without a catch-all alternative refuses unknown tags.
struct Message
{
    struct Ping
    {
        static constexpr const char *jsonTag = "ping";
        std::int64_t seq;
    };
    std::variant<Ping> message;
};
BOOST_DESCRIBE_STRUCT(Message::Ping, (), (seq))
BOOST_DESCRIBE_STRUCT(Message, (), (message))
constexpr auto jsonOptions(const Message *)
{
    // An unknown tag is reported at this key, so the expected error path is "type" and not
    // "message".
    return json::Options{}.taggedUnion("message", "type");
}

enum class Session { none, valid };
constexpr auto jsonRawValues(Session)
{
    return json::rawValues<Session>({{Session::none, "none"}, {Session::valid, "valid"}});
}

struct CheckIn
{
    // The initialiser is the value that remains when the lenient field cannot be read, so changing
    // it changes what the test below expects.
    Session session = Session::none;
    QString version;
};
BOOST_DESCRIBE_STRUCT(CheckIn, (), (session, version))
constexpr auto jsonOptions(const CheckIn *)
{
    // Leniency is granted per member: a bad session is tolerated, while a missing version still
    // fails the whole record.
    return json::Options{}.lenient({"session"});
}

// A field whose own coder reads JSON carried inside a string: a second document is parsed
// while the first is still being read.
struct Envelope
{
    Reading inner;
};
// The inner reading is encoded to a complete text of its own and then written as one string, which
// escapes its quotes. Passing the writer's form on keeps the nested text in the same key order as
// the outer one.
void jsonEncode(json::Writer &writer, const Envelope &value)
{
    writer.writeString(QString::fromUtf8(json::encode(value.inner, writer.form())));
}
void jsonDecode(const json::Element &element, Envelope &value)
{
    // The view does not own its characters and goes straight into the nested decode, so the outer
    // document's text must stay intact until that call returns.
    const std::string_view text = element.toStringView();
    value.inner = json::decode<Reading>(QByteArrayView(text.data(), qsizetype(text.size())));
}

// The plain reading is declared after the envelope, so it is read from the outer document once the
// nested one has been opened and closed.
struct Outer
{
    Envelope first;
    Reading second;
};
BOOST_DESCRIBE_STRUCT(Outer, (), (first, second))

} // namespace fixture

namespace {

using fixture::Command;
using fixture::Reading;
using fixture::ReadingDetail;
using fixture::Unit;

using fixture::decodeFailure;

TEST(JsonRecords, optionalAndPatchFieldsKeepAbsentNullAndValueApart)
{
    struct Case
    {
        const char *name;
        const char *json;
        std::optional<Unit> unit;
        std::optional<json::Nullable<std::int64_t>> rating;
        const char *written;
    };
    // Each row pairs a text with the bytes expected back. A null unit disappears and a null rating
    // stays, which is the whole difference between the two field types. The last row gives its
    // keys in another order to show that the output order does not depend on the input.
    const Case cases[] = {
        {"all absent", R"({"smokerId":"s","at":1,"probes":[]})", {}, {}, R"({"at":1,"probes":[],"smokerId":"s"})"},
        {"optional null is absent", R"({"smokerId":"s","at":1,"probes":[],"unit":null})", {}, {},
         R"({"at":1,"probes":[],"smokerId":"s"})"},
        {"patch null", R"({"smokerId":"s","at":1,"probes":[],"rating":null})", {}, json::Nullable<std::int64_t>(json::null),
         R"({"at":1,"probes":[],"rating":null,"smokerId":"s"})"},
        {"values", R"({"rating":4,"unit":"C","probes":[],"at":1,"smokerId":"s"})", Unit::celsius, json::Nullable<std::int64_t>(4),
         R"({"at":1,"probes":[],"rating":4,"smokerId":"s","unit":"C"})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Reading reading = json::decode<Reading>(QByteArrayView(c.json));
        EXPECT_EQ(reading.unit, c.unit);
        EXPECT_EQ(reading.rating, c.rating);
        EXPECT_EQ(json::encode(reading, Form::Cinderly), QByteArray(c.written));
    }
}

TEST(JsonRecords, unknownKeysAreSkippedAtEveryDepth)
{
    // One unknown key holds nested containers at the top level, the other stands inside an array
    // element, so skipping must pass over whole values and also work in nested records.
    const Reading reading = json::decode<Reading>(
        R"({"extra":{"deep":[1,{"x":null}]},"smokerId":"s","at":2,"probes":[{"channel":"food-1","new":true}]})");
    EXPECT_EQ(reading.probes, (std::vector<fixture::Probe>{{u"food-1"_s, std::nullopt}}));
}

TEST(JsonRecords, failuresNameTheFirstBadValueInDeclarationOrder)
{
    struct Case
    {
        const char *name;
        const char *json;
        DecodeError::Kind kind;
        QString path;
    };
    // In the row where the earlier member wins, probes comes first in the text and its element
    // lacks channel, but at is declared before probes, so its wrong type is what gets reported. A
    // text that is no object at all fails at the root, which has the empty path.
    const Case cases[] = {
        {"missing required key", R"({"at":1,"probes":[]})", DecodeError::Kind::MissingKey, u"smokerId"_s},
        {"required key null", R"({"smokerId":null,"at":1,"probes":[]})", DecodeError::Kind::TypeMismatch, u"smokerId"_s},
        {"fraction in an integer", R"({"smokerId":"s","at":1.5,"probes":[]})", DecodeError::Kind::DataCorrupted, u"at"_s},
        {"unknown strict value", R"({"smokerId":"s","at":1,"unit":"K","probes":[]})", DecodeError::Kind::DataCorrupted, u"unit"_s},
        {"patch of the wrong type", R"({"smokerId":"s","at":1,"probes":[],"rating":"4"})", DecodeError::Kind::TypeMismatch,
         u"rating"_s},
        {"nested element", R"({"smokerId":"s","at":1,"probes":[{"channel":"a"},{"channel":"b","target":"hot"}]})",
         DecodeError::Kind::TypeMismatch, u"probes[1].target"_s},
        {"earlier member wins over earlier text", R"({"probes":[{}],"at":"late","smokerId":"s"})", DecodeError::Kind::TypeMismatch,
         u"at"_s},
        {"not an object", R"([])", DecodeError::Kind::TypeMismatch, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeError error = decodeFailure<Reading>(c.json);
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_EQ(error.path(), c.path);
    }
}

TEST(JsonRecords, flattenedMembersShareTheObjectAndItsKeyOrder)
{
    // The key "reading" is an unknown key here because the member is flattened. Its inner smokerId
    // must not replace the "s" that stands in the outer object.
    const char *text = R"({"note":null,"smokerId":"s","at":3,"probes":[],"reading":{"smokerId":"ignored"}})";
    const ReadingDetail detail = json::decode<ReadingDetail>(QByteArrayView(text));
    EXPECT_EQ(detail.reading.smokerId, u"s"_s);
    EXPECT_EQ(detail.reading.at, 3);
    EXPECT_EQ(detail.note, std::nullopt);
    // Both optionals are empty, yet only note appears, as null. It is sorted in among the
    // flattened keys, between "at" and "probes".
    EXPECT_EQ(json::encode(detail, Form::Cinderly), QByteArray(R"({"at":3,"note":null,"probes":[],"smokerId":"s"})"));

    ReadingDetail labelled = detail;
    labelled.note = u"n"_s;
    labelled.label = u"l"_s;
    EXPECT_EQ(json::encode(labelled, Form::Cinderly), QByteArray(R"({"a/label":"l","at":3,"note":"n","probes":[],"smokerId":"s"})"));
    // In declaration order the flattened keys take the place of the reading member, ahead of note
    // and label.
    EXPECT_EQ(json::encode(labelled, Form::Tessel),
              QByteArray(R"({"smokerId":"s","at":3,"probes":[],"note":"n","a\/label":"l"})"));
    // The escaped key "a\/label" must be read as the same key as "a/label" for the label to come
    // back.
    EXPECT_EQ(json::decode<ReadingDetail>(json::encode(labelled, Form::Tessel)), labelled);

    // The path of a flattened member's key has no "reading." in front, since it names the key's
    // place in the JSON.
    EXPECT_EQ(decodeFailure<ReadingDetail>(R"({"at":3,"probes":[]})").path(), u"smokerId"_s);
}

TEST(JsonRecords, taggedUnionsReadTheirAlternativeFromTheSameObject)
{
    struct Case
    {
        const char *name;
        const char *json;
        Command command;
        const char *written;
    };
    // The first row puts the tag last, so the alternative cannot be chosen by reading the keys
    // once in text order and decoding each on arrival. Keys that belong to another alternative,
    // such as temperature beside "power-off", count as unknown keys and are skipped. Tags differ
    // by case: "Power-Off" goes to the catch-all.
    const Case cases[] = {
        {"tag after payload", R"({"unit":"C","temperature":107.5,"kind":"set-setpoint"})",
         {Command::SetSetpoint{107.5, Unit::celsius}, {}}, R"({"confirm":null,"kind":"set-setpoint","temperature":107.5,"unit":"C"})"},
        {"shared key, optional absent", R"({"kind":"set-probe-target","channel":"food-1","unit":"F"})",
         {Command::SetProbeTarget{u"food-1"_s, {}, Unit::fahrenheit}, {}},
         R"({"channel":"food-1","confirm":null,"kind":"set-probe-target","unit":"F"})"},
        {"keys of other alternatives ignored", R"({"kind":"power-off","temperature":1,"confirm":true})",
         {Command::PowerOff{}, true}, R"({"confirm":true,"kind":"power-off"})"},
        {"unknown tag keeps only the tag", R"({"kind":"set-smoke","level":3,"unit":"F"})",
         {Command::Unrecognized{u"set-smoke"_s}, {}}, R"({"confirm":null,"kind":"set-smoke"})"},
        {"tag compared exactly", R"({"kind":"Power-Off"})", {Command::Unrecognized{u"Power-Off"_s}, {}},
         R"({"confirm":null,"kind":"Power-Off"})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Command command = json::decode<Command>(QByteArrayView(c.json));
        EXPECT_EQ(command, c.command);
        EXPECT_EQ(json::encode(command, Form::Cinderly), QByteArray(c.written));
    }
    // Here the tag comes first, then the payload in its declared order, then confirm, because the
    // union is declared ahead of confirm.
    EXPECT_EQ(json::encode(Command{Command::SetSetpoint{225, Unit::fahrenheit}, {}}, Form::Tessel),
              QByteArray(R"({"kind":"set-setpoint","temperature":225,"unit":"F","confirm":null})"));
}

TEST(JsonRecords, taggedUnionFailures)
{
    struct Case
    {
        const char *name;
        const char *json;
        DecodeError::Kind kind;
        QString path;
    };
    // Payload members fail with a bare path such as "temperature", since they share the object
    // with the tag and have no enclosing key.
    const Case cases[] = {
        {"missing tag", R"({"temperature":1,"unit":"F"})", DecodeError::Kind::MissingKey, u"kind"_s},
        {"tag not a string", R"({"kind":1})", DecodeError::Kind::TypeMismatch, u"kind"_s},
        {"payload missing", R"({"kind":"set-setpoint","unit":"F"})", DecodeError::Kind::MissingKey, u"temperature"_s},
        {"payload mistyped", R"({"kind":"set-setpoint","temperature":1,"unit":"secret-unit"})", DecodeError::Kind::DataCorrupted, u"unit"_s},
    };
    // A reason names where and what kind of problem, never a value of the body.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const DecodeError error = decodeFailure<Command>(c.json);
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_EQ(error.path(), c.path);
        EXPECT_FALSE(QByteArray(error.what()).contains("secret")) << error.what();
    }
    // Message has no alternative without a jsonTag, so the unknown tag that Command would store as
    // Unrecognized is an error here.
    const DecodeError unknown = decodeFailure<fixture::Message>(R"({"type":"secret-type"})");
    EXPECT_EQ(unknown.kind(), DecodeError::Kind::DataCorrupted);
    EXPECT_EQ(unknown.path(), u"type"_s);
    EXPECT_FALSE(QByteArray(unknown.what()).contains("secret")) << unknown.what();
}

TEST(JsonRecords, lenientMembersKeepTheirDefaultWhenUnreadable)
{
    using fixture::CheckIn;
    using fixture::Session;
    // Four ways to be unreadable: the key is absent, null, a string outside the table, and a
    // number.
    const char *texts[] = {R"({"version":"1"})", R"({"session":null,"version":"1"})", R"({"session":"revoked","version":"1"})",
                           R"({"session":7,"version":"1"})"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(json::decode<CheckIn>(QByteArrayView(text)).session, Session::none);
    }
    // A readable value must still replace the default, otherwise a decoder that ignored the field
    // would pass the loop above.
    EXPECT_EQ(json::decode<CheckIn>(R"({"session":"valid","version":"1"})").session, Session::valid);
    EXPECT_EQ(decodeFailure<CheckIn>(R"({"session":"valid"})").path(), u"version"_s);
}

TEST(JsonRecords, aCoderMayDecodeAnotherDocumentWhileOneIsOpen)
{
    // Compact and with sorted keys, as Form::Cinderly writes it, so the final comparison can be
    // byte for byte.
    const QByteArray inner = R"({"at":1,"probes":[],"smokerId":"in"})";
    QByteArray escaped = inner;
    // Escaping the quotes is enough to make this text a JSON string, because it contains no
    // backslashes or control characters.
    escaped.replace("\"", "\\\"");
    const QByteArray document = R"({"first":")" + escaped + R"(","second":{"at":2,"probes":[],"smokerId":"out"}})";
    const fixture::Outer decoded = json::decode<fixture::Outer>(document);
    EXPECT_EQ(decoded.first.inner.smokerId, u"in"_s);
    // This value is read after the nested decode, so it would be wrong or throw if that decode had
    // disturbed the open document.
    EXPECT_EQ(decoded.second.smokerId, u"out"_s);
    EXPECT_EQ(json::encode(decoded, Form::Cinderly), document);
}

} // namespace
