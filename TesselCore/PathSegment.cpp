/*
 * Checks text and percent-encodes it as one path segment; encodedPathSegment runs the check first,
 * so text that encoding could not repair throws instead.
 */
#include "TesselCore/PathSegment.h"

#include <QtCore/qurl.h>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

bool isValidUtf16(const QString &text)
{
    // A high surrogate must be followed by a low one, and the pair is skipped together; a lone
    // half has no UTF-8 form.
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar unit = text.at(index);
        if (unit.isHighSurrogate()) {
            if (index + 1 >= text.size() || !text.at(index + 1).isLowSurrogate())
                return false;
            ++index;
        } else if (unit.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

} // namespace

PathSegmentError::PathSegmentError()
    : std::invalid_argument("the text cannot stand as one path segment")
{
}

QString PathSegmentError::safeDescription() const
{
    return u"PathSegmentError"_s;
}

void checkPathSegment(const QString &text)
{
    if (text.isEmpty() || text == u"."_s || text == u".."_s || !isValidUtf16(text))
        throw PathSegmentError();
}

QString encodedPathSegment(const QString &text, const QByteArray &alsoLiteral)
{
    checkPathSegment(text);
    QByteArray literal = alsoLiteral;
    // A slash listed as literal is taken out, so "a/b" still becomes "a%2Fb".
    literal.replace('/', QByteArray());
    return QString::fromLatin1(QUrl::toPercentEncoding(text, literal));
}

} // namespace tessel
