/*
 * Reads an uploaded multipart body into its files and finds the pixel size in a JPEG's bytes. Both
 * parsers walk the bytes with one moving offset and give nullopt as soon as the structure does not
 * hold, so a caller never gets part of a form.
 */
#include "DevServices/Cinderly/MultipartForm.h"


namespace devservices {

namespace {

// The quoted value of `key="…"` in a header line, e.g. name="display".
QString quotedParameter(const QByteArray &line, const QByteArray &key)
{
    const QByteArray start = key + "=\"";
    const qsizetype at = line.indexOf(start);
    if (at < 0)
        return {};
    const qsizetype from = at + start.size();
    const qsizetype end = line.indexOf('"', from);
    return end < 0 ? QString() : QString::fromUtf8(line.mid(from, end - from));
}

} // namespace

std::optional<QList<FormFile>> parseMultipartForm(const QByteArray &contentType, const QByteArray &body)
{
    const QByteArray prefix = "multipart/form-data; boundary=";
    if (!contentType.startsWith(prefix) || contentType.size() == prefix.size())
        return std::nullopt;
    const QByteArray delimiter = "--" + contentType.mid(prefix.size());
    const QByteArray closing = delimiter + "--\r\n";

    QList<FormFile> files;
    qsizetype at = 0;
    for (;;) {
        // The closing delimiter must be the whole rest of the body, its line break included. A
        // body of nothing else gives an empty list, not nullopt.
        if (body.mid(at) == closing)
            return files;
        if (!body.mid(at).startsWith(delimiter + "\r\n"))
            return std::nullopt;
        at += delimiter.size() + 2;
        const qsizetype headEnd = body.indexOf("\r\n\r\n", at);
        if (headEnd < 0)
            return std::nullopt;
        FormFile file;
        // Splitting at the line feed leaves a carriage return on the lines, which trimmed takes
        // off.
        for (const QByteArray &line : body.mid(at, headEnd - at).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (trimmed.toLower().startsWith("content-disposition:")) {
                file.name = quotedParameter(trimmed, "name");
                file.fileName = quotedParameter(trimmed, "filename");
            } else if (trimmed.toLower().startsWith("content-type:")) {
                file.contentType = QString::fromUtf8(trimmed.mid(13).trimmed());
            }
        }
        const qsizetype dataStart = headEnd + 4;
        // The line break before a delimiter belongs to the delimiter, so it is searched for
        // together with it and stays out of the file's data.
        const qsizetype next = body.indexOf("\r\n" + delimiter, dataStart);
        if (next < 0)
            return std::nullopt;
        file.data = body.mid(dataStart, next - dataStart);
        files.append(std::move(file));
        // Skips just that line break, so the next round finds the delimiter at the offset, as its
        // checks expect.
        at = next + 2;
    }
}

std::optional<std::pair<int, int>> jpegPixelSize(const QByteArray &bytes)
{
    // Reads past the end give 0, so short input fails the signature check without a size test.
    const auto byteAt = [&bytes](qsizetype index) { return index < bytes.size() ? quint8(bytes.at(index)) : 0; };
    if (byteAt(0) != 0xFF || byteAt(1) != 0xD8)
        return std::nullopt;
    qsizetype at = 2;
    while (at + 4 <= bytes.size()) {
        if (byteAt(at) != 0xFF)
            return std::nullopt;
        const int marker = byteAt(at + 1);
        const int length = byteAt(at + 2) << 8 | byteAt(at + 3);
        // Start-of-frame markers carry the size; C4, C8 and CC are other tables.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (at + 9 > bytes.size())
                return std::nullopt;
            // The header stores the height before the width, high byte first, and the pair turns
            // them round: bytes 02 80 at offset 7 give a width of 640.
            return std::pair{byteAt(at + 7) << 8 | byteAt(at + 8), byteAt(at + 5) << 8 | byteAt(at + 6)};
        }
        // A segment's length counts its own two bytes, so less than 2 is malformed. A length of 16
        // moves the offset by 18, marker included.
        if (length < 2)
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace devservices
