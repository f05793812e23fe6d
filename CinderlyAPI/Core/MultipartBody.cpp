/*
 * Builds a multipart/form-data body from a list of parts and a boundary. The same boundary must
 * reach the service twice, in the header value from contentType() and between the parts from
 * encoded(), so both read it from the one field.
 */
#include "CinderlyAPI/Core/MultipartBody.h"

#include "Platform/SecureRandom.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

constexpr QByteArrayView boundaryAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int boundaryRandomCharacters = 24;
// The largest multiple of 62 that a byte can reach; higher draws would favour the first letters.
constexpr unsigned unbiasedByteLimit = 256 - 256 % 62;

} // namespace

QString MultipartBody::makeBoundary()
{
    const QString prefix = u"CinderlyBoundary"_s;
    QString boundary = prefix;
    boundary.reserve(prefix.size() + boundaryRandomCharacters);
    // Rejected bytes can leave a batch of 24 short, so batches are drawn until the boundary has
    // its 16 + 24 = 40 characters.
    while (boundary.size() < prefix.size() + boundaryRandomCharacters) {
        for (const char byte : platform::SecureRandom::bytes(boundaryRandomCharacters)) {
            const auto value = static_cast<unsigned char>(byte);
            if (value >= unbiasedByteLimit || boundary.size() == prefix.size() + boundaryRandomCharacters)
                continue;
            // Accepted bytes run from 0 to 247, so each of the 62 characters has exactly four byte
            // values: 0, 62, 124 and 186 all give "A".
            boundary += QLatin1Char(boundaryAlphabet.at(value % boundaryAlphabet.size()));
        }
    }
    return boundary;
}

MultipartBody MultipartBody::photoParts(QByteArray display, QByteArray thumb, QString boundary)
{
    return MultipartBody({{u"display"_s, u"display.jpg"_s, u"image/jpeg"_s, std::move(display)},
                          {u"thumb"_s, u"thumb.jpg"_s, u"image/jpeg"_s, std::move(thumb)}},
                         std::move(boundary));
}

QString MultipartBody::contentType() const
{
    return u"multipart/form-data; boundary="_s + boundary;
}

QByteArray MultipartBody::encoded() const
{
    const QByteArray boundaryBytes = boundary.toUtf8();
    // The 6 is the closing line's "--", "--" and CRLF. The 128 per part exceeds the 78 bytes of
    // fixed text around it; the sum only sizes the reservation.
    qsizetype size = boundaryBytes.size() + 6;
    for (const Part &part : parts)
        size += part.data.size() + boundaryBytes.size() + 128 + part.name.size() + part.fileName.size() + part.contentType.size();

    QByteArray body;
    body.reserve(size);
    for (const Part &part : parts) {
        body += "--" + boundaryBytes + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + part.name.toUtf8() + "\"; filename=\"" + part.fileName.toUtf8()
                + "\"\r\n";
        body += "Content-Type: " + part.contentType.toUtf8() + "\r\n\r\n";
        body += part.data;
        // This CRLF belongs to the next delimiter, not to the part's data, so binary content
        // arrives unchanged.
        body += "\r\n";
    }
    body += "--" + boundaryBytes + "--\r\n";
    return body;
}

size_t qHash(const MultipartBody::Part &part, size_t seed)
{
    return qHashMulti(seed, part.name, part.fileName, part.contentType, part.data);
}

size_t qHash(const MultipartBody &body, size_t seed)
{
    seed = qHashMulti(seed, body.boundary, body.parts.size());
    // Each part's hash seeds the next, so the order of the parts counts.
    for (const MultipartBody::Part &part : body.parts)
        seed = qHash(part, seed);
    return seed;
}

} // namespace cinderly::api
