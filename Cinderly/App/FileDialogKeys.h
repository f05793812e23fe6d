#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

class QQuickItem;
class QQuickWindow;

namespace cinderly {

// Return in Qt's own dialog does what its Open or Save button does, as in the desktop's dialogs:
// with nothing focused, in the file name, in the list or in the filter box. A focused button
// presses, as the desktop's buttons do on Return. Where the focus is on something Return works by
// itself (the folder path typed into the bar, a row), that goes first.
class FileDialogKeys : public QObject
{
    Q_OBJECT

public:
    // `dialog` is the dialog asked for, `picker` Qt's own that shows it.
    FileDialogKeys(QQuickWindow &window, QObject &dialog, QObject &picker);
    ~FileDialogKeys() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inPicker(const QQuickItem *item) const;
    bool takesReturnItself(const QQuickItem &focused) const;
    // The file name of a save dialog; null in one that opens files.
    QQuickItem *nameField() const;
    void accept();

    QPointer<QQuickWindow> m_window;
    QPointer<QObject> m_dialog;
    QPointer<QObject> m_picker;
};

} // namespace cinderly
