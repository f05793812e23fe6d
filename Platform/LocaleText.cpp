/*
 * Builds date and time patterns by cutting up the ones Qt gives for a locale, so order, separators
 * and words stay the locale's own. A pattern is split into field and literal tokens, unwanted
 * fields are removed with their joining text, and the rest is joined again with full month and
 * weekday names shortened. The resulting strings go back to QLocale for the actual formatting. The
 * short time pattern is remembered per thread; the other patterns are rebuilt on each call.
 */
#include "Platform/LocaleText.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>
#include <QtCore/qtimezone.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace platform::localeText {

namespace {

// One piece of a Qt date format: a run of one field letter, or literal text as written
// (quotes included).
struct PatternToken
{
    QChar letter;   // null for literal text
    qsizetype count = 0;
    QString text;

    bool isField() const { return !letter.isNull(); }
    // Text that belongs to the field before it, such as 年 after a year: removed with that field,
    // never with the next one.
    bool isUnitSuffix() const { return !isField() && !text.isEmpty() && text.front().isLetterOrNumber(); }
};

// Any other letter counts as literal text: in "AP" the A is a field and the P a literal after it,
// and joining puts them back together unchanged.
bool isFieldLetter(QChar c)
{
    return QStringView(u"dMyhHmszaAt").contains(c);
}

// Two literal tokens never stand side by side, which removeField relies on when it looks only one
// token to each side.
std::vector<PatternToken> tokenizePattern(const QString &pattern)
{
    std::vector<PatternToken> tokens;
    auto literal = [&]() -> QString & {
        if (tokens.empty() || tokens.back().isField())
            tokens.push_back({});
        return tokens.back().text;
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            qsizetype end = i + 1;
            while (end < pattern.size()) {
                // A doubled quote inside quoted text is an escaped quote, so it is stepped over as
                // a pair. An unclosed quote runs to the end of the pattern.
                if (pattern.at(end) == u'\'' && !(end + 1 < pattern.size() && pattern.at(end + 1) == u'\''))
                    break;
                end += pattern.at(end) == u'\'' ? 2 : 1;
            }
            literal() += pattern.mid(i, end + 1 - i);
            i = end + 1;
        } else if (isFieldLetter(c)) {
            qsizetype end = i;
            while (end < pattern.size() && pattern.at(end) == c)
                ++end;
            tokens.push_back({c, end - i, pattern.mid(i, end - i)});
            i = end;
        } else {
            literal() += c;
            ++i;
        }
    }
    return tokens;
}

// Drops the first field that matches, with the text that joins it to its neighbours.
template<class Predicate>
void removeField(std::vector<PatternToken> &tokens, Predicate matches)
{
    const auto found = std::find_if(tokens.begin(), tokens.end(), [&](const PatternToken &t) { return t.isField() && matches(t); });
    if (found == tokens.end())
        return;
    const auto at = std::size_t(found - tokens.begin());
    const bool hasNext = at + 1 < tokens.size() && !tokens[at + 1].isField();
    const bool hasPrevious = at > 0 && !tokens[at - 1].isField();
    // A unit suffix goes first: "yyyy年M月d日" without its year is "M月d日". Otherwise the text before
    // the field goes, so "MMMM d, yyyy" becomes "MMMM d", unless that text is the previous field's
    // suffix. A leading field takes the text after it: "dddd, MMMM d" becomes "MMMM d".
    if (hasNext && tokens[at + 1].isUnitSuffix())
        tokens.erase(found, found + 2);
    else if (hasPrevious && !tokens[at - 1].isUnitSuffix())
        tokens.erase(found - 1, found + 1);
    else if (hasNext)
        tokens.erase(found, found + 2);
    else
        tokens.erase(found);
}

QString joinedPattern(std::vector<PatternToken> &tokens)
{
    QString pattern;
    for (PatternToken &token : tokens) {
        if (token.letter == u'd' && token.count == 4)
            token.text = QStringLiteral("ddd");
        else if (token.letter == u'M' && token.count == 4)
            token.text = QStringLiteral("MMM");
        pattern += token.text;
    }
    // Removing the weekday from "yyyy年M月d日 dddd" leaves the space, since it shares a token with
    // the suffix 日; trimming drops it.
    return pattern.trimmed();
}

bool isWeekday(const PatternToken &t)
{
    // One or two d's are the day of the month, which must stay.
    return t.letter == u'd' && t.count >= 3;
}

bool isYear(const PatternToken &t)
{
    return t.letter == u'y';
}

} // namespace

QString plainInteger(std::int64_t value, const QLocale &locale)
{
    QLocale plain = locale;
    // Added to the options already set, so the caller's other number options still apply.
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(qlonglong(value));
}

QString shortTimePattern(const QLocale &locale)
{
    // Lists format hundreds of times in one locale: the last pattern is kept for the next call.
    thread_local std::optional<std::pair<QLocale, QString>> last;
    // Holds one locale per thread, so it needs no lock, but alternating between two locales
    // rebuilds the pattern every time.
    if (last && last->first == locale)
        return last->second;
    // Qt's C locale names seconds in its short time; a shortened time never shows them.
    std::vector<PatternToken> tokens = tokenizePattern(locale.timeFormat(QLocale::ShortFormat));
    removeField(tokens, [](const PatternToken &t) { return t.letter == u's'; });
    last.emplace(locale, joinedPattern(tokens));
    return last->second;
}

QString shortTime(QTime time, const QLocale &locale)
{
    return locale.toString(time, shortTimePattern(locale));
}

QString shortDateTimePattern(const QLocale &locale)
{
    std::vector<PatternToken> tokens = tokenizePattern(locale.dateTimeFormat(QLocale::ShortFormat));
    removeField(tokens, [](const PatternToken &t) { return t.letter == u's'; });
    return joinedPattern(tokens);
}

QString abbreviatedDatePattern(const QLocale &locale)
{
    std::vector<PatternToken> tokens = tokenizePattern(locale.dateFormat(QLocale::LongFormat));
    removeField(tokens, isWeekday);
    return joinedPattern(tokens);
}

QString weekdayMonthDayPattern(const QLocale &locale)
{
    std::vector<PatternToken> tokens = tokenizePattern(locale.dateFormat(QLocale::LongFormat));
    removeField(tokens, isYear);
    return joinedPattern(tokens);
}

QString abbreviatedMonthDayPattern(const QLocale &locale)
{
    std::vector<PatternToken> tokens = tokenizePattern(locale.dateFormat(QLocale::LongFormat));
    removeField(tokens, isWeekday);
    // Each call removes one field: "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy", then "MMMM d", and
    // joining gives "MMM d".
    removeField(tokens, isYear);
    return joinedPattern(tokens);
}

QDateTime dateTime(std::int64_t milliseconds, const QTimeZone &zone)
{
    return QDateTime::fromMSecsSinceEpoch(milliseconds, zone);
}

QString format(std::int64_t milliseconds, const QTimeZone &zone, const QLocale &locale, const QString &pattern)
{
    // The zone decides the day shown: 0 milliseconds is 1 January 1970 in UTC but still 31
    // December 1969 in New York.
    return locale.toString(dateTime(milliseconds, zone), pattern);
}

} // namespace platform::localeText
