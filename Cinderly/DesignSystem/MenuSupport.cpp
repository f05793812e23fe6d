/*
 * Turns a shortcut of several possible types into native text, and sends a menu bar a made-up key
 * press.
 */
#include "Cinderly/DesignSystem/MenuSupport.h"

#include <QtCore/qcoreapplication.h>
#include <QtGui/qevent.h>
#include <QtGui/qkeysequence.h>
#include <QtQuick/qquickitem.h>

namespace cinderly {

QString MenuSupport::shortcutText(const QVariant &shortcut)
{
    QKeySequence sequence;
    // Exact types are tested first because text such as "5" also converts to int and would be
    // taken for a standard key. Anything left over, 0 included, gives an empty text.
    if (shortcut.metaType() == QMetaType::fromType<QKeySequence>())
        sequence = shortcut.value<QKeySequence>();
    else if (shortcut.metaType() == QMetaType::fromType<QString>())
        sequence = QKeySequence(shortcut.toString());
    else if (shortcut.canConvert<int>() && shortcut.toInt() > 0)
        sequence = QKeySequence(QKeySequence::StandardKey(shortcut.toInt()));
    return sequence.toString(QKeySequence::NativeText);
}

void MenuSupport::leaveMenus(QQuickItem *menuBar)
{
    if (!menuBar)
        return;
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(menuBar, &up);
}

} // namespace cinderly

#include "moc_MenuSupport.cpp"
