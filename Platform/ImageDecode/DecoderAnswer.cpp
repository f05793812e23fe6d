#include "Platform/ImageDecode/DecoderAnswer.h"

#include <QtGui/qcolorspace.h>

#include <unistd.h>

namespace platform {

namespace {

// A picture of fewer pixel bytes is copied: a copy costs less than the fresh buffer its next
// decode would need (made, mapped on both sides, each page cleared), and its buffer goes on to the
// next decode. A larger one keeps its pages, which a copy would hold twice; the first few keep the
// descriptor too, so that their buffers serve the next decodes (a fresh one costs a 12-megapixel
// decode half as much again), and the others hold their mappings alone.
constexpr qint64 copiedBelow = 4 * 1024 * 1024;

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
    if (answer.format != request.format || format == QImage::Format_Invalid)
        return "another format than planned";
    // Qt's own lines: the bytes of a line's pixels, rounded up to 4. The width is at most 2^31 and
    // a pixel at most 64 bits, so nothing here overflows.
    const qint64 bits = QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 line = (qint64(answer.width) * bits + 31) / 32 * 4;
    if (answer.bytesPerLine != line)
        return "lines of another length than the format takes";
    if (answer.height <= 0 || line > decoderprotocol::plannedPixelBytes(request) / answer.height)
        return "lines that do not fit the buffer";
    if (answer.profileBytes < 0 || answer.profileBytes > decoderprotocol::largestProfileBytes)
        return "a colour profile past its bound";
    return nullptr;
}

PictureOnBuffer imageOnBuffer(std::unique_ptr<MemoryFile> buffer, const decoderprotocol::Answer &answer)
{
    const auto format = QImage::Format(answer.format);
    const QImage view(buffer->mapping, answer.width, answer.height, qsizetype(answer.bytesPerLine), format);
    if (view.isNull()) {
        giveBackMemoryFile(MemoryFileUse::pixels, std::move(buffer));
        return {};
    }
    // Read once into the program's own memory before Qt parses it.
    QByteArray profile(qsizetype(answer.profileBytes), Qt::Uninitialized);
    if (!profile.isEmpty() && ::pread(buffer->file.get(), profile.data(), size_t(profile.size()), off_t(buffer->capacity)) != profile.size()) {
        giveBackMemoryFile(MemoryFileUse::pixels, std::move(buffer));
        return {{}, true};
    }
    QImage image;
    if (view.sizeInBytes() < copiedBelow) {
        image = view.copy();
        giveBackMemoryFile(MemoryFileUse::pixels, std::move(buffer));
    } else {
        // A mapping stays whole once its descriptors are closed; it goes with the picture.
        lendDescriptor(*buffer);
        MemoryFile *held = buffer.release();
        image = QImage(held->mapping, answer.width, answer.height, qsizetype(answer.bytesPerLine), format, givePixelsBack, held);
    }
    if (!profile.isEmpty() && !image.isNull())
        image.setColorSpace(QColorSpace::fromIccProfile(profile));
    return {std::move(image), true};
}

} // namespace platform
