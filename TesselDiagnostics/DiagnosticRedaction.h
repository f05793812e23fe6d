#pragma once

#include <QtCore/qstring.h>

namespace tessel {

// Removes the secrets it recognises from text before it leaves the device: the user part, path
// segments, query values and fragment of web addresses, header values of Authorization-like
// headers and the values of secret-named fields ("token=...", "password": "..."), also inside
// JSON that was itself escaped into a string. Each removed value becomes "<redacted>".
struct DiagnosticRedaction
{
    static QString redact(const QString &text);
};

} // namespace tessel
