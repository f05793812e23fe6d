#include "Platform/ImageDecode/Program/PictureDecode.h"

#include "Platform/ImageDecode/Program/PixelMoves.h"
#include "Platform/FileDescriptor.h"

#include <QtCore/qbuffer.h>
#include <QtGui/qcolorspace.h>
#include <QtGui/qimagereader.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <optional>

#include <jpeglib.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

struct FrameError : jpeg_error_mgr
{
    std::jmp_buf jump;
};

} // namespace

extern "C" {

static void frameErrorExit(j_common_ptr info)
{
    std::longjmp(static_cast<FrameError *>(info->err)->jump, 1);
}

// libjpeg's warnings go nowhere: the reader meets the same bytes and says what it says.
static void frameMessage(j_common_ptr)
{
}

}

namespace platform {

namespace {

using decoderprotocol::Answer;
using decoderprotocol::Request;
using decoderprotocol::Status;

QImage::Format qtFormatOf(ReaderFormat format)
{
    switch (format) {
    case ReaderFormat::mono: return QImage::Format_Mono;
    case ReaderFormat::indexed8: return QImage::Format_Indexed8;
    case ReaderFormat::grey8: return QImage::Format_Grayscale8;
    case ReaderFormat::grey16: return QImage::Format_Grayscale16;
    case ReaderFormat::rgb32: return QImage::Format_RGB32;
    case ReaderFormat::argb32: return QImage::Format_ARGB32;
    case ReaderFormat::rgbx64: return QImage::Format_RGBX64;
    case ReaderFormat::rgba64: return QImage::Format_RGBA64;
    }
    return QImage::Format_Invalid;
}

bool isPalette(QImage::Format format)
{
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB || format == QImage::Format_Indexed8;
}

// A line of an image as QImage lays it out.
qsizetype lineBytes(int width, QImage::Format format)
{
    return (qsizetype(width) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
}

// The frame and first scan as libjpeg itself reads them from the bytes the reader is given. Only
// the headers are read; an arithmetic-coded frame, which the check never plans, is none.
std::optional<JPEGFrame> libjpegFrame(const QByteArray &input)
{
    jpeg_decompress_struct info{};
    FrameError error{};
    info.err = jpeg_std_error(&error);
    error.error_exit = frameErrorExit;
    error.output_message = frameMessage;
    JPEGFrame frame;
    volatile bool read = false;
    if (setjmp(error.jump) == 0) {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(input.constData()), static_cast<unsigned long>(input.size()));
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK && !info.arith_code) {
            frame.size = QSize(int(info.image_width), int(info.image_height));
            frame.components = info.num_components;
            for (int index = 0; index < std::min(info.num_components, int(frame.horizontal.size())); ++index) {
                frame.horizontal[size_t(index)] = info.comp_info[index].h_samp_factor;
                frame.vertical[size_t(index)] = info.comp_info[index].v_samp_factor;
            }
            frame.wholeImage = info.progressive_mode || info.comps_in_scan < info.num_components;
            read = true;
        }
    }
    jpeg_destroy_decompress(&info);
    if (!read)
        return std::nullopt;
    return frame;
}

// The buffer's pages at once, where the reader writes into them, rather than a fault each.
void populate(const PixelBuffer &buffer, qint64 bytes)
{
    if (bytes > 0)
        ::madvise(buffer.pixels, size_t(std::min(bytes, buffer.length)), MADV_POPULATE_WRITE);
}

// The colour profile behind the pixels, and the answer that says where both are: the picture
// lies in the buffer.
Answer answerOf(const QImage &picture, const QColorSpace &space, const Request &request, const PixelBuffer &buffer)
{
    Answer answer;
    answer.status = Status::failed;
    const QByteArray profile = space.iccProfile();
    if (picture.sizeInBytes() > decoderprotocol::plannedPixelBytes(request) || profile.size() > decoderprotocol::largestProfileBytes)
        return answer;
    if (!profile.isEmpty() && ::pwrite(buffer.file, profile.constData(), size_t(profile.size()), off_t(request.profileAt)) != profile.size())
        return answer;
    answer.status = Status::decoded;
    answer.width = picture.width();
    answer.height = picture.height();
    answer.format = int(picture.format());
    answer.bytesPerLine = picture.bytesPerLine();
    answer.profileBytes = profile.size();
    answer.transformation = request.transformation;
    return answer;
}

} // namespace

#ifdef CINDERLY_DECODER_TEST_MODES
const QByteArray *readerInputInstead = nullptr;
#endif

Answer decodeRequested(const Request &request, const QByteArray &bytes, const PixelBuffer &buffer)
{
    Answer answer;
    answer.status = Status::refused;
    const std::optional<CheckedImage> checked = checkImage(bytes);
    if (!checked || checked->header != request.header)
        return answer;
    const ImageHeader &header = checked->header;
    const auto transformation = QImageIOHandler::Transformations(request.transformation);
    const Turn turn = decoderprotocol::turnOf(request.transformation);
    if (planDecode(header, request.plan.size, turn, decodeInputOf(*checked, bytes.size())) != request.plan
        || buffer.length < request.plan.bufferBytes)
        return answer;
    std::optional<QByteArray> input = decoderInput(bytes, *checked);
    if (!input)
        return answer;
#ifdef CINDERLY_DECODER_TEST_MODES
    if (readerInputInstead)
        input = *readerInputInstead;
#endif
    // Whatever the check still reads otherwise than libjpeg: libjpeg decodes the planned frame or
    // nothing.
    if (header.format == ImageFormat::jpeg) {
        const std::optional<JPEGFrame> frame = libjpegFrame(*input);
        if (!frame || !isFrameOf(header, *frame))
            return answer;
    }
    QBuffer device(&*input);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, header.format == ImageFormat::jpeg ? "jpeg" : "png");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    // Read two ways, a file could pass the plan with one size or image and decode at another.
    const QImage::Format readFormat = qtFormatOf(header.readerFormat);
    if (reader.size() != header.size || reader.imageFormat() != readFormat)
        return answer;
    const QSize target = request.plan.size;
    if (target != header.size)
        reader.setScaledSize(target);
    const QSize decoded = decodedSize(header, target);
    const bool scaled = decoded != target;
    const bool quarter = turn == Turn::quarter;

    // The reader fills an image of the size and format it makes where one is ready: in the buffer,
    // a palette picture at the end of the room its direct colour takes. A picture it reads to be
    // turned a quarter, or a small one before Qt scales it, is read beside the buffer.
    const qsizetype line = lineBytes(decoded.width(), readFormat);
    const qint64 readBytes = qint64(line) * decoded.height();
    const bool intoBuffer = scaled ? readBytes >= smallestImageReadIntoBuffer : !quarter;
    QImage image;
    uchar *readInto = nullptr;
    if (intoBuffer) {
        const qint64 room = isPalette(readFormat) && !scaled ? qint64(target.width()) * target.height() * 4 : readBytes;
        readInto = buffer.pixels + (room - readBytes);
        populate(buffer, room);
        image = QImage(readInto, decoded.width(), decoded.height(), line, readFormat);
    }
    answer.status = Status::failed;
    if (!reader.read(&image))
        return answer;
    answer.status = Status::refused;
    const QColorSpace space = image.colorSpace();
    QImage picture;
    if (!scaled && !quarter) {
        // Decoded where it was to be, or the reader made another image than planned.
        if (image.constBits() != readInto || image.size() != decoded || image.format() != readFormat)
            return answer;
        if (isPalette(readFormat))
            picture = inDirectColourInto(image, image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32, buffer.pixels);
        else if (turn == Turn::inPlace)
            picture = mirroredWhereItLies(image, buffer.pixels, transformation.testFlag(QImageIOHandler::TransformationMirror),
                                          transformation.testFlag(QImageIOHandler::TransformationFlip));
        else
            picture = image;
    } else {
        // Scaled by Qt into an image of its own, or read whole to be turned a quarter: written into
        // the buffer once, with a call where nothing of the buffer is mapped yet.
        if (image.size() != target)
            return answer;
        if (isPalette(image.format())) {
            // Qt scales a large palette picture into a palette of its own: answered, as a scaled
            // palette picture of any size, premultiplied.
            populate(buffer, qint64(target.width()) * target.height() * 4);
            picture = inDirectColourInto(image, QImage::Format_ARGB32_Premultiplied, buffer.pixels);
        } else if (!intoBuffer && transformation == QImageIOHandler::TransformationNone) {
            if (!writtenAt(buffer.file, image.constBits(), image.sizeInBytes(), 0))
                return answer;
            picture = QImage(buffer.pixels, image.width(), image.height(), image.bytesPerLine(), image.format());
        } else {
            if (!intoBuffer)
                populate(buffer, image.sizeInBytes());
            picture = turnedInto(image, transformation, buffer.pixels);
        }
    }
    if (picture.isNull())
        return answer;
    return answerOf(picture, space, request, buffer);
}

} // namespace platform
