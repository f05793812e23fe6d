#pragma once

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>
#include <QtCore/quuid.h>

#include <iosfwd>
#include <optional>

namespace platform::json {
class Element;
class Writer;
} // namespace platform::json

namespace cinderly::api {

// The key that lets the service recognise a repeated write: 8 to 128 ASCII letters, digits, "_"
// and "-". Every key that exists is valid.
class IdempotencyKey
{
public:
    // A new random key, as makeRandom().
    IdempotencyKey();

    // The key of a valid text, else none.
    static std::optional<IdempotencyKey> fromRawValue(const QString &rawValue);
    static bool isValid(QStringView text);
    // 16 bytes of the system's random source in unpadded Base64URL: 22 characters.
    static IdempotencyKey makeRandom();
    // The key of something queued under that id, the same at every try: the id's 36 characters,
    // upper-case as the queue writes them.
    static IdempotencyKey fromID(const QUuid &id);

    const QString &rawValue() const { return m_rawValue; }
    const QString &description() const { return m_rawValue; }
    // What logs and events show in place of the key: the first 8 bytes of the SHA-256 digest of
    // its UTF-8 text as 16 lower-case hexadecimal digits.
    QString logHash() const;

    bool operator==(const IdempotencyKey &) const = default;

private:
    explicit IdempotencyKey(QString validRawValue) : m_rawValue(std::move(validRawValue)) {}

    QString m_rawValue;
};

inline size_t qHash(const IdempotencyKey &key, size_t seed = 0)
{
    return ::qHash(key.rawValue(), seed);
}

// One JSON string; an invalid one fails as data corruption, "Not a valid idempotency key.".
void jsonEncode(platform::json::Writer &writer, const IdempotencyKey &key);
void jsonDecode(const platform::json::Element &element, IdempotencyKey &key);

// Test output shows the hash, never the key.
void PrintTo(const IdempotencyKey &key, std::ostream *out);

} // namespace cinderly::api
