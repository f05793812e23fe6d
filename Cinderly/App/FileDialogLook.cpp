/*
 * Adjusts Qt's own file dialog from outside, finding its private items by class name and property,
 * then recolouring and resizing them. The static lookups come first: shownPicker() finds the
 * dialog once it is open, and its path bar and list go to the constructor. From then on signals
 * drive the work: new children or a new list width lead straight to apply() or applyRows(), while
 * a palette change goes through lookChanged() to a queued followLook(). An item that is not found
 * is skipped and keeps Qt's look.
 */
#include "Cinderly/App/FileDialogLook.h"

#include <QtCore/qmetaobject.h>
#include <QtGui/qcolor.h>
#include <QtGui/qwindow.h>
#include <QtCore/qloggingcategory.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlproperty.h>
#include <QtQuick/qquickitem.h>

namespace cinderly {

// Defined in FileDialogHost.cpp, in this same namespace.
Q_DECLARE_LOGGING_CATEGORY(lcFileDialogs)

namespace {

QObject *paletteOf(QObject &object)
{
    return object.property("palette").value<QObject *>();
}

// The bar's folder buttons and separators, the items of its list.
QQuickItem *crumbsOf(QQuickItem &bar)
{
    auto *list = bar.property("contentItem").value<QQuickItem *>();
    return list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
}

QQuickItem *rowsOf(QQuickItem *list)
{
    return list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
}

// The list's content item can hold more than rows, such as a highlight; only an item with this
// property counts as one.
bool isRow(const QQuickItem &item)
{
    return item.property("fileDetailRowWidth").isValid();
}

} // namespace

// Owned by the picker, so it goes when the picker does. The signals report only later changes; the
// apply() at the end covers the items already there.
FileDialogLook::FileDialogLook(QObject &picker, QQuickItem &bar, QQuickItem *list)
    : QObject(&picker)
    , m_bar(&bar)
    , m_list(list)
{
    if (QObject *palette = paletteOf(bar))
        connect(palette, SIGNAL(changed()), this, SLOT(lookChanged()));
    if (QQuickItem *crumbs = crumbsOf(bar))
        connect(crumbs, &QQuickItem::childrenChanged, this, &FileDialogLook::apply);
    if (QQuickItem *rows = rowsOf(list))
        connect(rows, &QQuickItem::childrenChanged, this, &FileDialogLook::applyRows);
    if (list)
        connect(list, &QQuickItem::widthChanged, this, &FileDialogLook::applyRows);
    apply();
}

// The last match wins, and the window's children come after the dialog's own. Null when Qt's
// dialog is not in use, as with the desktop's native one.
QObject *FileDialogLook::shownPicker(QObject &dialog, QWindow *window)
{
    QObjectList candidates = dialog.findChildren<QObject *>();
    if (window)
        candidates += window->findChildren<QObject *>();
    QObject *newest = nullptr;
    for (QObject *candidate : std::as_const(candidates)) {
        if (candidate->inherits("QQuickFileDialogImpl"))
            newest = candidate;
    }
    return newest;
}

QQuickItem *FileDialogLook::pathBar(QObject &picker)
{
    const QList<QQuickItem *> items = picker.findChildren<QQuickItem *>();
    for (QQuickItem *item : items) {
        if (item->inherits("QQuickFolderBreadcrumbBar"))
            return item;
    }
    return nullptr;
}

void FileDialogLook::say(QObject &picker, const QString &sentence)
{
    auto *footer = picker.property("footer").value<QQuickItem *>();
    QQuickItem *grid = nullptr;
    // Without a footer the loop runs over an empty list and the sentence is left out.
    for (QQuickItem *child : footer ? footer->childItems() : QList<QQuickItem *>()) {
        if (child->inherits("QQuickGridLayout"))
            grid = child;
    }
    QQmlEngine *engine = qmlEngine(&picker);
    if (!grid || !engine)
        return;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/FileDialogRoom.qml")));
    auto *label = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
        {{QStringLiteral("text"), sentence}, {QStringLiteral("dialog"), QVariant::fromValue(&picker)},
         {QStringLiteral("rowSpacing"), grid->property("rowSpacing")}}));
    if (!label) {
        qCWarning(lcFileDialogs) << "The file dialog's sentence could not be made:" << component.errorString();
        return;
    }
    // The object parent ties the label's lifetime to the grid, as the component here is only
    // local; the item parent is what shows it and lets the grid place it.
    label->setParent(grid);
    label->setParentItem(grid);
}

void FileDialogLook::lookChanged()
{
    // Palettes change while Qt's own bindings between them are being evaluated; writing one then
    // would feed back into them. The new look is applied once they have settled.
    if (m_following)
        return;
    // Further changes before the queued call runs are dropped: three in a row still give one
    // followLook().
    m_following = true;
    QMetaObject::invokeMethod(this, &FileDialogLook::followLook, Qt::QueuedConnection);
}

void FileDialogLook::followLook()
{
    // Cleared before the work, so a palette change during it queues another pass instead of being
    // lost.
    m_following = false;
    // A row keeps the colours it was made with when the look changes; reset, it takes the list's.
    if (QQuickItem *rows = rowsOf(m_list)) {
        const QList<QQuickItem *> delegates = rows->childItems();
        for (QQuickItem *delegate : delegates) {
            if (!isRow(*delegate) || !paletteOf(*delegate))
                continue;
            const QMetaObject *meta = delegate->metaObject();
            meta->property(meta->indexOfProperty("palette")).reset(delegate);
        }
    }
    apply();
}

void FileDialogLook::apply()
{
    // Without the bar the whole pass ends, rows included; without its palette only the bar is
    // skipped.
    if (!m_bar)
        return;
    if (QObject *palette = paletteOf(*m_bar)) {
        if (auto *fill = m_bar->property("background").value<QQuickItem *>())
            fill->setProperty("color", palette->property("base"));
        if (QQuickItem *crumbs = crumbsOf(*m_bar)) {
            const QList<QQuickItem *> children = crumbs->childItems();
            for (QQuickItem *crumb : children) {
                // In place of the separator's own binding to the button colour.
                if (crumb->inherits("QQuickIconImage"))
                    QQmlProperty::write(crumb, QStringLiteral("color"), palette->property("buttonText"));
            }
        }
    }
    applyRows();
}

void FileDialogLook::applyRows()
{
    QQuickItem *rows = rowsOf(m_list);
    if (!rows)
        return;
    const QList<QQuickItem *> delegates = rows->childItems();
    for (QQuickItem *delegate : delegates) {
        if (!isRow(*delegate))
            continue;
        // Written as QML writes it, in place of the row's own binding to the filter box's width,
        // which would otherwise take over again whenever that box changes.
        QQmlProperty::write(delegate, QStringLiteral("fileDetailRowWidth"), int(m_list->width() - delegate->property("rightPadding").toReal()));
        fillRow(*delegate);
    }
}

void FileDialogLook::fillRow(QQuickItem &row)
{
    auto *background = row.property("background").value<QQuickItem *>();
    // The name marks a fill already in place; without this test every resize would stack another
    // on the row.
    if (background && background->objectName() == QLatin1String("fileDialogRowFill"))
        return;
    QQmlEngine *engine = qmlEngine(&row);
    if (!engine)
        return;
    // One component serves all rows, made when the first needs it.
    if (!m_rowFill)
        m_rowFill = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/FileDialogRowFill.qml")), this);
    auto *fill = qobject_cast<QQuickItem *>(m_rowFill->createWithInitialProperties({{QStringLiteral("row"), QVariant::fromValue(&row)}}));
    // The row keeps its old background, and the next pass tries again.
    if (!fill) {
        qCWarning(lcFileDialogs) << "A file dialog row's fill could not be made:" << m_rowFill->errorString();
        return;
    }
    // Goes with its row; the fill it replaces stays with the row too, hidden.
    fill->setParent(&row);
    row.setProperty("background", QVariant::fromValue(fill));
}

} // namespace cinderly

#include "moc_FileDialogLook.cpp"
