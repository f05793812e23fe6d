/*
 * Builds the name of an export file from a smoke's date, its title and a file extension.
 * exportFileName() picks the date and formats the day, and exportSlug() reduces the title to what
 * may stand in the name.
 */
#include "Cinderly/SmokeService/ExportFileName.h"

#include "Cinderly/Domain/TextRules.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qtimezone.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// A file name may hold 255 bytes here; the rest of the name needs fewer than 40.
constexpr qsizetype slugByteLimit = 200;

bool isSlugCharacter(QStringView character)
{
    // Only the first code point decides, so a letter followed by combining marks is kept whole.
    const char32_t first = character.toUcs4().value(0);
    return QChar::isLetterOrNumber(first);
}

} // namespace

QString exportSlug(const QString &title)
{
    QStringList pieces;
    QString piece;
    qsizetype bytes = 0;
    forEachCharacter(title.toLower(), [&](QStringView character) {
        if (!isSlugCharacter(character)) {
            // The exchange empties the piece, so further separators in the same run add nothing:
            // "Pork & Butt" gives "pork-butt".
            if (!piece.isEmpty())
                pieces.append(std::exchange(piece, QString()));
            return true;
        }
        // Whole characters only, and within what a file name may hold.
        const qsizetype size = character.toUtf8().size() + (piece.isEmpty() && !pieces.isEmpty() ? 1 : 0);
        // The count includes the joining hyphens, so it equals the slug's UTF-8 length:
        // "pork-butt" counts 4 + 2 + 3 = 9.
        if (bytes + size > slugByteLimit) {
            return false;
        }
        bytes += size;
        piece.append(character);
        return true;
    });
    if (!piece.isEmpty())
        pieces.append(piece);
    const QString slug = pieces.join(u'-');
    return slug.isEmpty() ? u"smoke"_s : slug;
}

QString exportFileName(const std::optional<Smoke> &smoke, const QString &fileExtension, Date now)
{
    Date date = now;
    if (smoke)
        date = smoke->summary ? smoke->summary->startAt : smoke->anchorAt;
    // UTC keeps the day independent of the machine's time zone.
    const QString day = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(date), QTimeZone::utc()).toString(u"yyyy-MM-dd"_s);
    const QString slug = exportSlug(smoke ? smoke->title : u"smoke"_s);
    return u"Cinderly-"_s + day + u'-' + slug + u'.' + fileExtension;
}

} // namespace cinderly
