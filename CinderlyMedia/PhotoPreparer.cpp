#include "CinderlyMedia/PhotoPreparer.h"

#include "CinderlyMedia/ExifCaptureFields.h"
#include "CinderlyMedia/JPEGMetadata.h"
#include "CinderlyMedia/PhotoDecoder.h"
#include "CinderlyMedia/PhotoPreparerError.h"

#include "Platform/ImageHeader.h"
#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/WorkerJob.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qdatetime.h>
#include <QtGui/qcolorspace.h>
#include <QtGui/qimage.h>
#include <QtGui/qimagewriter.h>
#include <QtGui/qpainter.h>

#include <algorithm>

namespace cinderly::media {

namespace {

using PreparerCase = PhotoPreparerError::Case;

// The size with its long edge at `edge`, or the size itself when that is smaller.
QSize sizeWithLongEdge(QSize size, qint64 edge)
{
    const qint64 longEdge = std::max(size.width(), size.height());
    if (longEdge <= edge)
        return size;
    const auto shortSide = [&](int side) { return std::max(1, int(qRound(double(side) * double(edge) / double(longEdge)))); };
    return size.width() >= size.height() ? QSize(int(edge), shortSide(size.height()))
                                         : QSize(shortSide(size.width()), int(edge));
}

// The image in an opaque canvas of its size; JPEG has no alpha, and transparent parts come out
// black, as the encoder would show them.
QImage drawnOverBlack(const QImage &image)
{
    QImage canvas(image.size(), QImage::Format_RGB32);
    if (canvas.isNull())
        throw PhotoPreparerError(PreparerCase::encodingFailed);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, image);
    painter.end();
    return canvas;
}

QImage opaqueImage(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage canvas = drawnOverBlack(image);
    canvas.setColorSpace(image.colorSpace());
    return canvas;
}

QByteArray encodeJPEG(const QImage &image, double quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(int(qRound(quality * 100)));
    if (!writer.write(image))
        throw PhotoPreparerError(PreparerCase::encodingFailed);
    return bytes;
}

// The pixels converted to sRGB from a colour space Qt can use; any other image as it is.
QImage convertedToSRGB(QImage image)
{
    const QColorSpace sRGB(QColorSpace::SRgb);
    if (image.colorSpace().isValid() && image.colorSpace() != sRGB) {
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        image.convertToColorSpace(sRGB);
    }
    return image;
}

// The thumbnail's pixels in sRGB, whatever the picture's own colour space.
QImage redrawInSRGB(const QImage &image)
{
    QImage canvas = drawnOverBlack(convertedToSRGB(image));
    canvas.setColorSpace(QColorSpace(QColorSpace::SRgb));
    return canvas;
}

// The picture with a colour profile every rendition can carry. The encoder writes whatever profile
// the image holds: one past the bound would take the display's byte budget, so the picture is
// drawn into sRGB and ends with Qt's own, small sRGB profile, also when the large one already
// describes sRGB and nothing is drawn; one Qt cannot use (CMYK, damaged) fits no RGB file, so it is
// left out.
QImage withShippableProfile(QImage image)
{
    const QColorSpace space = image.colorSpace();
    if (space.isValid()) {
        if (space.iccProfile().size() > platform::largestColourProfileBytes) {
            image = convertedToSRGB(std::move(image));
            // Qt keeps a space it finds equal, the large profile with it: clear it first.
            image.setColorSpace(QColorSpace());
            image.setColorSpace(QColorSpace(QColorSpace::SRgb));
        }
    } else if (!space.iccProfile().isEmpty()) {
        image.setColorSpace(QColorSpace());
    }
    return image;
}

// The picture decoded once, upright, at the largest edge any rendition needs; every smaller image
// is scaled from it. A camera picture is never decoded at full size when its format can scale
// while decoding (JPEG), and never twice.
class PictureSource
{
public:
    explicit PictureSource(const QByteArray &bytes) : m_decoder(bytes)
    {
        // Anything but a JPEG or PNG is refused here, before a byte of it is decoded, and so is
        // one too costly to decode at any size.
        if (!m_decoder.header())
            throw PhotoPreparerError(PreparerCase::unreadable, m_decoder.outcome());
        // A file cut short would go to the service grey past the cut.
        if (m_decoder.header()->endsEarly)
            throw PhotoPreparerError(PreparerCase::damaged);
        m_stored = m_decoder.header()->size;
    }

    qint64 longEdge() const { return std::max(m_stored.width(), m_stored.height()); }

    // Upright, with its long edge at `edge` or the picture's own when that is smaller.
    QImage image(qint64 edge)
    {
        // The reader scales in the stored orientation and turns the result afterwards.
        const QSize stored = sizeWithLongEdge(m_stored, edge);
        const QSize upright = m_decoder.turnsQuarter() ? stored.transposed() : stored;
        if (m_decoded.isNull()) {
            // Null also when the header promises a decode larger than the budget.
            QImage decoded = m_decoder.read(stored);
            if (decoded.isNull()) {
                // Nobody waits for the photo of a program that quits.
                if (m_decoder.outcome() == platform::DecodeOutcome::cancelled)
                    throw platform::CancellationError();
                throw PhotoPreparerError(PreparerCase::unreadable, m_decoder.outcome());
            }
            m_decoded = withShippableProfile(opaqueImage(std::move(decoded)));
            if (m_decoded.isNull())
                throw PhotoPreparerError(PreparerCase::unreadable);
            return m_decoded;
        }
        if (upright == m_decoded.size())
            return m_decoded;
        if (upright.width() > m_decoded.width() || upright.height() > m_decoded.height())
            throw PhotoPreparerError(PreparerCase::encodingFailed);
        QImage scaled = m_decoded.scaled(upright, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (scaled.isNull())
            throw PhotoPreparerError(PreparerCase::encodingFailed);
        return scaled;
    }

private:
    PhotoDecoder m_decoder;
    QSize m_stored;
    QImage m_decoded;
};

struct EncodedRendition
{
    QByteArray bytes;
    QImage image;
    double quality = 0;
    qint64 edge = 0;
};

EncodedRendition chooseDisplay(PictureSource &source)
{
    EncodedRendition display;
    for (const PhotoPreparer::DisplayRow &row : PhotoPreparer::displayLadder) {
        const qint64 edge = std::min(source.longEdge(), row.longEdge);
        if (display.image.isNull() || edge != display.edge) {
            display.image = source.image(edge);
            display.edge = edge;
        }
        display.bytes = JPEGMetadata::stripped(encodeJPEG(display.image, row.quality));
        if (display.bytes.size() <= row.byteBudget) {
            display.quality = row.quality;
            return display;
        }
    }
    throw PhotoPreparerError(PreparerCase::tooLarge);
}

EncodedRendition chooseThumbnail(PictureSource &source)
{
    EncodedRendition thumbnail;
    thumbnail.edge = std::min(source.longEdge(), PhotoPreparer::thumbnailLongEdge);
    thumbnail.image = redrawInSRGB(source.image(thumbnail.edge));
    for (double quality : PhotoPreparer::thumbnailQualities) {
        thumbnail.bytes = JPEGMetadata::stripped(encodeJPEG(thumbnail.image, quality));
        if (thumbnail.bytes.size() <= PhotoPreparer::maximumThumbnailBytes) {
            thumbnail.quality = quality;
            return thumbnail;
        }
    }
    throw PhotoPreparerError(PreparerCase::tooLarge);
}

// Two digits of `text` from `at`, or -1.
int twoDigits(QByteArrayView text, qsizetype at)
{
    const auto digit = [&](qsizetype index) { return text[index] >= '0' && text[index] <= '9' ? text[index] - '0' : -1; };
    const int high = digit(at), low = digit(at + 1);
    return high < 0 || low < 0 ? -1 : high * 10 + low;
}

// "yyyy:MM:dd HH:mm:ss" exactly.
std::optional<std::pair<QDate, QTime>> parseExifDate(QByteArrayView text)
{
    if (text.size() != 19 || text[4] != ':' || text[7] != ':' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const int century = twoDigits(text, 0), year = twoDigits(text, 2);
    const int month = twoDigits(text, 5), day = twoDigits(text, 8);
    const int hour = twoDigits(text, 11), minute = twoDigits(text, 14), second = twoDigits(text, 17);
    if (std::min({century, year, month, day, hour, minute, second}) < 0)
        return std::nullopt;
    const QDate date(century * 100 + year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return std::pair{date, time};
}

// "+hh:mm" or "-hh:mm" exactly, as seconds east of UTC.
std::optional<int> parseExifOffset(QByteArrayView text)
{
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':')
        return std::nullopt;
    const int hours = twoDigits(text, 1), minutes = twoDigits(text, 4);
    if (hours < 0 || minutes < 0 || hours > 23 || minutes > 59)
        return std::nullopt;
    const int seconds = hours * 3600 + minutes * 60;
    return text[0] == '-' ? -seconds : seconds;
}

} // namespace

std::optional<std::chrono::system_clock::time_point> PhotoPreparer::captureTime(const ExifCaptureFields &fields,
                                                                                const QTimeZone &timeZone)
{
    if (!fields.dateTimeOriginal)
        return std::nullopt;
    const auto parsed = parseExifDate(*fields.dateTimeOriginal);
    if (!parsed)
        return std::nullopt;
    const auto [date, time] = *parsed;
    std::optional<int> offset;
    if (fields.offsetTimeOriginal && !fields.offsetTimeOriginal->isEmpty())
        offset = parseExifOffset(*fields.offsetTimeOriginal);
    qint64 milliseconds = 0;
    if (offset) {
        milliseconds = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch() - qint64(*offset) * 1000;
    } else {
        const QDateTime local(date, time, timeZone);
        if (!local.isValid())
            return std::nullopt;
        milliseconds = local.toMSecsSinceEpoch();
    }
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(milliseconds));
}

PreparedPhoto PhotoPreparer::prepare(const QByteArray &bytes, const QTimeZone &timeZone)
{
    PictureSource source(bytes);
    if (source.longEdge() < minimumLongEdge)
        throw PhotoPreparerError(PreparerCase::tooSmall);
    const auto taken = captureTime(ExifCaptureFields::read(bytes), timeZone);

    const EncodedRendition display = chooseDisplay(source);
    const EncodedRendition thumbnail = chooseThumbnail(source);
    return PreparedPhoto{
        .display = display.bytes,
        .thumbnail = thumbnail.bytes,
        .width = display.image.width(),
        .height = display.image.height(),
        .thumbWidth = thumbnail.image.width(),
        .thumbHeight = thumbnail.image.height(),
        .captureTime = taken,
        .displayQuality = display.quality,
        .displayLongEdge = display.edge,
    };
}

platform::Task<PreparedPhoto> PhotoPreparer::prepareOnWorker(QByteArray bytes, QTimeZone timeZone)
{
    // The job is a local rather than a temporary of the co_await expression: GCC 12 destroys such a
    // temporary's captures twice.
    auto job = [bytes = std::move(bytes), timeZone = std::move(timeZone)] { return prepare(bytes, timeZone); };
    // Nobody takes the renditions once the program quits: a job still queued then is dropped.
    co_return co_await platform::runOnWorker(std::move(job), platform::resultPool());
}

} // namespace cinderly::media
