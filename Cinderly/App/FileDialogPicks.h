#pragma once

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qset.h>
#include <QtCore/qurl.h>

class QAbstractItemModel;
class QQuickItem;
class QQuickWindow;

namespace cinderly {

// Qt 6.4's own dialog picks one file whatever its mode: a click makes a row current and the current
// row is the choice. For a dialog that takes several files, Ctrl+click adds a file to the picks or
// takes it out, and Shift+click picks the files from the last one clicked to this one, as desktop
// file lists do; a plain click starts again from that row. The rows picked are drawn highlighted.
// Picks are kept as the files' addresses, never as rows: a file that appears in the folder while
// the dialog is open moves the rows under them.
class FileDialogPicks : public QObject
{
    Q_OBJECT

public:
    // `picker` is Qt's dialog as shown, whose name filter clears the picks as the folder does.
    FileDialogPicks(QQuickWindow &window, QObject &picker, QQuickItem &list);
    ~FileDialogPicks() override;

    // The files picked that are still files, in the list's order; empty while only the current
    // row is picked.
    QList<QUrl> files() const;

public Q_SLOTS:
    void clear();
    void highlight();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemModel *model() const;
    int rowCount() const;
    int rowOf(const QUrl &file) const;
    QUrl fileAt(int row) const;
    bool isFolder(int row) const;
    void toggle(const QUrl &file);

    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_list;
    QSet<QUrl> m_picked;
    // The file of the last plain or Ctrl click, where a Shift range starts.
    QUrl m_anchor;
};

} // namespace cinderly
