#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <optional>

namespace tessel {

// The opaque tokens of the sign-in and support flows: random values, their SHA-256 fingerprints and
// base64url text.
struct TesselToken
{
    // base64url without padding.
    static QString encodeBase64URL(QByteArrayView bytes);
    // Accepts base64url or standard base64, with or without padding; refuses anything else,
    // including whitespace and lengths no encoding produces.
    static std::optional<QByteArray> decodeBase64URL(QStringView text);

    // From the system's secure random source; the process stops if it fails.
    static QByteArray randomBytes(qsizetype count);
    // 32 random bytes as base64url: always 43 characters.
    static QString random();

    static QString sha256Hex(const QString &text);
    static QString sha256Hex(const QByteArray &bytes);
    static QString sha256Base64URL(const QString &text);

    // 32 to 128 characters, each an ASCII letter, digit, "-" or "_".
    static bool isWellFormed(QStringView text);
};

} // namespace tessel
