#include "CinderlyModels/Presentation/TextClipping.h"

#include <QtCore/qtextboundaryfinder.h>

namespace cinderly::models {

namespace {

// A lone surrogate counts as one scalar, as it is one unit that a text can hold.
qsizetype scalarCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

} // namespace

QString clipText(const QString &text, qsizetype maxScalars)
{
    // Each scalar is one or two UTF-16 units, so a short enough text needs no counting.
    if (text.size() <= maxScalars || scalarCount(text) <= maxScalars)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;
    qsizetype scalars = 0;
    for (qsizetype end = characters.toNextBoundary(); end != -1; end = characters.toNextBoundary()) {
        scalars += scalarCount(QStringView(text).sliced(kept, end - kept));
        if (scalars > maxScalars)
            break;
        kept = end;
    }
    return text.left(kept);
}

qsizetype characterPrefixLength(QStringView text, qsizetype count)
{
    if (count <= 0)
        return 0;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < count; ++taken) {
        const qsizetype next = characters.toNextBoundary();
        if (next == -1)
            return text.size();
        end = next;
    }
    return end;
}

} // namespace cinderly::models
