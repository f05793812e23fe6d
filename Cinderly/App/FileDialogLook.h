#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

class QQmlComponent;
class QQuickItem;
class QWindow;

namespace cinderly {

// Qt 6.4's own dialog leaves its path bar's fill white and draws the bar's separators in the
// button colour, and marks a picked row with a tint of the highlight too pale to be seen (1.2:1 on
// the list), its text in the highlight's text colour: in the dark look the folder names are
// near-white on white, in the light look a picked file is white on pale grey; and a row's date is
// set at the right of a column only as wide as the filter box, over the file's size once the text
// is large. Its rows also keep the look they were made in when the look changes while the dialog is
// open. This gives those parts colours of the dialog's palette, a picked row the highlight itself
// and the rows' details the list's width, again whenever the look changes, the bar lists another
// folder or the list makes rows.
class FileDialogLook : public QObject
{
    Q_OBJECT

public:
    FileDialogLook(QObject &picker, QQuickItem &bar, QQuickItem *list);

    // The picker Qt shows for the dialog, once it is open; null before. Qt makes it in the window,
    // where the picker of a dialog just closed may still wait to be deleted: the newest is this one's.
    static QObject *shownPicker(QObject &dialog, QWindow *window);
    static QQuickItem *pathBar(QObject &picker);
    // Writes `sentence` above the dialog's filter and buttons.
    static void say(QObject &picker, const QString &sentence);

private Q_SLOTS:
    void apply();
    void applyRows();
    void lookChanged();

private:
    void followLook();
    void fillRow(QQuickItem &row);

    QPointer<QQuickItem> m_bar;
    QPointer<QQuickItem> m_list;
    bool m_following = false;
    QQmlComponent *m_rowFill = nullptr;
};

} // namespace cinderly
