// A program busy decoding, for a test that ends it from outside: `DecodingChild <decoder> <pipe>`.
// Its one decode goes to the test build of the decoder, which writes its process id to the pipe and
// then works without end; the program never ends by itself.

#include "Platform/ImageDecode/DecoderProgram.h"
#include "Platform/ImageDecode/ImageDecoder.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qcoreapplication.h>
#include <QtGui/qimage.h>

using namespace std::chrono_literals;

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    platform::useDecoderProgram(arguments[1], {QStringLiteral("--misbehave"), QStringLiteral("loops"), QStringLiteral("--tell"), arguments[2]},
                                {600s, 1200s});
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    platform::ImageDecoder decoder(bytes);
    decoder.read({});
    return 0;
}
