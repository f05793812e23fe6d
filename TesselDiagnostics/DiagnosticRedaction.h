#pragma once

#include <QtCore/qstring.h>

namespace tessel {

// Removes the secrets it recognises from text before it leaves the device: the user part, path
// segments, query values and fragment of web addresses (of any scheme, or a host name without one),
// header values of Authorization-, Cookie- and key-like headers, the word after a bare "Bearer" or
// "Basic", a secret named in prose ("my token is …") when the word after it looks like one, JSON web
// tokens, the body of PEM private keys, and the values of secret-named fields
// ("token=...", "password": "...", "private_key": {...}), also inside JSON that was escaped into a
// string or percent-encoded into a form. Each removed value becomes "<redacted>"; redacting the
// result again changes nothing. One pass, linear in the length of the text.
struct DiagnosticRedaction
{
    static QString redact(const QString &text);
};

} // namespace tessel
