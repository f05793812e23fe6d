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
    std::optional<CheckedImage> checked = checkImage(bytes);
    if (!checked)
        return;
    const ImageHeader &header = checked->header;
    if (header.size.width() > largest.width() || header.size.height() > largest.height())
        return;
    // The cheapest decode there is: the smallest for a JPEG, the whole picture unturned for a PNG.
    // When not even that fits, nothing more is read.
    if (!planDecode(header, QSize(1, 1), false) && !planDecode(header, {}, false))
        return;
    m_header = header;
    if (header.format == ImageFormat::jpeg) {
        // A JPEG's input costs a copy at most, and its reader gives the orientation.
        if (!openReader(bytes, *checked))
            m_header.reset();
        return;
    }
    // A PNG's pixel stream is inflated for its check only once a decode at the asked size fits.
    m_bytes = bytes;
    m_checked = std::move(checked);
}

bool ImageDecoder::openReader(const QByteArray &bytes, const CheckedImage &checked)
{
    const std::optional<QByteArray> input = decoderInput(bytes, checked);
    if (!input)
        return false;
    m_buffer.setData(*input);
    m_buffer.open(QIODevice::ReadOnly);
    m_reader.setDevice(&m_buffer);
    m_reader.setFormat(m_header->format == ImageFormat::jpeg ? "jpeg" : "png");
    m_reader.setAutoDetectImageFormat(false);
    m_reader.setAutoTransform(true);
    // Read two ways, a file could pass the plan with one size and decode at another.
    return m_reader.size() == m_header->size;
}

// Qt's PNG reader turns nothing: a PNG is upright as stored.
bool ImageDecoder::turnsQuarter() const
{
    return m_header && m_reader.device() && m_reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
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
    const bool turned = m_reader.device() && m_reader.transformation() != QImageIOHandler::TransformationNone;
    const std::optional<DecodePlan> plan = planDecode(*m_header, stored, turned);
    if (!plan)
        return {};
    if (m_checked) {
        const bool opened = openReader(m_bytes, *m_checked);
        m_bytes.clear();
        m_checked.reset();
        if (!opened) {
            m_header.reset();
            return {};
        }
    }
    if (plan->size != m_header->size)
        m_reader.setScaledSize(plan->size);
    return m_reader.read();
}

} // namespace platform
