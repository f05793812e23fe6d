#pragma once

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qset.h>
#include <QtCore/qurl.h>

#include <optional>

class QAbstractItemModel;
class QKeyEvent;
class QMouseEvent;
class QQuickItem;
class QQuickWindow;

namespace cinderly {

// Qt 6.4's own dialog picks one file whatever its mode: a click makes a row current and the current
// row is the choice. For a dialog that takes several files this picks them as desktop file lists
// do, with the mouse and the keys alike: Ctrl+click adds a file to the picks or takes it out,
// Shift+click and Shift with the arrows, Home or End pick the files from the anchor to that row,
// Ctrl+A the files of the list; a plain click or key starts again from its row, which becomes the
// anchor. A dialog for an asker with a room lets no more files be picked than it, and at least one:
// a range stops at the room counted from the anchor, Ctrl+A counted from the top. The rows picked
// are drawn highlighted. Picks are kept as the files' addresses, never as rows: a file that appears
// in the folder while the dialog is open moves the rows under them.
class FileDialogPicks : public QObject
{
    Q_OBJECT

public:
    // `picker` is Qt's dialog as shown, whose name filter clears the picks as the folder does.
    // `room`: how many more files the asker can take; none: any number.
    FileDialogPicks(QQuickWindow &window, QObject &picker, QQuickItem &list, std::optional<int> room = std::nullopt);
    ~FileDialogPicks() override;

    // The files picked that are still files, in the list's order; empty while only the current
    // row is picked.
    QList<QUrl> files() const;
    // The most files the user may pick: the room, and one even when there is none.
    qsizetype most() const;

public Q_SLOTS:
    void clear();
    void highlight();
    // Qt's Open takes the dialog's own choice of one file: with none it is disabled, and a folder
    // it opens. While files are picked, that choice is a file, a picked one unless it is one.
    void keepChoiceOnPicks();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool pressed(const QMouseEvent &press);
    bool keyPressed(const QKeyEvent &key);
    bool hasFocusInList() const;
    // The files from row `from` towards row `to`, both included, as many as the room allows from `from`.
    void pickRange(int from, int to);
    void pickFromTop();
    // Makes `row` the current one, in view, with the keys' focus shown on it.
    void moveTo(int row);
    int currentRow() const;

    QAbstractItemModel *model() const;
    int rowCount() const;
    int rowOf(const QUrl &file) const;
    QUrl fileAt(int row) const;
    bool isFolder(int row) const;

    QPointer<QQuickWindow> m_window;
    QPointer<QObject> m_picker;
    QPointer<QQuickItem> m_list;
    std::optional<int> m_room;
    QSet<QUrl> m_picked;
    // The file of the last plain or Ctrl click or plain key, where a Shift range starts.
    QUrl m_anchor;
};

} // namespace cinderly
