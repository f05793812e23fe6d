#include "Platform/ImageDecode/DecoderAnswer.h"

#include <QtGui/qcolorspace.h>

#include <algorithm>
#include <iterator>

#include <unistd.h>

namespace platform {

namespace {

// What Qt's readers decode to: palette pictures come in direct colour.
bool formatFits(QImage::Format format, const ImageHeader &header)
{
    static constexpr QImage::Format jpeg[] = {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
                                              QImage::Format_Grayscale8};
    static constexpr QImage::Format png[] = {QImage::Format_Grayscale8, QImage::Format_RGB32, QImage::Format_ARGB32,
                                             QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBX8888, QImage::Format_RGBA8888,
                                             QImage::Format_RGBA8888_Premultiplied};
    static constexpr QImage::Format deepPNG[] = {QImage::Format_Grayscale16, QImage::Format_RGBX64, QImage::Format_RGBA64,
                                                 QImage::Format_RGBA64_Premultiplied};
    const auto among = [format](const auto &formats) { return std::find(std::begin(formats), std::end(formats), format) != std::end(formats); };
    if (header.format == ImageFormat::jpeg)
        return among(jpeg);
    return among(png) || (header.bytesPerPixel == 8 && among(deepPNG));
}

void givePixelsBack(void *info)
{
    giveBackMemoryFile(MemoryFileUse::pixels, std::unique_ptr<MemoryFile>(static_cast<MemoryFile *>(info)));
}

} // namespace

const char *wrongnessOf(const decoderprotocol::Answer &answer, const decoderprotocol::Request &request)
{
    if (QSize(answer.width, answer.height) != decoderprotocol::uprightSize(request))
        return "another size than planned";
    if (answer.transformation != request.transformation)
        return "another turn than planned";
    const auto format = QImage::Format(answer.format);
    if (!formatFits(format, request.header))
        return "a format the picture does not decode to";
    const qint64 bits = QImage::toPixelFormat(format).bitsPerPixel();
    if (answer.bytesPerLine < (qint64(answer.width) * bits + 7) / 8 || answer.bytesPerLine % 4 != 0
        || answer.bytesPerLine * answer.height > decoderprotocol::plannedPixelBytes(request))
        return "lines that do not fit the buffer";
    if (answer.profileBytes < 0 || answer.profileBytes > decoderprotocol::largestProfileBytes)
        return "a colour profile past its bound";
    return nullptr;
}

QImage imageOnBuffer(std::unique_ptr<MemoryFile> buffer, const decoderprotocol::Answer &answer)
{
    // Read once into the program's own memory before Qt parses it.
    QByteArray profile(qsizetype(answer.profileBytes), Qt::Uninitialized);
    if (!profile.isEmpty() && ::pread(buffer->file.get(), profile.data(), size_t(profile.size()), off_t(buffer->capacity)) != profile.size()) {
        giveBackMemoryFile(MemoryFileUse::pixels, std::move(buffer));
        return {};
    }
    MemoryFile *held = buffer.release();
    const uchar *pixels = held->mapping;
    QImage image(pixels, answer.width, answer.height, answer.bytesPerLine, QImage::Format(answer.format), givePixelsBack, held);
    // Qt takes the buffer only for a picture it could make.
    if (image.isNull()) {
        giveBackMemoryFile(MemoryFileUse::pixels, std::unique_ptr<MemoryFile>(held));
        return {};
    }
    if (!profile.isEmpty())
        image.setColorSpace(QColorSpace::fromIccProfile(profile));
    return image;
}

} // namespace platform
