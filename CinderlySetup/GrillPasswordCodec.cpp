#include "CinderlySetup/GrillPasswordCodec.h"

#include "Platform/SecureRandom.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstringconverter.h>

#include <algorithm>
#include <cmath>

namespace cinderly::setup::GrillPasswordCodec {

const Table scrambleTable{0x8F, 0x80, 0x19, 0xCF, 0x77, 0x6C, 0xFE, 0xB7};

namespace {

constexpr quint8 marker = 0xFF;

// Ten-second windows since the grill's clock read 5 seconds.
std::optional<qint64> windowNumber(double grillTime)
{
    if (!std::isfinite(grillTime))
        return std::nullopt;
    const double shifted = grillTime - 5;
    if (shifted <= 0)
        return 0;
    const double window = std::floor(shifted / 10);
    // 2^63: the first window a signed 64-bit count cannot hold.
    if (window >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<qint64>(window);
}

// The XOR of every byte with the key, which rolls forward driven by the cipher bytes, so encoding
// and decoding share it.
QByteArray rollKey(const QByteArray &bytes, KeyStream key, bool bytesAreCipher)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    const std::size_t n = key.size();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 in = static_cast<quint8>(bytes.at(i));
        const quint8 result = in ^ key[std::size_t(i) % n];
        out[i] = static_cast<char>(result);
        const quint8 cipher = bytesAreCipher ? in : result;
        quint8 &next = key[std::size_t(i + 1) % n];
        next = static_cast<quint8>(quint64(i) + quint8(cipher ^ next));
    }
    return out;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

std::optional<KeyStream> keyStream(double grillTime, const Table &table)
{
    const std::optional<qint64> window = windowNumber(grillTime);
    if (!window)
        return std::nullopt;
    std::array<quint8, 8> left = table;
    std::size_t count = left.size();
    // Unsigned, so that the products wrap; only their low 8 bits are kept.
    quint64 s = quint64(*window);
    KeyStream key{};
    for (std::size_t out = 0; count > 1; ++out) {
        const std::size_t at = std::size_t(s % count);
        const quint8 entry = left[at];
        std::copy(left.begin() + at + 1, left.begin() + count, left.begin() + at);
        --count;
        key[out] = static_cast<quint8>(s ^ entry);
        s = static_cast<quint8>(quint64(entry) * (s + 1));
    }
    key[7] = left[0];
    return key;
}

std::optional<QString> encode(const QString &password, double grillTime, std::optional<Padding> padding, const Table &table)
{
    const std::optional<KeyStream> key = keyStream(grillTime, table);
    if (!key)
        return std::nullopt;
    const Padding prefix = padding.value_or(randomPadding());
    if (std::find(prefix.begin(), prefix.end(), marker) != prefix.end())
        return std::nullopt;
    QByteArray plain(reinterpret_cast<const char *>(prefix.data()), qsizetype(prefix.size()));
    plain.append(static_cast<char>(marker));
    plain.append(password.toUtf8());
    return QString::fromLatin1(rollKey(plain, *key, false).toHex());
}

std::optional<QString> decode(const QString &text, double grillTime, const Table &table)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    QByteArray cipher(text.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < cipher.size(); ++i) {
        const int high = hexDigit(text.at(2 * i));
        const int low = hexDigit(text.at(2 * i + 1));
        if (high < 0 || low < 0)
            return std::nullopt;
        cipher[i] = static_cast<char>(high * 16 + low);
    }
    const std::optional<KeyStream> key = keyStream(grillTime, table);
    if (!key)
        return std::nullopt;
    const QByteArray plain = rollKey(cipher, *key, true);
    const qsizetype at = plain.indexOf(static_cast<char>(marker));
    if (at < 0)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString password = utf8.decode(QByteArrayView(plain).sliced(at + 1));
    if (utf8.hasError())
        return std::nullopt;
    return password;
}

Padding randomPadding()
{
    Padding padding{};
    std::size_t filled = 0;
    while (filled < padding.size()) {
        quint8 draw = 0;
        platform::SecureRandom::fill(&draw, 1);
        // Rejecting 255 keeps the rest uniform.
        if (draw != marker)
            padding[filled++] = draw;
    }
    return padding;
}

} // namespace cinderly::setup::GrillPasswordCodec
