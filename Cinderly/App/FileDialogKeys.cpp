#include "Cinderly/App/FileDialogKeys.h"

#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qurl.h>
#include <QtGui/qevent.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

namespace cinderly {

FileDialogKeys::FileDialogKeys(QQuickWindow &window, QObject &dialog, QObject &picker)
    : QObject(&dialog)
    , m_window(&window)
    , m_dialog(&dialog)
    , m_picker(&picker)
{
    window.installEventFilter(this);
}

FileDialogKeys::~FileDialogKeys()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

bool FileDialogKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || watched != m_window || !m_picker || !m_picker->property("opened").toBool())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
        return false;
    QQuickItem *focused = m_window->activeFocusItem();
    // Another popup above the dialog (the filter's list) keeps its Return.
    if (!inPicker(focused))
        return false;
    // The buttons (Open, Cancel, Up and the path bar's folders) take it themselves: the style's
    // Return presses a focused button in every window (pressWithReturn).
    if (focused->inherits("QQuickAbstractButton") && !focused->inherits("QQuickFileDialogDelegate"))
        return false;
    if (takesReturnItself(*focused))
        return false;
    accept();
    return true;
}

bool FileDialogKeys::inPicker(const QQuickItem *item) const
{
    // The dialog's own item, whose object parent is the dialog; nothing of its window outside it.
    for (; item; item = item->parentItem()) {
        if (item->parent() == m_picker.data() && item->inherits("QQuickPopupItem"))
            return true;
    }
    return false;
}

bool FileDialogKeys::takesReturnItself(const QQuickItem &focused) const
{
    for (const QQuickItem *item = &focused; item; item = item->parentItem()) {
        // A row opens its folder or takes its file. In a save dialog the row Qt gives the focus to as
        // it lists a folder shows no focus, and the name typed is what Return saves.
        if (item->inherits("QQuickFileDialogDelegate"))
            return !nameField() || item->property("visualFocus").toBool();
        // The path typed into the bar goes to that folder, as Open goes to a folder.
        if (item->inherits("QQuickFolderBreadcrumbBar"))
            return true;
    }
    return false;
}

QQuickItem *FileDialogKeys::nameField() const
{
    const QList<QQuickItem *> items = m_picker->findChildren<QQuickItem *>(QStringLiteral("fileNameTextField"));
    for (QQuickItem *field : items) {
        if (field->isVisible())
            return field;
    }
    return nullptr;
}

void FileDialogKeys::accept()
{
    QUrl chosen = m_picker->property("selectedFile").toUrl();
    // Saving: the name typed is the file, in the folder shown.
    if (const QQuickItem *field = nameField()) {
        const QString name = field->property("text").toString().trimmed();
        if (name.isEmpty())
            return;
        const QDir folder(m_picker->property("currentFolder").toUrl().toLocalFile());
        chosen = QUrl::fromLocalFile(folder.filePath(name));
        m_picker->setProperty("selectedFile", chosen);
    }
    if (chosen.isEmpty() || !chosen.isLocalFile())
        return;
    // As the Open button does: a folder is opened, not chosen.
    if (QFileInfo(chosen.toLocalFile()).isDir()) {
        m_picker->setProperty("currentFolder", chosen);
        return;
    }
    QMetaObject::invokeMethod(m_dialog, "accept");
}

} // namespace cinderly

#include "moc_FileDialogKeys.cpp"
