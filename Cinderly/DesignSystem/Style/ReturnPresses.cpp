#include "Cinderly/DesignSystem/Style/ReturnPresses.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtQuick/qquickitem.h>

namespace cinderly {

namespace {

bool isReturn(const QKeyEvent &key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !(key.modifiers() & ~Qt::KeypadModifier);
}

// Turns Return and Enter at a focused button into the Space a button presses and clicks with, so
// that it goes down and comes up as it does for Space, and repeats as Space repeats.
class ReturnToSpace final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        auto *item = qobject_cast<QQuickItem *>(watched);
        if (!isReturn(*key) || !item)
            return false;
        if (type == QEvent::KeyRelease) {
            // Only the button this pressed comes up again, wherever the focus went meanwhile.
            if (m_pressed != item)
                return false;
            m_pressed = nullptr;
            return resend(*item, *key);
        }
        if (!item->hasActiveFocus() || !returnPresses(*item))
            return false;
        // The button takes the key before the window's shortcuts (a sheet's Return).
        if (type == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        m_pressed = item;
        return resend(*item, *key);
    }

private:
    static bool resend(QQuickItem &item, QKeyEvent &key)
    {
        QKeyEvent space(key.type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key.isAutoRepeat(), key.count());
        QCoreApplication::sendEvent(&item, &space);
        key.setAccepted(space.isAccepted());
        return true;
    }

    QPointer<QQuickItem> m_pressed;
};

} // namespace

bool returnPresses(const QQuickItem &item)
{
    if (!item.inherits("QQuickAbstractButton") || !item.isEnabled())
        return false;
    // A box or switch toggles with Space alone; the file dialog's rows open and choose with Return
    // themselves.
    static const char *const keepReturn[] = {"QQuickCheckBox",    "QQuickSwitch",       "QQuickRadioButton",
                                             "QQuickCheckDelegate", "QQuickSwitchDelegate", "QQuickRadioDelegate",
                                             "QQuickFileDialogDelegate", "QQuickFolderDialogDelegate"};
    for (const char *type : keepReturn) {
        if (item.inherits(type))
            return false;
    }
    return true;
}

void pressWithReturn()
{
    static bool pressing = false;
    if (pressing)
        return;
    pressing = true;
    // The style is chosen before the program makes its application object.
    static const auto install = +[] { QCoreApplication::instance()->installEventFilter(new ReturnToSpace(QCoreApplication::instance())); };
    if (QCoreApplication::instance())
        install();
    else
        qAddPreRoutine(install);
}

} // namespace cinderly
