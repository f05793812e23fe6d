#include "Platform/ImageDecode/ImageDecoder.h"

#include <limits>

namespace platform {

void limitImageReaderAllocations()
{
    QImageReader::setAllocationLimit(int(decodeBudget / (1024 * 1024)));
}

ImageDecoder::ImageDecoder(const QByteArray &bytes)
    : ImageDecoder(bytes, QSize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()))
{
}

ImageDecoder::ImageDecoder(const QByteArray &bytes, QSize largest)
{
    const std::optional<CheckedImage> checked = checkImage(bytes);
    if (!checked)
        return;
    const ImageHeader &header = checked->header;
    if (header.size.width() > largest.width() || header.size.height() > largest.height())
        return;
    // The cheapest decode there is: the smallest for a JPEG, the whole picture unturned for a PNG.
    // When not even that fits, nothing more is read.
    if (!planDecode(header, QSize(1, 1), false) && !planDecode(header, {}, false))
        return;
    const std::optional<QByteArray> input = decoderInput(bytes, *checked);
    if (!input)
        return;
    m_header = header;
    m_buffer.setData(*input);
    m_buffer.open(QIODevice::ReadOnly);
    m_reader.setDevice(&m_buffer);
    m_reader.setFormat(m_header->format == ImageFormat::jpeg ? "jpeg" : "png");
    m_reader.setAutoDetectImageFormat(false);
    m_reader.setAutoTransform(true);
    // Read two ways, a file could pass the plan with one size and decode at another.
    if (m_reader.size() != m_header->size)
        m_header.reset();
}

bool ImageDecoder::turnsQuarter() const
{
    return m_header && m_reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

QSize ImageDecoder::uprightSize() const
{
    if (!m_header)
        return {};
    return turnsQuarter() ? m_header->size.transposed() : m_header->size;
}

QImage ImageDecoder::read(QSize stored)
{
    if (!m_header)
        return {};
    const bool turned = m_reader.transformation() != QImageIOHandler::TransformationNone;
    const std::optional<DecodePlan> plan = planDecode(*m_header, stored, turned);
    if (!plan)
        return {};
    if (plan->size != m_header->size)
        m_reader.setScaledSize(plan->size);
    return m_reader.read();
}

} // namespace platform
