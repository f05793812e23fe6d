#include "CinderlyMedia/PhotoDecoder.h"

#include <mutex>

namespace cinderly::media {

namespace {

// Qt's own limit, for what it allocates itself: a second line behind the plan.
void applyAllocationLimit()
{
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(int(platform::decodeBudget / (1024 * 1024))); });
}

} // namespace

PhotoDecoder::PhotoDecoder(const QByteArray &bytes)
    : m_header(platform::readImageHeader(bytes))
{
    const std::optional<QByteArray> input = m_header ? platform::decoderInput(bytes) : std::nullopt;
    if (!input) {
        m_header.reset();
        return;
    }
    applyAllocationLimit();
    m_buffer.setData(*input);
    m_buffer.open(QIODevice::ReadOnly);
    m_reader.setDevice(&m_buffer);
    m_reader.setFormat(m_header->format == platform::ImageFormat::jpeg ? "jpeg" : "png");
    m_reader.setAutoDetectImageFormat(false);
    m_reader.setAutoTransform(true);
    // Read two ways, a file could pass the plan with one size and decode at another.
    if (m_reader.size() != m_header->size)
        m_header.reset();
}

bool PhotoDecoder::turnsQuarter() const
{
    return m_header && m_reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

QSize PhotoDecoder::uprightSize() const
{
    if (!m_header)
        return {};
    return turnsQuarter() ? m_header->size.transposed() : m_header->size;
}

QImage PhotoDecoder::read(QSize stored)
{
    if (!m_header)
        return {};
    const std::optional<platform::DecodePlan> plan = platform::planDecode(*m_header, stored);
    if (!plan)
        return {};
    if (plan->size != m_header->size)
        m_reader.setScaledSize(plan->size);
    return m_reader.read();
}

} // namespace cinderly::media
