/*
 * Escapes control characters, line separators and backslashes in one pass, and returns the text
 * unchanged when it has none.
 */
#include "CinderlyAPI/Core/LogText.h"

namespace cinderly::api {

QString escapedForLog(const QString &text)
{
    const auto needsEscape = [](QChar character) {
        const char16_t unit = character.unicode();
        // The upper ranges matter as well: U+0085, U+2028 and U+2029 can also break a line.
        return unit < 0x20 || unit == 0x7f || unit == u'\\' || unit == 0x2028 || unit == 0x2029 || (unit >= 0x80 && unit < 0xa0);
    };
    if (std::none_of(text.begin(), text.end(), needsEscape))
        return text;
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar character : text) {
        if (!needsEscape(character)) {
            escaped += character;
            continue;
        }
        switch (character.unicode()) {
        // Doubling the backslash keeps a literal backslash followed by "n" distinct from an
        // escaped newline.
        case u'\\': escaped += QStringLiteral("\\\\"); break;
        case u'\n': escaped += QStringLiteral("\\n"); break;
        case u'\r': escaped += QStringLiteral("\\r"); break;
        case u'\t': escaped += QStringLiteral("\\t"); break;
        default:
            escaped += QStringLiteral("\\u") + QString::number(character.unicode(), 16).rightJustified(4, u'0');
        }
    }
    return escaped;
}

} // namespace cinderly::api
