#pragma once

// Pictures that are costly to paint (blurred shadows, glows) shared by every item that shows the
// same one: a dashboard of equal cards blurs one shadow. The key names everything the picture
// depends on, the appearance always among it. Used on the main thread only.

#include <QtGui/qimage.h>

#include <functional>

namespace cinderly {

// A transparent picture of that many pixels at a pixel density, ready to paint on.
QImage blankPicture(QSize pixels, qreal devicePixelRatio);

class PictureCache
{
public:
    static QImage picture(const QString &key, const std::function<QImage()> &paint);
    static void clear();
    static int count();
};

} // namespace cinderly
