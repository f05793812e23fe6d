#pragma once

#include <QtCore/qstring.h>

namespace tessel {

// The check of the reply address a user may leave with a report. It asks for one "@" with a short
// local part and a dot in the domain, nothing more: the address is only ever shown to support.
struct DiagnosticEmail
{
    static constexpr qsizetype maximumLength = 254;
    static constexpr qsizetype maximumLocalLength = 64;

    // Tab, line feed, vertical tab, form feed, carriage return, space and the Unicode blanks.
    static bool isWhitespace(char16_t unit);
    static QString trimmed(const QString &text);
    // An empty or blank address is acceptable: the user need not leave one.
    static bool isValid(const QString &address);
};

} // namespace tessel
