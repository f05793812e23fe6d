// What the wire-model benchmarks share: the decode and encode loops, and the yardsticks they are
// set against (simdjson's bare DOM parse, the floor for any decode; that parse plus one QString
// per JSON string, the floor for a decoder into Qt types; QJsonDocument, what Qt alone costs).

#pragma once

#include "CinderlyModels/Foundation/CinderlyJSON.h"

#include <QtCore/qbytearray.h>

#include <benchmark/benchmark.h>

namespace cinderly::bench {

// Tunes the heap as the application does, unless CINDERLY_UNTUNED_MALLOC is set. Call it before
// the first benchmark, so that all of them run on the same settings.
void tuneAllocatorUnlessAsked();

// The bytes as QNetworkReply::readAll() or QString::toUtf8() hand them over: with spare room
// behind them, which spares the codec a copy.
QByteArray asReceived(const QByteArray &bytes);

inline void countBytes(benchmark::State &state, const QByteArray &bytes)
{
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

template<class T>
void decodeRecords(benchmark::State &state, const QByteArray &bytes)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(models::CinderlyJSON::decode<T>(bytes));
    countBytes(state, bytes);
}

template<class T>
void decodeReceived(benchmark::State &state, const QByteArray &bytes)
{
    decodeRecords<T>(state, asReceived(bytes));
}

template<class T>
void encodeRecords(benchmark::State &state, const QByteArray &bytes)
{
    const T value = models::CinderlyJSON::decode<T>(bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(models::CinderlyJSON::encode(value));
    countBytes(state, bytes);
}

void simdjsonParse(benchmark::State &state, const QByteArray &bytes);
void simdjsonParseAndStrings(benchmark::State &state, const QByteArray &bytes);
void qtFromJson(benchmark::State &state, const QByteArray &bytes);
void qtToJson(benchmark::State &state, const QByteArray &bytes);

} // namespace cinderly::bench
