#pragma once

// The small text rules the records share. A "character" is a grapheme cluster, what a reader sees
// as one character, so that no cut splits an accent from its letter or a flag in half.

#include <QtCore/qstring.h>
#include <QtCore/qstringview.h>

#include <functional>

namespace cinderly {

// Calls `visit` with each character in order until it returns false.
void forEachCharacter(const QString &text, const std::function<bool(QStringView)> &visit);

qsizetype characterCount(const QString &text);
// The first `limit` characters.
QString firstCharacters(const QString &text, qsizetype limit);

// Spaces and tabs: the Unicode space separators and the character tabulation. Line breaks are not.
bool isSpaceOrTab(QChar c);
// Without spaces and tabs at either end; line breaks stay.
QString trimmingSpacesAndTabs(QStringView text);

// The Unicode White_Space property: spaces, tabs, line and paragraph breaks.
bool isWhiteSpace(char32_t c);
// Every character that is white space dropped, wherever it stands. A character counts by its first
// code point, so a carriage return and line feed go together, as a space goes with a mark on it.
QString removingWhiteSpace(const QString &text);

// Each word's first character in upper case and the rest in lower case; words are delimited by
// white space.
QString capitalizingWords(const QString &text);

} // namespace cinderly
