#pragma once

// The finished bytes of a smoke's export, JSON or ZIP, on their way to the file the user chose.

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

#include <optional>

namespace cinderly {

struct ExportDocument
{
    QByteArray data;

    // The file dialog's filters in the order offered: JSON, then ZIP.
    static QStringList readableContentTypes();
    // ZIP when the file's extension is exactly "zip", else JSON.
    static QString contentTypeForFile(const QString &fileName);
    // The regular file's contents; empty data for anything else, such as a folder.
    static ExportDocument read(const QString &path);
    // Writes exactly `data`, whole, with the checked file write; the failure's sentence, or none.
    std::optional<QString> write(const QString &path) const;
};

} // namespace cinderly
