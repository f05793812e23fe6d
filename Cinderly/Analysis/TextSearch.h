#pragma once

// Finding a query in user text as a reader sees it: whole characters only (grapheme clusters, so a
// letter is never found inside the same letter with an accent), letter case ignored, composed and
// decomposed accents alike, accents themselves significant.

#include <QtCore/qlist.h>
#include <QtCore/qlocale.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

class TextQuery
{
public:
    // With a locale, letter case follows that locale's rules (a Turkish dotless i); without, the
    // plain Unicode rules.
    explicit TextQuery(const QString &query, const std::optional<QLocale> &locale = std::nullopt);

    // An empty query is found nowhere.
    bool isEmpty() const { return m_keys.isEmpty(); }

    // The first occurrence, as character indices [start, end); none when it does not occur.
    struct Found
    {
        qsizetype start = 0;
        qsizetype end = 0;
    };
    std::optional<Found> find(const QString &text) const;
    bool isFoundIn(const QString &text) const { return find(text).has_value(); }

private:
    QString m_query;
    std::optional<QLocale> m_caseLocale;
    // The query is plain text and no locale changes the case rules: searched code unit by code unit.
    bool m_plain = false;
    // One comparison key per character of the query.
    QList<QString> m_keys;

    QString key(QStringView character) const;
};

// Where each character of the text starts, as UTF-16 offsets, followed by the text's length.
QList<qsizetype> characterOffsets(const QString &text);

// Every code unit is a character of its own: nothing that combines, no surrogate, no CR LF pair.
bool isPlainText(QStringView text);

} // namespace cinderly
