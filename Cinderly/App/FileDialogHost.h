#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qstringlist.h>

#include <functional>
#include <optional>

class QQmlComponent;
class QWindow;
class QQmlEngine;

namespace cinderly {

// Asks the user for files with the desktop's file dialog (QtQuick.Dialogs: the desktop's own where
// the platform theme offers one, else Qt's), over the window that has the focus. While it lives it
// answers the views' requests for files to open (`OpenFiles`) and for a place to save
// (`SaveLocation`); other callers use ask().
class FileDialogHost : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QString title;
        // Saving asks for one new file; opening for one or more existing ones.
        bool saving = false;
        // Such as "JSON (*.json)"; none: every file.
        QStringList nameFilters;
        // The name a saved file starts with.
        QString suggestedName;
        // Photos: starts in the pictures folder and shows the images the import reads first.
        bool images = false;
        // Opening: how many more files the asker can take, which the dialog says (for photos) and
        // lets the user pick, and one even when there is none; none: any number.
        std::optional<int> room;
    };
    // The local paths chosen; never called when the user cancels.
    using Answer = std::function<void(const QStringList &paths)>;

    FileDialogHost(QQmlEngine &engine, QObject *parent = nullptr);
    ~FileDialogHost() override;

    // `cancelled` runs when the user closes the dialog without choosing.
    void ask(const Request &request, Answer answer, std::function<void()> cancelled = {});

    // The dialog on screen, if any; for tests that play the user.
    QObject *currentDialog() const { return m_current; }

    // The user's folder for `location` where it exists, else the home folder: a fresh account
    // without the desktop's user folders has no ~/Documents to save into.
    static QString startFolder(QStandardPaths::StandardLocation location);
    // "Images (...)" with the formats the photo import reads, then every file.
    static QStringList imageFilters();
    // What the photo dialog says of the room.
    static QString roomSentence(int room);

private:
    QObject *createDialog();
    // `how`: "reject", which answers the asker's cancel, or "close", which answers nothing.
    void dismiss(QObject &dialog, const char *how);

    QQmlEngine &m_engine;
    QQmlComponent *m_component = nullptr;
    QPointer<QObject> m_current;
    QPointer<QWindow> m_currentWindow;
};

} // namespace cinderly
