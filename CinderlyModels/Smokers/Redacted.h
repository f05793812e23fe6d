#pragma once

// Pieces of the test printers of records that hold secrets.

#include <QtCore/qstring.h>

#include <optional>
#include <ostream>

namespace cinderly::models::redacted {

inline void text(std::ostream &out, const char *name, const QString &value)
{
    out << name << ": \"" << value.toStdString() << '"';
}

inline void text(std::ostream &out, const char *name, const std::optional<QString> &value)
{
    if (value)
        text(out, name, *value);
    else
        out << name << ": none";
}

// Says only whether there is a secret, never what it is.
inline void secret(std::ostream &out, const char *name, bool present)
{
    out << name << ": " << (present ? "<redacted>" : "none");
}

} // namespace cinderly::models::redacted
