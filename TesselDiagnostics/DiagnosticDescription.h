#pragma once

#include <QtCore/qstring.h>

namespace tessel {

// The limits of the user's problem description, counted in UTF-16 code units.
struct DiagnosticDescription
{
    static constexpr qsizetype maximumLength = 4000;

    static qsizetype length(const QString &text) { return text.size(); }
    // The longest prefix of whole characters within the limit; text within it comes back as is.
    static QString clamp(const QString &text);
    static QString redacted(const QString &text);
};

} // namespace tessel
