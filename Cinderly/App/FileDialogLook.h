#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

class QQuickItem;
class QWindow;

namespace cinderly {

// Qt 6.4's own dialog leaves its path bar's fill white and draws the bar's separators in the
// button colour, and a highlighted row's text in the highlight's text colour over a pale fill: in
// the dark look the folder names are near-white on white, in the light look a picked file is
// white on pale grey; and a row's date is set at the right of a column only as wide as the filter
// box, over the file's size once the text is large. Its rows also keep the look they were made in
// when the look changes while the dialog is open. This gives those parts colours of the dialog's
// palette and the rows' details the list's width, again whenever the look changes, the bar lists
// another folder or the list makes rows.
class FileDialogLook : public QObject
{
    Q_OBJECT

public:
    FileDialogLook(QObject &picker, QQuickItem &bar, QQuickItem *list);

    // The picker Qt shows for the dialog, once it is open; null before. Qt makes it in the window,
    // where the picker of a dialog just closed may still wait to be deleted: the newest is this one's.
    static QObject *shownPicker(QObject &dialog, QWindow *window);
    static QQuickItem *pathBar(QObject &picker);

private Q_SLOTS:
    void apply();
    void applyRows();
    void lookChanged();

private:
    void followLook();

    QPointer<QQuickItem> m_bar;
    QPointer<QQuickItem> m_list;
    bool m_following = false;
};

} // namespace cinderly
