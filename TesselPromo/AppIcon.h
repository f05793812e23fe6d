#pragma once

#include <QtGui/qimage.h>

#include <optional>

namespace tessel {

// A promoted app's icon, at most 256 pixels on its longer side, and the soft glow drawn behind its
// card, made from a 48-pixel version.
struct AppIcon
{
    QImage image;
    std::optional<QImage> glow;
};

} // namespace tessel
