#include "Cinderly/App/FileDialogHost.h"

#include "Cinderly/App/FileDialogKeys.h"
#include "Cinderly/App/FileDialogLook.h"
#include "Cinderly/App/FileDialogPicks.h"
#include "Cinderly/App/SaveLocation.h"

#include "TesselUI/OpenFiles.h"

#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qloggingcategory.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qurl.h>
#include <QtGui/qevent.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qwindow.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>


namespace cinderly {

Q_LOGGING_CATEGORY(lcFileDialogs, "cinderly.app.filedialogs")

namespace {

// The file modes of QtQuick.Dialogs' FileDialog.
constexpr int openFilesMode = 1;
constexpr int saveFileMode = 2;

// The window a dialog belongs to: the focused one, else any window on screen; Qt's own dialog
// cannot open without one.
QWindow *dialogParentWindow()
{
    if (QWindow *focused = QGuiApplication::focusWindow())
        return focused;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (window->isVisible())
            return window;
    }
    return nullptr;
}

QStringList localPaths(const QList<QUrl> &urls)
{
    QStringList paths;
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

// Relays the dialog's QML signals to the one asker and then lets the dialog go.
class DialogRelay : public QObject
{
    Q_OBJECT

public:
    DialogRelay(QObject *dialog, FileDialogHost::Answer answer, std::function<void()> cancelled)
        : QObject(dialog)
        , m_dialog(dialog)
        , m_answer(std::move(answer))
        , m_cancelled(std::move(cancelled))
    {
    }

public Q_SLOTS:
    void accepted()
    {
        const QList<QUrl> picked = m_picked && !m_picked->files().isEmpty() ? m_picked->files()
                                                                            : m_dialog->property("selectedFiles").value<QList<QUrl>>();
        const QStringList paths = localPaths(picked);
        m_dialog->deleteLater();
        if (!paths.isEmpty() && m_answer)
            m_answer(paths);
        else if (m_cancelled)
            m_cancelled();
    }
    void rejected()
    {
        m_dialog->deleteLater();
        if (m_cancelled)
            m_cancelled();
    }

public:
    void setPicked(FileDialogPicks *picked) { m_picked = picked; }

private:
    QObject *m_dialog;
    QPointer<FileDialogPicks> m_picked;
    FileDialogHost::Answer m_answer;
    std::function<void()> m_cancelled;
};

// Qt's own dialog is a popup in its window's overlay, and Qt 6.4's overlay eats every wheel turned
// over a popup shown above a modal one: over a sheet (the note editor's photos, a support
// attachment, an export from a sheet) its list would not scroll. Filtering the window ahead of the
// overlay, this hands such a wheel to the dialog's items itself, innermost first, as Qt would.
class DialogWheelRelay : public QObject
{
public:
    DialogWheelRelay(QQuickWindow &window, QObject *dialog)
        : QObject(dialog)
        , m_window(&window)
    {
        // Installed after the overlay's filter, so it runs first.
        window.installEventFilter(this);
    }
    ~DialogWheelRelay() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || watched != m_window)
            return false;
        auto *wheel = static_cast<QWheelEvent *>(event);
        QQuickItem *overlay = overlayOf(*m_window);
        if (!overlay || !overlay->isVisible())
            return false;
        const QPointF at = wheel->position();
        QQuickItem *popupItem = topmostChildAt(*overlay, at);
        if (!popupItem || !popupItem->parent() || !popupItem->parent()->inherits("QQuickFileDialogImpl")
            || !modalPopupBelow(*overlay, *popupItem))
            return false;

        QQuickItem *target = popupItem;
        while (QQuickItem *child = topmostChildAt(*target, at))
            target = child;
        for (QQuickItem *item = target; item; item = item == popupItem ? nullptr : item->parentItem()) {
            if (!item->isEnabled())
                continue;
            QWheelEvent local(item->mapFromScene(at), wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                              wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source(),
                              wheel->pointingDevice());
            local.setTimestamp(wheel->timestamp());
            QCoreApplication::sendEvent(item, &local);
            if (local.isAccepted())
                return true;
        }
        // Nothing in the dialog wants it; the modal popups below must not have it either.
        return true;
    }

private:
    // In drawing order, which childAt() does not follow: a dialog's background would answer first.
    static QQuickItem *topmostChildAt(const QQuickItem &item, QPointF scenePoint)
    {
        QQuickItem *top = nullptr;
        const QList<QQuickItem *> children = item.childItems();
        for (QQuickItem *child : children) {
            if (child->isVisible() && child->contains(child->mapFromScene(scenePoint)) && (!top || child->z() >= top->z()))
                top = child;
        }
        return top;
    }
    static QQuickItem *overlayOf(QQuickWindow &window)
    {
        const QList<QQuickItem *> children = window.contentItem()->childItems();
        for (QQuickItem *child : children) {
            if (child->inherits("QQuickOverlay"))
                return child;
        }
        return nullptr;
    }
    // Without one, the overlay lets the wheel through itself.
    static bool modalPopupBelow(const QQuickItem &overlay, const QQuickItem &dialogItem)
    {
        const QList<QQuickItem *> children = overlay.childItems();
        for (QQuickItem *child : children) {
            if (child == &dialogItem)
                return false;
            if (child->isVisible() && child->parent() && child->parent()->property("modal").toBool())
                return true;
        }
        return false;
    }

    QPointer<QQuickWindow> m_window;
};

} // namespace

QString FileDialogHost::startFolder(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QDir::homePath();
}

QStringList FileDialogHost::imageFilters()
{
    // JPEG and PNG are what a photo's header check and decoder take; cameras often write the
    // extension in capitals, and Qt's own dialog matches case.
    return {QStringLiteral("Images (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)"), QStringLiteral("All Files (*)")};
}

QString FileDialogHost::roomSentence(int room)
{
    if (room <= 0)
        return QStringLiteral("The note has no room for more photos.");
    if (room == 1)
        return QStringLiteral("The note has room for 1 more photo.");
    return QStringLiteral("The note has room for %1 more photos.").arg(room);
}

FileDialogHost::FileDialogHost(QQmlEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
    tessel::OpenFiles::setChooser([this](const tessel::OpenFiles::Request &asked, std::function<void(const QStringList &)> chosen) {
        ask({.title = asked.title, .images = asked.kind == tessel::OpenFiles::Kind::images, .room = asked.room}, std::move(chosen));
    });
    SaveLocation::setChooser([this](const QString &title, const QString &suggestedName, const QStringList &filters,
                                    std::function<void(const QString &)> chosen) {
        ask({.title = title, .saving = true, .nameFilters = filters, .suggestedName = suggestedName},
            [chosen](const QStringList &paths) { chosen(paths.first()); }, [chosen] { chosen(QString()); });
    });
}

FileDialogHost::~FileDialogHost()
{
    tessel::OpenFiles::setChooser({});
    SaveLocation::setChooser({});
    // Its asker may be going too: it hears nothing.
    if (m_current)
        dismiss(*m_current, "close");
}

void FileDialogHost::dismiss(QObject &dialog, const char *how)
{
    m_current = nullptr;
    // Deleted while open, the dialog leaves Qt's own on screen in its window, modal over it. With
    // its window gone (the application quitting), Qt's own has gone too and there is none to close.
    if (m_currentWindow)
        QMetaObject::invokeMethod(&dialog, how);
    delete &dialog;
}

QObject *FileDialogHost::createDialog()
{
    if (!m_component) {
        // Compiled at the first question, so the dialogs' module costs nothing at start.
        m_component = new QQmlComponent(&m_engine, this);
        m_component->setData("import QtQuick.Dialogs\nFileDialog {}\n", QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/FileDialog.qml")));
    }
    QObject *dialog = m_component->create();
    if (!dialog)
        qCWarning(lcFileDialogs) << "The file dialog could not be made:" << m_component->errorString();
    return dialog;
}

void FileDialogHost::ask(const Request &request, Answer answer, std::function<void()> cancelled)
{
    // One question at a time: a new one replaces the dialog left open, whose asker hears it
    // cancelled.
    if (m_current)
        dismiss(*m_current, "reject");
    QObject *dialog = createDialog();
    if (!dialog)
        return;
    dialog->setParent(this);
    dialog->setProperty("title", request.title);
    dialog->setProperty("fileMode", request.saving ? saveFileMode : openFilesMode);
    // Qt's own dialog reads "Open" on its button in every mode unless told.
    if (request.saving)
        dialog->setProperty("acceptLabel", QStringLiteral("Save"));
    const QStringList filters = request.images && request.nameFilters.isEmpty() ? imageFilters() : request.nameFilters;
    if (!filters.isEmpty()) {
        dialog->setProperty("nameFilters", filters);
        if (auto *selected = dialog->property("selectedNameFilter").value<QObject *>())
            selected->setProperty("index", 0);
    }
    // Without a folder of its own the dialog lists the program's working folder, whatever its
    // suggested file's folder shows.
    const QString folder = startFolder(request.images ? QStandardPaths::PicturesLocation
                                       : request.saving ? QStandardPaths::DocumentsLocation
                                                        : QStandardPaths::HomeLocation);
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(folder));
    if (request.saving && !request.suggestedName.isEmpty())
        dialog->setProperty("selectedFile", QUrl::fromLocalFile(QDir(folder).filePath(request.suggestedName)));
    QWindow *window = dialogParentWindow();
    if (window)
        dialog->setProperty("parentWindow", QVariant::fromValue(window));
    m_currentWindow = window;

    auto *relay = new DialogRelay(dialog, std::move(answer), std::move(cancelled));
    connect(dialog, SIGNAL(accepted()), relay, SLOT(accepted()));
    connect(dialog, SIGNAL(rejected()), relay, SLOT(rejected()));
    m_current = dialog;
    QMetaObject::invokeMethod(dialog, "open");
    // After opening: the overlay the dialog is shown in exists by then.
    if (auto *quickWindow = qobject_cast<QQuickWindow *>(window))
        new DialogWheelRelay(*quickWindow, dialog);
    if (QObject *picker = FileDialogLook::shownPicker(*dialog, window)) {
        QQuickItem *list = picker->findChild<QQuickItem *>(QStringLiteral("fileDialogListView"));
        if (QQuickItem *bar = FileDialogLook::pathBar(*picker))
            new FileDialogLook(*picker, *bar, list);
        auto *quickWindow = qobject_cast<QQuickWindow *>(window);
        if (quickWindow)
            new FileDialogKeys(*quickWindow, *dialog, *picker);
        if (!request.saving && quickWindow && list)
            relay->setPicked(new FileDialogPicks(*quickWindow, *picker, *list, request.room));
        if (!request.saving && request.images && request.room)
            FileDialogLook::say(*picker, roomSentence(*request.room));
    }
}

} // namespace cinderly

#include "FileDialogHost.moc"
#include "moc_FileDialogHost.cpp"
