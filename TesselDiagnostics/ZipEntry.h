#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

namespace tessel {

// One file of a diagnostic archive: its path inside the archive ("report.txt", "logs/<file>") and
// its bytes, both written as given.
struct ZipEntry
{
    QString name;
    QByteArray data;

    bool operator==(const ZipEntry &) const = default;
};

} // namespace tessel
