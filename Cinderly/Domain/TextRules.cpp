/*
 * Counts, filters and recases text by grapheme cluster rather than by UTF-16 unit. Counting,
 * white-space removal and capitalizing all run through forEachCharacter, and the last two judge a
 * cluster by its first code point. Trimming instead tests single QChars from both ends.
 */
#include "Cinderly/Domain/TextRules.h"

#include "CinderlyModels/Presentation/TextClipping.h"

#include <QtCore/qtextboundaryfinder.h>

namespace cinderly {

void forEachCharacter(const QString &text, const std::function<bool(QStringView)> &visit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = finder.toNextBoundary();
        // The finder returns -1 when it has no further boundary; taking the rest as one piece
        // keeps the loop advancing and every slice non-empty.
        if (end <= start)
            end = text.size();
        if (!visit(QStringView(text).sliced(start, end - start)))
            return;
        start = end;
    }
}

namespace {

// Needs a non-empty view, which forEachCharacter guarantees; an unpaired surrogate comes back as
// its own value.
char32_t firstCodePoint(QStringView character)
{
    const QChar first = character.front();
    if (first.isHighSurrogate() && character.size() > 1 && character[1].isLowSurrogate())
        return QChar::surrogateToUcs4(first, character[1]);
    return first.unicode();
}

} // namespace

qsizetype characterCount(const QString &text)
{
    qsizetype count = 0;
    forEachCharacter(text, [&](QStringView) { ++count; return true; });
    return count;
}

QString firstCharacters(const QString &text, qsizetype limit)
{
    return text.left(models::characterPrefixLength(text, limit));
}

bool isSpaceOrTab(QChar c)
{
    // Tab is a control character, outside the space category, so it needs its own test. No-break
    // space counts here; line breaks do not.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString trimmingSpacesAndTabs(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isSpaceOrTab(text[start]))
        ++start;
    while (end > start && isSpaceOrTab(text[end - 1]))
        --end;
    return text.sliced(start, end - start).toString();
}

bool isWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

QString removingWhiteSpace(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    forEachCharacter(text, [&](QStringView character) {
        // A cluster goes or stays whole: CR LF is one cluster and is dropped together.
        if (!isWhiteSpace(firstCodePoint(character)))
            kept.append(character);
        return true;
    });
    return kept;
}

QString capitalizingWords(const QString &text)
{
    QString result;
    result.reserve(text.size());
    bool wordStart = true;
    forEachCharacter(text, [&](QStringView character) {
        if (isWhiteSpace(firstCodePoint(character))) {
            result.append(character);
            wordStart = true;
        } else {
            // Only white space starts a new word: "hOT-smoked RIBS" becomes "Hot-smoked Ribs".
            result.append(wordStart ? character.toString().toUpper() : character.toString().toLower());
            wordStart = false;
        }
        return true;
    });
    return result;
}

} // namespace cinderly
