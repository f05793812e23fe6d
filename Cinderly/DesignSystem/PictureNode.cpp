/*
 * Shows a picture in the scene graph, either whole or as nine slices, and keeps the node between
 * calls. A new node and texture are made only when the picture or the way of drawing changes; the
 * bounds are set at every call.
 */
#include "Cinderly/DesignSystem/PictureNode.h"

#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgimagenode.h>
#include <QtQuick/qsgninepatchnode.h>
#include <QtQuick/qsgtexture.h>

namespace cinderly {
namespace {

// The drawing node owns its texture: a nine-patch node takes the texture it is given.
class PictureNode : public QSGNode
{
public:
    qint64 pictureKey = 0;
    bool sliced = false;
};

} // namespace

QSGNode *updatePictureNode(QSGNode *old, QQuickWindow &window, const QImage &picture,
                           const std::optional<QMarginsF> &slicePadding, qreal devicePixelRatio, const QRectF &bounds)
{
    // The cast relies on old being null or a node this function returned earlier.
    auto *node = static_cast<PictureNode *>(old);
    const bool sliced = slicePadding.has_value();
    // cacheKey() tells pictures apart by their data, not by their pixels: copies of one QImage,
    // such as PictureCache hands out, keep the node, while an equal picture painted anew replaces
    // it.
    if (node && (node->sliced != sliced || node->pictureKey != picture.cacheKey())) {
        delete node;
        node = nullptr;
    }
    if (!node) {
        node = new PictureNode;
        node->sliced = sliced;
        node->pictureKey = picture.cacheKey();
        QSGTexture *texture = window.createTextureFromImage(picture);
        if (sliced) {
            QSGNinePatchNode *patch = window.createNinePatchNode();
            patch->setTexture(texture);
            patch->setDevicePixelRatio(devicePixelRatio);
            node->appendChildNode(patch);
        } else {
            QSGImageNode *whole = window.createImageNode();
            // An image node does not own its texture by default; without this the texture would
            // outlive the node.
            whole->setOwnsTexture(true);
            whole->setTexture(texture);
            whole->setFiltering(QSGTexture::Linear);
            whole->setSourceRect(QRectF(QPointF(0, 0), texture->textureSize()));
            node->appendChildNode(whole);
        }
    }
    if (sliced) {
        auto *patch = static_cast<QSGNinePatchNode *>(node->firstChild());
        patch->setPadding(slicePadding->left(), slicePadding->top(), slicePadding->right(), slicePadding->bottom());
        patch->setBounds(bounds);
        patch->update();
    } else {
        static_cast<QSGImageNode *>(node->firstChild())->setRect(bounds);
    }
    return node;
}

} // namespace cinderly
