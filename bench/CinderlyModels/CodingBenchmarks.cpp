/*
 * Timed loops over one JSON text for simdjson and QJsonDocument, with the heap and input set-up
 * they start from. Both simdjson yardsticks go through parseEach and differ only in the callback
 * run on each parsed root. Preparation stays outside the timed loops, and the byte count follows
 * them because it needs the final number of iterations.
 */
#include "CodingBenchmarks.h"

#include "Platform/Json/AllocatorTuning.h"

#include <QtCore/qjsondocument.h>
#include <QtCore/qstring.h>

#include <simdjson.h>

#include <cstdlib>

namespace cinderly::bench {

namespace {

// Recurses through arrays and objects and adds the UTF-16 length of every string value; keys are
// not converted. {"a":"x","b":["yz",1]} adds 1 + 2 = 3.
void countStrings(simdjson::dom::element element, std::size_t &total)
{
    switch (element.type()) {
    case simdjson::dom::element_type::ARRAY: {
        simdjson::dom::array array;
        if (element.get_array().get(array) == simdjson::SUCCESS) {
            for (simdjson::dom::element child : array)
                countStrings(child, total);
        }
        break;
    }
    case simdjson::dom::element_type::OBJECT: {
        simdjson::dom::object object;
        if (element.get_object().get(object) == simdjson::SUCCESS) {
            for (simdjson::dom::key_value_pair member : object)
                countStrings(member.value, total);
        }
        break;
    }
    case simdjson::dom::element_type::STRING: {
        // The case label has already established the type, so the error check can be left out.
        const std::string_view text = element.get_string().value_unsafe();
        total += std::size_t(QString::fromUtf8(text.data(), qsizetype(text.size())).size());
        break;
    }
    default:
        break;
    }
}

template<class AfterParse>
void parseEach(benchmark::State &state, const QByteArray &bytes, AfterParse afterParse)
{
    // One parser serves all iterations and reuses its buffers. A root points into them and is
    // valid only until the next parse, so afterParse must not keep it.
    simdjson::dom::parser parser;
    // simdjson reads past the end of its input and needs padding there; copying once here keeps
    // that cost out of the timing.
    const simdjson::padded_string padded(bytes.constData(), std::size_t(bytes.size()));
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(padded).get(root) != simdjson::SUCCESS)
            state.SkipWithError("simdjson refused the bytes");
        afterParse(root);
    }
    countBytes(state, bytes);
}

} // namespace

void tuneAllocatorUnlessAsked()
{
    // Presence alone counts: a value of 0 also skips the tuning.
    if (!std::getenv("CINDERLY_UNTUNED_MALLOC"))
        platform::tuneAllocator();
}

QByteArray asReceived(const QByteArray &bytes)
{
    QByteArray received;
    // Reserving comes first, since appending to a null QByteArray may merely share the source's
    // buffer, without the spare room.
    received.reserve(bytes.size() + 4096);
    received.append(bytes);
    return received;
}

void simdjsonParse(benchmark::State &state, const QByteArray &bytes)
{
    parseEach(state, bytes, [](simdjson::dom::element root) { benchmark::DoNotOptimize(root); });
}

void simdjsonParseAndStrings(benchmark::State &state, const QByteArray &bytes)
{
    parseEach(state, bytes, [](simdjson::dom::element root) {
        std::size_t total = 0;
        countStrings(root, total);
        benchmark::DoNotOptimize(total);
    });
}

void qtFromJson(benchmark::State &state, const QByteArray &bytes)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
    countBytes(state, bytes);
}

void qtToJson(benchmark::State &state, const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(document.toJson(QJsonDocument::Compact));
    countBytes(state, bytes);
}

} // namespace cinderly::bench
