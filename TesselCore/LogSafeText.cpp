/*
 * Rewrites text for a log line in two passes: a scan for the first unit that needs escaping, then
 * a copy that escapes from there on.
 */
#include "TesselCore/LogSafeText.h"

namespace tessel {

namespace {

bool needsLogEscape(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7f && unit <= 0x9f) || unit == 0x2028 || unit == 0x2029 || unit == u'\\';
}

} // namespace

QString logSafeText(QStringView text)
{
    qsizetype first = 0;
    while (first < text.size() && !needsLogEscape(text[first].unicode()))
        ++first;
    // Nothing to escape, so no second buffer is built; empty text ends here too.
    if (first == text.size())
        return text.toString();

    QString escaped;
    escaped.reserve(text.size() + 8);
    escaped.append(text.first(first));
    for (qsizetype index = first; index < text.size(); ++index) {
        const char16_t unit = text[index].unicode();
        if (!needsLogEscape(unit)) {
            escaped.append(QChar(unit));
            continue;
        }
        switch (unit) {
        case u'\n':
            escaped.append(u"\\n");
            break;
        case u'\r':
            escaped.append(u"\\r");
            break;
        case u'\t':
            escaped.append(u"\\t");
            break;
        case u'\\':
            escaped.append(u"\\\\");
            break;
        default:
            escaped.append(u"\\u");
            // Four hex digits hold any UTF-16 unit: 0x7F is padded to "007F", 0x2028 fills them.
            escaped.append(QString::number(unit, 16).toUpper().rightJustified(4, u'0'));
        }
    }
    return escaped;
}

} // namespace tessel
