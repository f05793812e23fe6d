#include "Cinderly/DesignSystem/Style/FocusInView.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qpointer.h>
#include <QtGui/qguiapplication.h>
#include <QtQuick/qquickitem.h>

#include <algorithm>

namespace cinderly {

namespace {

// Room beside the control for its focus ring.
constexpr qreal ringRoom = 8;

// Controls say how they took the focus; other items take it from the keys or from code.
bool focusedByPointer(const QQuickItem &item)
{
    for (const QQuickItem *each = &item; each; each = each->parentItem()) {
        const QVariant reason = each->property("focusReason");
        if (reason.isValid())
            return reason.toInt() == Qt::MouseFocusReason;
    }
    return false;
}

// How far a view `size` long, showing from `start`, moves to show [low, high] of its own
// coordinates with room for the control's ring: not at all when it shows them, or shows part of
// something longer than itself.
qreal shift(qreal low, qreal high, qreal size)
{
    if (high - low + 2 * ringRoom >= size)
        return high <= 0 || low >= size ? low - ringRoom : 0;
    if (low < ringRoom)
        return low - ringRoom;
    if (high > size - ringRoom)
        return high - size + ringRoom;
    return 0;
}

void scroll(QQuickItem &view, const char *position, const char *origin, const char *extent, qreal viewSize, qreal by)
{
    if (by == 0)
        return;
    const qreal from = view.property(origin).toReal();
    const qreal to = from + std::max<qreal>(0, view.property(extent).toReal() - viewSize);
    const qreal now = view.property(position).toReal();
    const qreal next = std::clamp(now + by, from, to);
    if (next != now)
        view.setProperty(position, next);
}

void onFocusObject(QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (item && !focusedByPointer(*item))
        bringIntoView(*item);
}

void connectToApplication()
{
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QObject::connect(application, &QGuiApplication::focusObjectChanged, application, &onFocusObject);
}

} // namespace

void bringIntoView(QQuickItem &item)
{
    const QRectF own(0, 0, item.width(), item.height());
    for (QQuickItem *view = item.parentItem(); view; view = view->parentItem()) {
        if (!view->inherits("QQuickFlickable"))
            continue;
        // Mapped anew for each view: the inner ones have moved it.
        const QRectF shown = item.mapRectToItem(view, own);
        scroll(*view, "contentY", "originY", "contentHeight", view->height(), shift(shown.top(), shown.bottom(), view->height()));
        scroll(*view, "contentX", "originX", "contentWidth", view->width(), shift(shown.left(), shown.right(), view->width()));
    }
}

void followFocusIntoView()
{
    static bool following = false;
    if (following)
        return;
    following = true;
    // The style is chosen before the program makes its application object.
    if (QCoreApplication::instance())
        connectToApplication();
    else
        qAddPreRoutine(&connectToApplication);
}

} // namespace cinderly
