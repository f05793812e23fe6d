#include "TesselCore/TesselToken.h"

#include "Platform/SecureRandom.h"

#include <QtCore/qcryptographichash.h>

#include <array>
#include <cstdint>

namespace tessel {

namespace {

constexpr std::uint8_t invalid = 0xff;

// Both alphabets decode: "+" and "-" are 62, "/" and "_" are 63.
constexpr std::array<std::uint8_t, 128> decodingTable = [] {
    std::array<std::uint8_t, 128> table{};
    table.fill(invalid);
    for (int i = 0; i < 26; ++i) {
        table['A' + i] = static_cast<std::uint8_t>(i);
        table['a' + i] = static_cast<std::uint8_t>(26 + i);
    }
    for (int i = 0; i < 10; ++i)
        table['0' + i] = static_cast<std::uint8_t>(52 + i);
    table['+'] = table['-'] = 62;
    table['/'] = table['_'] = 63;
    return table;
}();

std::uint8_t sextet(char16_t c)
{
    return c < 128 ? decodingTable[c] : invalid;
}

} // namespace

QString TesselToken::encodeBase64URL(QByteArrayView bytes)
{
    return QString::fromLatin1(
        bytes.toByteArray().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

std::optional<QByteArray> TesselToken::decodeBase64URL(QStringView text)
{
    // Padding is added up to a multiple of four, so a remainder of one can never decode, and
    // padding already present counts towards the length.
    const qsizetype size = text.size();
    if (size % 4 == 1)
        return std::nullopt;
    qsizetype padding = 0;
    while (padding < size && padding < 3 && text[size - 1 - padding] == u'=')
        ++padding;
    const qsizetype dataLength = size - padding;
    const qsizetype paddedLength = (size + 3) / 4 * 4;
    // "x===" and padding that makes the text longer than its group are not base64.
    if (paddedLength - dataLength > 2)
        return std::nullopt;

    QByteArray result(dataLength * 3 / 4, Qt::Uninitialized);
    auto *out = reinterpret_cast<std::uint8_t *>(result.data());
    const char16_t *in = reinterpret_cast<const char16_t *>(text.utf16());
    qsizetype i = 0;
    for (; i + 4 <= dataLength; i += 4) {
        const std::uint8_t a = sextet(in[i]), b = sextet(in[i + 1]), c = sextet(in[i + 2]), d = sextet(in[i + 3]);
        if ((a | b | c | d) & 0x80)
            return std::nullopt;
        const std::uint32_t group = (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12) | (std::uint32_t(c) << 6) | d;
        *out++ = static_cast<std::uint8_t>(group >> 16);
        *out++ = static_cast<std::uint8_t>(group >> 8);
        *out++ = static_cast<std::uint8_t>(group);
    }
    const qsizetype rest = dataLength - i;
    if (rest >= 2) {
        const std::uint8_t a = sextet(in[i]), b = sextet(in[i + 1]);
        const std::uint8_t c = rest == 3 ? sextet(in[i + 2]) : 0;
        if ((a | b | c) & 0x80)
            return std::nullopt;
        *out++ = static_cast<std::uint8_t>((a << 2) | (b >> 4));
        if (rest == 3)
            *out++ = static_cast<std::uint8_t>((b << 4) | (c >> 2));
    }
    return result;
}

QByteArray TesselToken::randomBytes(qsizetype count)
{
    return platform::SecureRandom::bytes(count);
}

QString TesselToken::random()
{
    return encodeBase64URL(randomBytes(32));
}

QString TesselToken::sha256Hex(const QString &text)
{
    return sha256Hex(text.toUtf8());
}

QString TesselToken::sha256Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString TesselToken::sha256Base64URL(const QString &text)
{
    return encodeBase64URL(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256));
}

bool TesselToken::isWellFormed(QStringView text)
{
    // Every accepted character is one UTF-8 byte, so the character count is the byte count.
    if (text.size() < 32 || text.size() > 128)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-'
            || u == u'_';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace tessel
