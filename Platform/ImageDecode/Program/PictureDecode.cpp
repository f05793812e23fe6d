#include "Platform/ImageDecode/Program/PictureDecode.h"

#include <QtCore/qbuffer.h>
#include <QtGui/qcolorspace.h>
#include <QtGui/qimagereader.h>
#include <QtGui/qtransform.h>

#include <cstring>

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

} // namespace

DecodedPicture decodeRequested(const decoderprotocol::Request &request, const QByteArray &bytes)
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
    QImage image = reader.read();
    if (image.isNull())
        return {Status::failed, {}};
    const QColorSpace space = image.colorSpace();
    image = turned(std::move(image), transformation);
    image.setColorSpace(space);
    return {Status::decoded, std::move(image)};
}

decoderprotocol::Answer writeAnswer(const QImage &image, const decoderprotocol::Request &request, uchar *buffer,
                                    const decoderprotocol::BufferLayout &layout)
{
    decoderprotocol::Answer answer;
    const QByteArray profile = image.colorSpace().iccProfile();
    const QList<QRgb> colours = image.colorTable();
    if (image.sizeInBytes() > layout.pixelBytes || profile.size() > decoderprotocol::largestProfileBytes
        || colours.size() * qint64(sizeof(QRgb)) > decoderprotocol::colourTableBytes) {
        answer.status = Status::failed;
        return answer;
    }
    std::memcpy(buffer, image.constBits(), size_t(image.sizeInBytes()));
    if (!colours.isEmpty())
        std::memcpy(buffer + layout.colourTableAt, colours.constData(), colours.size() * sizeof(QRgb));
    if (!profile.isEmpty())
        std::memcpy(buffer + layout.profileAt, profile.constData(), size_t(profile.size()));
    answer.status = Status::decoded;
    answer.width = image.width();
    answer.height = image.height();
    answer.format = int(image.format());
    answer.bytesPerLine = image.bytesPerLine();
    answer.colourCount = int(colours.size());
    answer.profileBytes = profile.size();
    answer.transformation = request.transformation;
    return answer;
}

} // namespace platform
