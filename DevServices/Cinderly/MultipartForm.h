#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <optional>

namespace devservices {

// One file of a multipart form as the double reads it.
struct FormFile
{
    QString name;
    QString fileName;
    QString contentType;
    QByteArray data;
};

// The files of a "multipart/form-data" body whose boundary the content type names; none when the
// content type is another or the body is not a well-formed form.
std::optional<QList<FormFile>> parseMultipartForm(const QByteArray &contentType, const QByteArray &body);

// The pixel size a JPEG's frame header declares; none when the bytes are not a JPEG with one.
std::optional<std::pair<int, int>> jpegPixelSize(const QByteArray &bytes);

} // namespace devservices
