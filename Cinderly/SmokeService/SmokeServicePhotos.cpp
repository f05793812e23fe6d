// A picked photo made ready for a note on a worker, and its refusals as sentences.

#include "Cinderly/SmokeService/SmokeService.h"

#include "CinderlyMedia/PhotoPreparer.h"
#include "CinderlyMedia/PhotoPreparerError.h"
#include "CinderlyMedia/PreparedPhoto.h"

#include "Platform/Tasks/TaskErrors.h"

#include <QtCore/qtimezone.h>
#include <QtCore/quuid.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

QString preparationSentence(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const media::PhotoPreparerError &failure) {
        // The preparer's sentences: an unreadable photo's says how its decode ended, so that a
        // missing reader or a decode that may work another time is not taken for the photo's fault.
        return failure.message();
    } catch (...) {
    }
    return u"Cinderly can't read that photo. Choose another."_s;
}

} // namespace

platform::Task<PreparedImage> SmokeService::preparePhoto(QByteArray bytes)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    std::optional<media::PreparedPhoto> prepared;
    std::exception_ptr failure;
    try {
        prepared = co_await media::PhotoPreparer::prepareOnWorker(std::move(bytes), zone);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        throw ServiceError::message(preparationSentence(failure));
    PreparedImage image;
    image.id = QUuid::createUuid();
    image.display = prepared->display;
    image.thumbnail = prepared->thumbnail;
    image.width = prepared->width;
    image.height = prepared->height;
    image.thumbWidth = prepared->thumbWidth;
    image.thumbHeight = prepared->thumbHeight;
    if (prepared->captureTime)
        image.captureTime = std::chrono::round<std::chrono::milliseconds>(*prepared->captureTime);
    co_return image;
}

} // namespace cinderly
