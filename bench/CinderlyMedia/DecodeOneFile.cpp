// Decodes one file through one of the program's decode paths, for measuring what outside input
// can cost: run it under `/usr/bin/time -v` for the peak memory.
//   build/<dir>/bench/CinderlyMedia/DecodeOneFile prepare|download|display|icon FILE

#include "CinderlyMedia/PhotoCache.h"
#include "CinderlyMedia/PhotoDecoder.h"
#include "CinderlyMedia/PhotoPreparer.h"
#include "Platform/ImageDecode/DecoderProgram.h"
#include "TesselPromo/AppIconCache.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtGui/qguiapplication.h>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    platform::useDecoderProgram(QStringLiteral(CINDERLY_BUILT_DECODER));
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: DecodeOneFile prepare|download|display|icon FILE\n");
        return 2;
    }
    QFile file(arguments.at(2));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments.at(2)));
        return 2;
    }
    const QByteArray bytes = file.readAll();
    const QString path = arguments.at(1);
    QElapsedTimer timer;
    timer.start();
    QString outcome;
    if (path == u"prepare") {
        try {
            const cinderly::media::PreparedPhoto photo = cinderly::media::PhotoPreparer::prepare(bytes, QTimeZone::utc());
            outcome = QStringLiteral("prepared %1x%2").arg(photo.width).arg(photo.height);
        } catch (const std::exception &error) {
            outcome = QStringLiteral("refused: %1").arg(QString::fromUtf8(error.what()));
        }
    } else if (path == u"download") {
        const std::optional<QImage> image = cinderly::media::decodePhotoImage(bytes);
        outcome = image ? QStringLiteral("decoded %1x%2").arg(image->width()).arg(image->height()) : QStringLiteral("refused");
    } else if (path == u"display") {
        // As a photo view decodes: scaled into the box it is shown in, upright.
        cinderly::media::PhotoDecoder decoder(bytes);
        const QSize upright = decoder.uprightSize().scaled(1024, 1024, Qt::KeepAspectRatio).boundedTo(decoder.uprightSize());
        const QImage image = decoder.read(decoder.turnsQuarter() ? upright.transposed() : upright);
        outcome = image.isNull() ? QStringLiteral("refused") : QStringLiteral("decoded %1x%2").arg(image.width()).arg(image.height());
    } else if (path == u"icon") {
        const std::optional<tessel::AppIcon> icon = tessel::AppIconCache::decode(bytes);
        outcome = icon ? QStringLiteral("icon %1x%2").arg(icon->image.width()).arg(icon->image.height()) : QStringLiteral("refused");
    } else {
        std::fprintf(stderr, "no path %s\n", qPrintable(path));
        return 2;
    }
    std::printf("%s %s: %s in %.3f s\n", qPrintable(path), qPrintable(arguments.at(2)), qPrintable(outcome), timer.nsecsElapsed() / 1e9);
    return 0;
}
