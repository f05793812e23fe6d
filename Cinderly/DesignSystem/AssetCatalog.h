#pragma once

// The application's own pictures by name ("AppMark"), drawn by code at any size. A name the
// catalogue does not know draws nothing.

#include <QtCore/qsize.h>
#include <QtCore/qstring.h>

class QPainter;
class QRectF;

namespace cinderly {

class AssetCatalog
{
public:
    static bool contains(const QString &name);
    // The picture's own size in points; empty for an unknown name.
    static QSizeF naturalSize(const QString &name);
    static void draw(const QString &name, QPainter &painter, const QRectF &target, bool dark);
};

} // namespace cinderly
