/*
 * Logs why a photo was not decoded, taking the reason from the decoder's outcome, so it belongs
 * after the decoder's read; a decoded or cancelled outcome returns without a log line.
 */
#include "CinderlyMedia/PhotoDecoder.h"

#include <QtCore/qloggingcategory.h>

namespace cinderly::media {

namespace {

Q_LOGGING_CATEGORY(lcPhotoDecode, "cinderly.media.photodecode")

} // namespace

void logUndecodedPhoto(const PhotoDecoder &decoder, const char *use)
{
    const platform::DecodeOutcome outcome = decoder.outcome();
    if (outcome == platform::DecodeOutcome::decoded || outcome == platform::DecodeOutcome::cancelled)
        return;
    qCWarning(lcPhotoDecode).noquote() << QStringLiteral("a photo %1 was not decoded: %2")
                                              .arg(QLatin1StringView(use), QLatin1StringView(platform::describe(outcome)));
}

} // namespace cinderly::media
