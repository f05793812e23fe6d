#include "TesselDiagnostics/DiagnosticDescription.h"

#include "TesselDiagnostics/DiagnosticRedaction.h"

#include <QtCore/qtextboundaryfinder.h>

namespace tessel {

QString DiagnosticDescription::clamp(const QString &text)
{
    if (text.size() <= maximumLength)
        return text;
    // Cut at the last character boundary within the limit, so no character loses a mark or half
    // a surrogate pair.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(maximumLength);
    const qsizetype end = finder.isAtBoundary() ? maximumLength : finder.toPreviousBoundary();
    return text.left(std::max<qsizetype>(end, 0));
}

QString DiagnosticDescription::redacted(const QString &text)
{
    return DiagnosticRedaction::redact(text);
}

} // namespace tessel
