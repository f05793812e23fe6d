#include "Cinderly/App/FileDialogPicks.h"

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qmetaobject.h>
#include <QtGui/qevent.h>
#include <QtGui/qkeysequence.h>
#include <QtQml/qqmlproperty.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

#include <algorithm>
#include <limits>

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

FileDialogPicks::FileDialogPicks(QQuickWindow &window, QObject &picker, QQuickItem &list, std::optional<int> room)
    : QObject(&list)
    , m_window(&window)
    , m_picker(&picker)
    , m_list(&list)
    , m_room(room)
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
    onPropertyChange(&picker, "selectedFile", this, "keepChoiceOnPicks()");
    onPropertyChange(&picker, "selectedFile", this, "highlight()");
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

qsizetype FileDialogPicks::most() const
{
    return m_room ? std::max(1, *m_room) : std::numeric_limits<qsizetype>::max();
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
    // Without picks, the dialog's own choice: none as it opens, whatever row is current.
    const QUrl chosen = m_picker ? m_picker->property("selectedFile").toUrl() : QUrl();
    auto *rows = m_list->property("contentItem").value<QQuickItem *>();
    const QList<QQuickItem *> delegates = rows ? rows->childItems() : QList<QQuickItem *>();
    for (QQuickItem *delegate : delegates) {
        if (!delegate->property("index").isValid() || !delegate->property("highlighted").isValid())
            continue;
        const QUrl file = delegate->property("fileUrl").toUrl();
        const bool picked = m_picked.isEmpty() ? !chosen.isEmpty() && file == chosen : m_picked.contains(file);
        // In place of the row's own binding to being the current one.
        QQmlProperty::write(delegate, QStringLiteral("highlighted"), picked);
    }
}

void FileDialogPicks::keepChoiceOnPicks()
{
    if (m_picked.isEmpty() || !m_picker)
        return;
    const QUrl chosen = m_picker->property("selectedFile").toUrl();
    if (chosen.isLocalFile() && QFileInfo(chosen.toLocalFile()).isFile())
        return;
    for (int row = 0; row < rowCount(); ++row) {
        if (m_picked.contains(fileAt(row))) {
            m_picker->setProperty("selectedFile", fileAt(row));
            return;
        }
    }
}

bool FileDialogPicks::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || !m_list || !m_list->isVisible())
        return false;
    if (event->type() == QEvent::MouseButtonPress)
        return pressed(*static_cast<QMouseEvent *>(event));
    if (event->type() == QEvent::KeyPress)
        return keyPressed(*static_cast<QKeyEvent *>(event));
    return false;
}

bool FileDialogPicks::pressed(const QMouseEvent &press)
{
    if (press.button() != Qt::LeftButton)
        return false;
    const QPointF at = m_list->mapFromScene(press.scenePosition());
    if (!m_list->contains(at))
        return false;
    int row = -1;
    QMetaObject::invokeMethod(m_list, "indexAt", Q_RETURN_ARG(int, row),
                              Q_ARG(qreal, at.x() + m_list->property("contentX").toReal()),
                              Q_ARG(qreal, at.y() + m_list->property("contentY").toReal()));
    if (row < 0)
        return false;
    const QUrl clicked = fileAt(row);
    const Qt::KeyboardModifiers modifiers = press.modifiers();
    if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier))) {
        m_picked.clear();
        m_anchor = clicked;
        return false;
    }
    if (isFolder(row))
        return false;
    const int current = currentRow();
    if (modifiers & Qt::ShiftModifier) {
        // The range is taken now, by the rows as they stand; what the folder gains later is not in it.
        const int anchor = rowOf(m_anchor);
        pickRange(anchor >= 0 ? anchor : (current >= 0 ? current : row), row);
    } else {
        // The file picked so far by a plain click is one of the picks from now on.
        if (m_picked.isEmpty() && current >= 0 && current < rowCount() && !isFolder(current))
            m_picked.insert(fileAt(current));
        if (m_picked.remove(clicked)) {
            m_anchor = clicked;
        } else if (m_picked.size() < most()) {
            m_picked.insert(clicked);
            m_anchor = clicked;
        }
        // Past the room the click picks nothing.
    }
    // The click goes on to the dialog, which makes the row current; the highlight follows.
    return false;
}

bool FileDialogPicks::keyPressed(const QKeyEvent &key)
{
    if (!hasFocusInList() || rowCount() == 0)
        return false;
    if (key.matches(QKeySequence::SelectAll)) {
        pickFromTop();
        return true;
    }
    // The arrows of the keypad say so too.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return false;
    const int current = currentRow();
    int row = -1;
    switch (key.key()) {
    case Qt::Key_Up:
        row = std::max(0, current - 1);
        break;
    case Qt::Key_Down:
        row = current < 0 ? 0 : std::min(rowCount() - 1, current + 1);
        break;
    case Qt::Key_Home:
        row = 0;
        break;
    case Qt::Key_End:
        row = rowCount() - 1;
        break;
    default:
        return false;
    }
    if (modifiers == Qt::ShiftModifier) {
        // Without an anchor, as after a click on a folder's row, the range starts where the keys do.
        int anchor = rowOf(m_anchor);
        if (anchor < 0) {
            anchor = current >= 0 ? current : row;
            m_anchor = fileAt(anchor);
        }
        pickRange(anchor, row);
    } else {
        m_picked.clear();
        m_anchor = fileAt(row);
    }
    moveTo(row);
    keepChoiceOnPicks();
    highlight();
    return true;
}

bool FileDialogPicks::hasFocusInList() const
{
    for (const QQuickItem *item = m_window->activeFocusItem(); item; item = item->parentItem()) {
        if (item == m_list)
            return true;
    }
    return false;
}

void FileDialogPicks::pickRange(int from, int to)
{
    m_picked.clear();
    const int step = to >= from ? 1 : -1;
    for (int row = from;; row += step) {
        if (!isFolder(row)) {
            if (m_picked.size() >= most())
                break;
            m_picked.insert(fileAt(row));
        }
        if (row == to)
            break;
    }
}

void FileDialogPicks::pickFromTop()
{
    m_picked.clear();
    for (int row = 0; row < rowCount() && m_picked.size() < most(); ++row) {
        if (!isFolder(row))
            m_picked.insert(fileAt(row));
    }
    keepChoiceOnPicks();
    highlight();
}

void FileDialogPicks::moveTo(int row)
{
    m_list->setProperty("currentIndex", row);
    // The dialog's own choice, which it takes from the current row only now and then.
    if (m_picker)
        m_picker->setProperty("selectedFile", fileAt(row));
    // ListView.Contain: scrolled only as far as the row needs.
    constexpr int contain = 4;
    QMetaObject::invokeMethod(m_list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, contain));
    // A row reached by the keys shows their focus, as one reached by Tab does; the list has given
    // it the focus already, for no reason it tells.
    if (auto *reached = m_list->property("currentItem").value<QQuickItem *>()) {
        reached->forceActiveFocus(Qt::TabFocusReason);
        reached->setProperty("focusReason", Qt::TabFocusReason);
    }
}

int FileDialogPicks::currentRow() const
{
    return m_list ? m_list->property("currentIndex").toInt() : -1;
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
