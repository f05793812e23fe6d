#pragma once

// Pictures the benchmarks decode, made alike wherever they are measured.

#include <QtCore/qbuffer.h>
#include <QtCore/qrandom.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <algorithm>

namespace benchsupport {

// Something like a photograph for the encoder: smooth light, hard edges and a little sensor noise.
// Pure noise would make a file three times larger than a camera's.
inline QImage cameraPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = int(random.bounded(16)) - 8;
            line[x] = qRgb(std::clamp(60 + 150 * x / width + grain, 0, 255), std::clamp(90 + 100 * y / height + grain, 0, 255),
                           std::clamp(120 + ((x / 97 + y / 61) % 2) * 60 + grain, 0, 255));
        }
    }
    QPainter painter(&picture);
    for (int index = 0; index < 40; ++index) {
        painter.setBrush(QColor::fromRgb(random.generate()));
        painter.drawEllipse(QPoint(int(random.bounded(width)), int(random.bounded(height))), width / 20, height / 15);
    }
    painter.end();
    return picture;
}

// A thumbnail as the preparer writes one: 480 by 360, a gradient with grain and a few shapes.
inline QByteArray thumbnailJPEG(int seed)
{
    QImage picture(480, 360, QImage::Format_RGB32);
    QRandomGenerator random{quint32(seed)};
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int grain = int(random.bounded(12)) - 6;
            line[x] = qRgb(std::clamp(90 + x / 4 + grain, 0, 255), std::clamp(60 + y / 3 + grain, 0, 255), std::clamp(40 + seed * 3 + grain, 0, 255));
        }
    }
    QPainter painter(&picture);
    for (int index = 0; index < 6; ++index) {
        painter.setBrush(QColor::fromRgb(random.generate()));
        painter.drawEllipse(QPoint(int(random.bounded(480)), int(random.bounded(360))), 60, 40);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 80);
    return bytes;
}

} // namespace benchsupport
