#include "Cinderly/App/FileDialogPicks.h"

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qmetaobject.h>
#include <QtGui/qevent.h>
#include <QtQml/qqmlproperty.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

#include <algorithm>

namespace cinderly {

namespace {

// Connects the change signal of an object's property to a slot of `receiver`; Qt's dialog parts
// are private types, known only by their properties.
void onPropertyChange(QObject *object, const char *property, QObject *receiver, const char *slot)
{
    if (!object)
        return;
    const QMetaObject *meta = object->metaObject();
    const QMetaProperty changing = meta->property(meta->indexOfProperty(property));
    const QMetaObject *receiving = receiver->metaObject();
    const QMetaMethod called = receiving->method(receiving->indexOfSlot(slot));
    if (changing.hasNotifySignal() && called.isValid())
        QObject::connect(object, changing.notifySignal(), receiver, called);
}

} // namespace

FileDialogPicks::FileDialogPicks(QQuickWindow &window, QObject &picker, QQuickItem &list)
    : QObject(&list)
    , m_window(&window)
    , m_list(&list)
{
    window.installEventFilter(this);
    connect(&list, SIGNAL(currentIndexChanged()), this, SLOT(highlight()));
    if (auto *rows = list.property("contentItem").value<QQuickItem *>())
        connect(rows, &QQuickItem::childrenChanged, this, &FileDialogPicks::highlight);
    // Another folder, or the same one through another filter: its files start unpicked.
    onPropertyChange(&picker, "currentFolder", this, "clear()");
    QObject *filter = picker.property("selectedNameFilter").value<QObject *>();
    onPropertyChange(filter, "index", this, "clear()");
    onPropertyChange(filter, "globs", this, "clear()");
    // The rows that the folder's changes move or refill are drawn by their files again.
    if (QAbstractItemModel *files = model()) {
        connect(files, &QAbstractItemModel::rowsInserted, this, &FileDialogPicks::highlight);
        connect(files, &QAbstractItemModel::rowsRemoved, this, &FileDialogPicks::highlight);
        connect(files, &QAbstractItemModel::dataChanged, this, &FileDialogPicks::highlight);
        connect(files, &QAbstractItemModel::modelReset, this, &FileDialogPicks::highlight);
    }
}

FileDialogPicks::~FileDialogPicks()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

QList<QUrl> FileDialogPicks::files() const
{
    QList<QUrl> picked;
    for (int row = 0; row < rowCount(); ++row) {
        const QUrl file = fileAt(row);
        // The list learns of a deletion a moment after it happens.
        if (m_picked.contains(file) && QFileInfo(file.toLocalFile()).isFile())
            picked.append(file);
    }
    return picked;
}

void FileDialogPicks::clear()
{
    m_picked.clear();
    m_anchor.clear();
    highlight();
}

void FileDialogPicks::highlight()
{
    if (!m_list)
        return;
    const int current = m_list->property("currentIndex").toInt();
    auto *rows = m_list->property("contentItem").value<QQuickItem *>();
    const QList<QQuickItem *> delegates = rows ? rows->childItems() : QList<QQuickItem *>();
    for (QQuickItem *delegate : delegates) {
        const QVariant index = delegate->property("index");
        if (!index.isValid() || !delegate->property("highlighted").isValid())
            continue;
        const bool picked = m_picked.isEmpty() ? index.toInt() == current
                                               : m_picked.contains(delegate->property("fileUrl").toUrl());
        // In place of the row's own binding to being the current one.
        QQmlProperty::write(delegate, QStringLiteral("highlighted"), picked);
    }
}

bool FileDialogPicks::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress || watched != m_window || !m_list || !m_list->isVisible())
        return false;
    auto *press = static_cast<QMouseEvent *>(event);
    if (press->button() != Qt::LeftButton)
        return false;
    const QPointF at = m_list->mapFromScene(press->scenePosition());
    if (!m_list->contains(at))
        return false;
    int row = -1;
    QMetaObject::invokeMethod(m_list, "indexAt", Q_RETURN_ARG(int, row),
                              Q_ARG(qreal, at.x() + m_list->property("contentX").toReal()),
                              Q_ARG(qreal, at.y() + m_list->property("contentY").toReal()));
    if (row < 0)
        return false;
    const QUrl clicked = fileAt(row);
    const Qt::KeyboardModifiers modifiers = press->modifiers();
    if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier))) {
        m_picked.clear();
        m_anchor = clicked;
        return false;
    }
    if (isFolder(row))
        return false;
    const int current = m_list->property("currentIndex").toInt();
    if (modifiers & Qt::ShiftModifier) {
        // The range is taken now, by the rows as they stand; what the folder gains later is not in it.
        const int anchor = rowOf(m_anchor);
        const int from = anchor >= 0 ? anchor : (current >= 0 ? current : row);
        m_picked.clear();
        for (int each = std::min(from, row); each <= std::max(from, row); ++each) {
            if (!isFolder(each))
                m_picked.insert(fileAt(each));
        }
    } else {
        // The file picked so far by a plain click is one of the picks from now on.
        if (m_picked.isEmpty() && current >= 0 && current < rowCount() && !isFolder(current))
            m_picked.insert(fileAt(current));
        toggle(clicked);
        m_anchor = clicked;
    }
    // The click goes on to the dialog, which makes the row current; the highlight follows.
    return false;
}

void FileDialogPicks::toggle(const QUrl &file)
{
    if (!m_picked.remove(file))
        m_picked.insert(file);
}

QAbstractItemModel *FileDialogPicks::model() const
{
    return m_list ? qobject_cast<QAbstractItemModel *>(m_list->property("model").value<QObject *>()) : nullptr;
}

int FileDialogPicks::rowCount() const
{
    const QAbstractItemModel *files = model();
    return files ? files->rowCount() : 0;
}

int FileDialogPicks::rowOf(const QUrl &file) const
{
    if (file.isEmpty())
        return -1;
    for (int row = 0; row < rowCount(); ++row) {
        if (fileAt(row) == file)
            return row;
    }
    return -1;
}

QUrl FileDialogPicks::fileAt(int row) const
{
    const QAbstractItemModel *files = model();
    const int role = files ? files->roleNames().key("fileUrl", -1) : -1;
    return role < 0 ? QUrl() : files->data(files->index(row, 0), role).toUrl();
}

bool FileDialogPicks::isFolder(int row) const
{
    const QAbstractItemModel *files = model();
    const int role = files ? files->roleNames().key("fileIsDir", -1) : -1;
    return role >= 0 && files->data(files->index(row, 0), role).toBool();
}

} // namespace cinderly

#include "moc_FileDialogPicks.cpp"
