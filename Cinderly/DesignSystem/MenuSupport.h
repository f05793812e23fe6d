#pragma once

// What the style's menus need of C++: a shortcut as this desktop writes it, and a menu bar set
// back to its resting state after a menu closed under the pointer.

#include <QtCore/qobject.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace cinderly {

class MenuSupport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "Ctrl+Q" for an action's shortcut however it was given (text, a standard key, a sequence);
    // empty for none.
    Q_INVOKABLE static QString shortcutText(const QVariant &shortcut);
    // A menu that closed while the pointer stayed on its title (Escape, a click outside) leaves the
    // menu bar believing a menu is open, so the next click on a title only closed it again. The
    // bar's own key for leaving its menus resets that.
    Q_INVOKABLE static void leaveMenus(QQuickItem *menuBar);
};

} // namespace cinderly
