/*
 * Accepts or rejects a reply address with a few cheap checks on a copy trimmed at both ends. That
 * copy stays inside isValid(), so a caller that wants the address without its outer blanks has to
 * call trimmed() as well.
 */
#include "TesselDiagnostics/DiagnosticEmail.h"

namespace tessel {

bool DiagnosticEmail::isWhitespace(char16_t unit)
{
    switch (unit) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u' ':
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return unit >= 0x2000 && unit <= 0x200A;
    }
}

QString DiagnosticEmail::trimmed(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isWhitespace(text[first].unicode()))
        ++first;
    // Stopping at first leaves an all-blank text with length zero, not a negative one.
    while (last > first && isWhitespace(text[last - 1].unicode()))
        --last;
    return text.sliced(first, last - first);
}

bool DiagnosticEmail::isValid(const QString &address)
{
    const QString text = trimmed(address);
    if (text.isEmpty())
        return true;
    if (text.size() > maximumLength)
        return false;
    for (const QChar unit : text) {
        if (!unit.isSurrogate() && isWhitespace(unit.unicode()))
            return false;
    }
    const qsizetype at = text.indexOf(u'@');
    // The index of the "@" is also the length of the local part.
    if (at < 1 || at > maximumLocalLength || text.lastIndexOf(u'@') != at)
        return false;
    if (text.size() - at - 1 < 4)
        return false;
    // A dot with at least one unit after the "@" before it and two units after it.
    for (qsizetype dot = at + 2; dot <= text.size() - 3; ++dot) {
        if (text[dot] == u'.')
            return true;
    }
    return false;
}

} // namespace tessel
