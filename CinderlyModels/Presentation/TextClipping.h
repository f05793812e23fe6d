#pragma once

// Shortening user text to a limit without breaking a character: a flag, a family emoji joined by
// zero-width joiners or a letter with its combining marks is kept whole or dropped whole.

#include <QtCore/qstring.h>

namespace cinderly::models {

// At most maxScalars Unicode scalars, whole characters only, so the result may hold fewer.
// Text within the limit is returned unchanged.
QString clipText(const QString &text, qsizetype maxScalars);

// The UTF-16 length of the first `count` characters (grapheme clusters) of the text.
qsizetype characterPrefixLength(QStringView text, qsizetype count);

} // namespace cinderly::models
