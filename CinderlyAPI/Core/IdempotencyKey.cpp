/*
 * Creates, checks and prints idempotency keys. Text from outside, JSON included, passes through
 * fromRawValue() and its check, while makeRandom() and fromID() call the private constructor
 * directly because their output fits the rules by construction. A change to the allowed length or
 * characters must therefore be checked against both generators too.
 */
#include "CinderlyAPI/Core/IdempotencyKey.h"

#include "Platform/Json/Element.h"
#include "Platform/Json/Errors.h"
#include "Platform/Json/Writer.h"
#include "Platform/SecureRandom.h"

#include <QtCore/qcryptographichash.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

constexpr qsizetype minimumKeyLength = 8;
constexpr qsizetype maximumKeyLength = 128;
constexpr qsizetype randomKeyBytes = 16;

bool isKeyCharacter(QChar character)
{
    // Compares explicit ASCII ranges, since Unicode letter tests would also accept characters such
    // as "é", and isValid() relies on one byte per character.
    const char16_t unit = character.unicode();
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9')
           || unit == u'_' || unit == u'-';
}

} // namespace

IdempotencyKey::IdempotencyKey()
    : IdempotencyKey(makeRandom())
{
}

std::optional<IdempotencyKey> IdempotencyKey::fromRawValue(const QString &rawValue)
{
    if (!isValid(rawValue))
        return std::nullopt;
    return IdempotencyKey(rawValue);
}

bool IdempotencyKey::isValid(QStringView text)
{
    // Every allowed character is one UTF-8 byte, so the length in bytes is the length in units.
    if (text.size() < minimumKeyLength || text.size() > maximumKeyLength)
        return false;
    return std::all_of(text.begin(), text.end(), isKeyCharacter);
}

IdempotencyKey IdempotencyKey::makeRandom()
{
    const QByteArray bytes = platform::SecureRandom::bytes(randomKeyBytes);
    // The URL-safe alphabet uses "-" and "_" in place of "+" and "/", and dropping the padding
    // removes "="; those three characters would break the key rules.
    return IdempotencyKey(QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)));
}

IdempotencyKey IdempotencyKey::fromID(const QUuid &id)
{
    return IdempotencyKey(id.toString(QUuid::WithoutBraces).toUpper());
}

QString IdempotencyKey::logHash() const
{
    const QByteArray digest = QCryptographicHash::hash(m_rawValue.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.first(8).toHex());
}

void jsonEncode(platform::json::Writer &writer, const IdempotencyKey &key)
{
    writer.writeString(QStringView(key.rawValue()));
}

void jsonDecode(const platform::json::Element &element, IdempotencyKey &key)
{
    std::optional<IdempotencyKey> decoded = IdempotencyKey::fromRawValue(element.toString());
    // Throws before the assignment, so the caller's key keeps its old value when decoding fails.
    if (!decoded)
        throw platform::json::DecodeError::dataCorrupted(u"Not a valid idempotency key."_s);
    key = std::move(*decoded);
}

void PrintTo(const IdempotencyKey &key, std::ostream *out)
{
    *out << "IdempotencyKey(#" << key.logHash().toStdString() << ')';
}

} // namespace cinderly::api
