/*
 * Looks up objects of a loaded QML view by objectName. The text, state and click helpers all go
 * through find(), which records a test failure for an unknown name, while all() walks the item
 * tree itself and just returns an empty list.
 */
#include "ViewHost.h"

#include <QtCore/qmetaobject.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace viewtest {

ViewHost::ViewHost(const QByteArray &qml, const QVariantMap &properties, QSize windowSize)
    : ViewHarness({u"TesselUI"_s}, windowSize)
{
    if (!load(QString::fromUtf8(qml), properties))
        throw std::runtime_error("the view does not load: " + lastErrors().toStdString());
}

QObject *ViewHost::find(const QString &objectName) const
{
    if (QQuickItem *item = ViewHarness::find(objectName))
        return item;
    QObject *found = nullptr;
    if (QQuickItem *view = root()) {
        // findChild follows QObject ownership, so it also reaches objects that are not items.
        found = view->findChild<QObject *>(objectName);
        // Popups keep their content under the window's overlay.
        if (!found && view->window())
            found = view->window()->contentItem()->findChild<QObject *>(objectName);
    }
    if (!found)
        ADD_FAILURE() << "no object named " << objectName.toStdString();
    return found;
}

QList<QQuickItem *> ViewHost::all(const QString &objectName, QQuickItem *from) const
{
    QList<QQuickItem *> found;
    // A std::function lets the lambda call itself. Each parent comes before its children, and y
    // orders siblings only: with siblings at 0 and 40, a child at 90 inside the first still
    // precedes the second.
    const std::function<void(QQuickItem *)> visit = [&](QQuickItem *item) {
        if (item->objectName() == objectName)
            found.append(item);
        QList<QQuickItem *> children = item->childItems();
        std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        for (QQuickItem *child : std::as_const(children))
            visit(child);
    };
    if (from)
        visit(from);
    else if (root() && root()->window())
        visit(root()->window()->contentItem());
    return found;
}

QString ViewHost::text(const QString &objectName) const
{
    const QObject *object = find(objectName);
    return object ? object->property("text").toString() : QString();
}

bool ViewHost::isShown(const QString &objectName) const
{
    // The cast gives null for an object that is not an item, so the answer is then false without a
    // recorded failure.
    const auto *item = qobject_cast<const QQuickItem *>(find(objectName));
    return item && item->isVisible();
}

bool ViewHost::isEnabled(const QString &objectName) const
{
    const auto *item = qobject_cast<const QQuickItem *>(find(objectName));
    return item && item->isEnabled();
}

void ViewHost::click(const QString &objectName) const
{
    QObject *button = find(objectName);
    ASSERT_TRUE(button);
    // An object without an enabled property yields an invalid variant, which reads as false and
    // stops here too.
    ASSERT_TRUE(button->property("enabled").toBool()) << objectName.toStdString() << " is disabled";
    ASSERT_TRUE(QMetaObject::invokeMethod(button, "clicked"));
}

} // namespace viewtest
