/*
 * Builds and recognises the file names of a queued photo's two renditions, "<entry key>-<photo
 * key>" plus a suffix for each. The checks use the same suffixes as the builders, so a name built
 * from two valid keys passes them.
 */
#include "CinderlyAPI/Outbox/PendingPhoto.h"

#include "CinderlyModels/Foundation/RecordHash.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

constexpr QStringView displaySuffix = u"-display.jpg";
constexpr QStringView thumbSuffix = u"-thumb.jpg";

// "<entry key>-<photo key>": two keys joined by a hyphen. Keys may hold hyphens themselves, so
// any split into two valid keys will do.
bool isKeyPair(QStringView stem)
{
    // Tries the hyphens in turn: "a-b-c" is split as "a" and "b-c", then as "a-b" and "c". A stem
    // without a hyphen is no pair.
    for (qsizetype hyphen = stem.indexOf(u'-'); hyphen >= 0; hyphen = stem.indexOf(u'-', hyphen + 1)) {
        if (IdempotencyKey::isValid(stem.left(hyphen)) && IdempotencyKey::isValid(stem.mid(hyphen + 1)))
            return true;
    }
    return false;
}

} // namespace

QString PendingPhoto::displayFileName(const IdempotencyKey &entryKey, const IdempotencyKey &photoKey)
{
    return entryKey.rawValue() + u'-' + photoKey.rawValue() + displaySuffix.toString();
}

QString PendingPhoto::thumbFileName(const IdempotencyKey &entryKey, const IdempotencyKey &photoKey)
{
    return entryKey.rawValue() + u'-' + photoKey.rawValue() + thumbSuffix.toString();
}

bool PendingPhoto::isOutboxFileName(QStringView name)
{
    for (const QStringView suffix : {displaySuffix, thumbSuffix}) {
        // No name ends with both suffixes, so the first that matches settles it.
        if (name.endsWith(suffix))
            return isKeyPair(name.chopped(suffix.size()));
    }
    return false;
}

bool PendingPhoto::hasOutboxFileNames() const
{
    if (!displayFile.endsWith(displaySuffix) || !thumbFile.endsWith(thumbSuffix))
        return false;
    const QStringView stem = QStringView(displayFile).chopped(displaySuffix.size());
    // Both stems must be the same: "k-p-display.jpg" beside "k-q-thumb.jpg" fails.
    return isKeyPair(stem) && QStringView(thumbFile).chopped(thumbSuffix.size()) == stem;
}

size_t qHash(const PendingPhoto &photo, size_t seed)
{
    return models::qHash(photo, seed);
}

} // namespace cinderly::api

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::api::PendingPhoto);
