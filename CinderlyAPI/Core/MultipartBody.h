#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qhashfunctions.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

namespace cinderly::api {

// A multipart form of files (RFC 7578), as photos are uploaded: the request's body is encoded()
// and its own "Content-Type" header is contentType().
struct MultipartBody
{
    struct Part
    {
        QString name;
        QString fileName;
        QString contentType;
        QByteArray data;

        bool operator==(const Part &) const = default;
    };

    MultipartBody(QList<Part> parts, QString boundary) : boundary(std::move(boundary)), parts(std::move(parts)) {}

    // "CinderlyBoundary" and 24 characters drawn uniformly from A-Z, a-z and 0-9: 40 characters.
    static QString makeBoundary();
    // The photo upload: "display" (display.jpg) and "thumb" (thumb.jpg), both image/jpeg.
    static MultipartBody photoParts(QByteArray display, QByteArray thumb, QString boundary = makeBoundary());

    // "multipart/form-data; boundary=" and the boundary, unquoted.
    QString contentType() const;
    // Names and file names are written as they are: callers use only fixed ones.
    QByteArray encoded() const;

    QString boundary;
    QList<Part> parts;

    bool operator==(const MultipartBody &) const = default;
};

size_t qHash(const MultipartBody::Part &part, size_t seed = 0);
size_t qHash(const MultipartBody &body, size_t seed = 0);

} // namespace cinderly::api
