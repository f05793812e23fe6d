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
        switch (failure.value()) {
        case media::PhotoPreparerError::Case::tooSmall:
            return u"That photo is too small. Choose one at least 320 pixels across."_s;
        case media::PhotoPreparerError::Case::encodingFailed:
        case media::PhotoPreparerError::Case::tooLarge:
            return u"That photo couldn't be prepared. Choose another."_s;
        case media::PhotoPreparerError::Case::unreadable:
            break;
        }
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
