#pragma once

// The scene graph node of an item drawn from one picture, whole or nine-sliced to the item's size.

#include <QtCore/qmargins.h>
#include <QtCore/qrect.h>
#include <QtGui/qimage.h>

#include <optional>

class QQuickWindow;
class QSGNode;

namespace cinderly {

// The node `old` brought up to date, or a new one in its place: a new picture, or the other way of
// drawing it (whole or sliced by `slicePadding`, in points), makes a new node, since the scene graph
// would place a new child under the old node without the item's transform.
QSGNode *updatePictureNode(QSGNode *old, QQuickWindow &window, const QImage &picture,
                           const std::optional<QMarginsF> &slicePadding, qreal devicePixelRatio, const QRectF &bounds);

} // namespace cinderly
