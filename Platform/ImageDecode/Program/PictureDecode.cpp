#include "Platform/ImageDecode/Program/PictureDecode.h"

#include <QtCore/qbuffer.h>
#include <QtGui/qcolorspace.h>
#include <QtGui/qimagereader.h>
#include <QtGui/qtransform.h>

#include <cstring>

#include <unistd.h>

namespace platform {

namespace {

using decoderprotocol::Status;

// As Qt's reader turns a picture for its orientation: mirrored or flipped first, then turned.
QImage turned(QImage image, QImageIOHandler::Transformations transformation)
{
    if (transformation == QImageIOHandler::TransformationNone)
        return image;
    if (transformation == QImageIOHandler::TransformationRotate270)
        return image.transformed(QTransform().rotate(270));
    image = std::move(image).mirrored(transformation.testFlag(QImageIOHandler::TransformationMirror),
                                      transformation.testFlag(QImageIOHandler::TransformationFlip));
    if (transformation.testFlag(QImageIOHandler::TransformationRotate90))
        image = image.transformed(QTransform().rotate(90));
    return image;
}

// The format the reader decodes an unscaled picture to, where the header tells it: a JPEG's, and
// an opaque colour PNG's of 8 bits.
QImage::Format formatAsStored(const ImageHeader &header)
{
    if (header.format == ImageFormat::jpeg)
        return header.convertsToScale ? QImage::Format_Grayscale8 : QImage::Format_RGB32;
    return !header.convertsToScale && header.bytesPerPixel == 4 ? QImage::Format_RGB32 : QImage::Format_Invalid;
}

// No colour table crosses to the program: a palette picture goes in direct colour, which the
// plan's bytes a pixel hold.
QImage inDirectColour(QImage image)
{
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    default:
        return image;
    }
}

} // namespace

DecodedPicture decodeRequested(const decoderprotocol::Request &request, const QByteArray &bytes, uchar *pixels)
{
    const std::optional<CheckedImage> checked = checkImage(bytes);
    if (!checked || checked->header != request.header)
        return {};
    const auto transformation = QImageIOHandler::Transformations(request.transformation);
    if (planDecode(checked->header, request.plan.size, transformation != QImageIOHandler::TransformationNone) != request.plan)
        return {};
    std::optional<QByteArray> input = decoderInput(bytes, *checked);
    if (!input)
        return {};
    QBuffer buffer(&*input);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, checked->header.format == ImageFormat::jpeg ? "jpeg" : "png");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    // Read two ways, a file could pass the plan with one size and decode at another.
    if (reader.size() != checked->header.size)
        return {};
    if (request.plan.size != checked->header.size)
        reader.setScaledSize(request.plan.size);
    // The reader writes into an image of the size and format it makes, and makes its own otherwise.
    QImage image;
    const QImage::Format stored = formatAsStored(checked->header);
    if (transformation == QImageIOHandler::TransformationNone && stored != QImage::Format_Invalid)
        image = QImage(pixels, request.plan.size.width(), request.plan.size.height(), stored);
    if (!reader.read(&image))
        return {Status::failed, {}};
    const QColorSpace space = image.colorSpace();
    image = inDirectColour(turned(std::move(image), transformation));
    image.setColorSpace(space);
    return {Status::decoded, std::move(image)};
}

decoderprotocol::Answer writeAnswer(const QImage &image, const decoderprotocol::Request &request, uchar *pixels, int buffer)
{
    decoderprotocol::Answer answer;
    const QByteArray profile = image.colorSpace().iccProfile();
    if (image.sizeInBytes() > decoderprotocol::plannedPixelBytes(request) || profile.size() > decoderprotocol::largestProfileBytes) {
        answer.status = Status::failed;
        return answer;
    }
    if (image.constBits() != pixels)
        std::memcpy(pixels, image.constBits(), size_t(image.sizeInBytes()));
    if (!profile.isEmpty() && ::pwrite(buffer, profile.constData(), size_t(profile.size()), off_t(request.profileAt)) != profile.size()) {
        answer.status = Status::failed;
        return answer;
    }
    answer.status = Status::decoded;
    answer.width = image.width();
    answer.height = image.height();
    answer.format = int(image.format());
    answer.bytesPerLine = image.bytesPerLine();
    answer.profileBytes = profile.size();
    answer.transformation = request.transformation;
    return answer;
}

} // namespace platform
