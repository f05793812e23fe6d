/*
 * Times the base64url and SHA-256 helpers of TesselToken, each paired with a Qt call doing the
 * same kind of work as a yardstick. Every benchmark prepares the same 1 MiB input before its timed
 * loop and reports bytes per second, so the two figures of a pair can be compared directly.
 */
#include "TesselCore/TesselToken.h"

#include <QtCore/qcryptographichash.h>

#include <benchmark/benchmark.h>

namespace {

QByteArray oneMebibyte()
{
    QByteArray bytes(1 << 20, Qt::Uninitialized);
    // 131 is odd, so the values run through all 256 bytes before repeating: 7, 138, 13 and so on.
    // The input is the same on every run.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131 + 7) & 0xff);
    return bytes;
}

void BM_EncodeBase64URL(benchmark::State &state)
{
    const QByteArray bytes = oneMebibyte();
    for (auto _ : state)
        benchmark::DoNotOptimize(tessel::TesselToken::encodeBase64URL(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_EncodeBase64URL);

void BM_QtToBase64(benchmark::State &state)
{
    const QByteArray bytes = oneMebibyte();
    for (auto _ : state)
        benchmark::DoNotOptimize(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_QtToBase64);

void BM_DecodeBase64URL(benchmark::State &state)
{
    const QByteArray bytes = oneMebibyte();
    const QString text = tessel::TesselToken::encodeBase64URL(bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(tessel::TesselToken::decodeBase64URL(text));
    // Counts decoded bytes, not the 1,398,102 characters of text that stand for them, so the rate
    // compares with encoding.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeBase64URL);

void BM_QtFromBase64(benchmark::State &state)
{
    const QByteArray encoded = oneMebibyte().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    // Takes the encoded text as bytes, while the benchmark above passes a QString. The abort flag
    // makes Qt check each character instead of skipping invalid ones.
    for (auto _ : state)
        benchmark::DoNotOptimize(QByteArray::fromBase64Encoding(encoded, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors));
    state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(BM_QtFromBase64);

void BM_Sha256Hex(benchmark::State &state)
{
    const QByteArray bytes = oneMebibyte();
    for (auto _ : state)
        benchmark::DoNotOptimize(tessel::TesselToken::sha256Hex(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Sha256Hex);

void BM_QtSha256(benchmark::State &state)
{
    const QByteArray bytes = oneMebibyte();
    for (auto _ : state)
        benchmark::DoNotOptimize(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_QtSha256);

} // namespace
