/*
 * Finds a query in a text by comparing grapheme clusters through composed, case-folded keys, with
 * a quicker search over code units when both sides are plain. The constructor computes the query's
 * keys once, while find builds the text's keys at each call that needs them. Both ways answer in
 * character indices, which characterOffsets can map to UTF-16 positions.
 */
#include "Cinderly/Analysis/TextSearch.h"

#include "Cinderly/Domain/TextRules.h"

namespace cinderly {

namespace {

// Below the first combining mark no character combines with another, and nothing needs composing.
constexpr char16_t firstCombiningMark = 0x0300;

bool hasTurkicCase(const QLocale &locale)
{
    return locale.language() == QLocale::Turkish || locale.language() == QLocale::Azerbaijani;
}

} // namespace

bool isPlainText(QStringView text)
{
    for (const QChar c : text) {
        // CR LF is one grapheme cluster of two code units, so any CR sends the text the slower
        // way.
        if (c.unicode() >= firstCombiningMark || c == u'\r')
            return false;
    }
    return true;
}

QList<qsizetype> characterOffsets(const QString &text)
{
    QList<qsizetype> offsets;
    if (isPlainText(text)) {
        // One entry more than the length, for the closing offset: "abc" gives 0, 1, 2, 3.
        offsets.reserve(text.size() + 1);
        for (qsizetype i = 0; i <= text.size(); ++i)
            offsets.append(i);
        return offsets;
    }
    qsizetype at = 0;
    forEachCharacter(text, [&](QStringView character) {
        offsets.append(at);
        at += character.size();
        return true;
    });
    offsets.append(at);
    return offsets;
}

TextQuery::TextQuery(const QString &query, const std::optional<QLocale> &locale) : m_query(query)
{
    if (locale && hasTurkicCase(*locale))
        m_caseLocale = locale;
    m_plain = !m_caseLocale && isPlainText(query);
    forEachCharacter(query, [this](QStringView character) {
        m_keys.append(key(character));
        return true;
    });
}

QString TextQuery::key(QStringView character) const
{
    // Composing first gives "e" plus a combining acute the same key as the single letter "é".
    const QString composed = character.toString().normalized(QString::NormalizationForm_C);
    return m_caseLocale ? m_caseLocale->toLower(composed) : composed.toCaseFolded();
}

std::optional<TextQuery::Found> TextQuery::find(const QString &text) const
{
    if (m_keys.isEmpty())
        return std::nullopt;
    if (m_plain && isPlainText(text)) {
        // One code unit per character on both sides.
        const qsizetype at = text.indexOf(m_query, 0, Qt::CaseInsensitive);
        if (at < 0)
            return std::nullopt;
        return Found{at, at + m_query.size()};
    }
    QList<QString> keys;
    forEachCharacter(text, [&](QStringView character) {
        keys.append(key(character));
        return true;
    });
    // Stops where the whole query no longer fits, which also keeps start + matched in range: five
    // text keys and three query keys allow starts 0, 1 and 2.
    for (qsizetype start = 0; start + m_keys.size() <= keys.size(); ++start) {
        qsizetype matched = 0;
        while (matched < m_keys.size() && keys[start + matched] == m_keys[matched])
            ++matched;
        if (matched == m_keys.size())
            return Found{start, start + matched};
    }
    return std::nullopt;
}

} // namespace cinderly
