/*
 * Turns a resume position into request query items and a hash, and instantiates its JSON coders.
 */
#include "CinderlyLive/ResumeCursor.h"

#include <QtCore/qhashfunctions.h>

using namespace Qt::StringLiterals;

namespace cinderly::live {

QList<api::QueryItem> ResumeCursor::queryItems() const
{
    QList<api::QueryItem> items;
    if (lastSeq)
        items.append({u"since"_s, QString::number(*lastSeq)});
    if (lastReadingAt)
        items.append({u"readingsSince"_s, QString::number(lastReadingAt->milliseconds)});
    return items;
}

size_t qHash(const ResumeCursor &cursor, size_t seed)
{
    // has_value() is hashed beside each value so that an unknown sequence number and a known 0
    // feed the hash differently.
    return qHashMulti(seed, cursor.lastSeq.has_value(), cursor.lastSeq.value_or(0), cursor.lastReadingAt.has_value(),
                      cursor.lastReadingAt.value_or(models::Timestamp{}).milliseconds);
}

} // namespace cinderly::live

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::live::ResumeCursor);
