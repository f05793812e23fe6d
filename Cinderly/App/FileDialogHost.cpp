#include "Cinderly/App/FileDialogHost.h"

#include "Cinderly/App/SaveLocation.h"

#include "TesselUI/OpenFiles.h"

#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qloggingcategory.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qurl.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qwindow.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>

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
        const QStringList paths = localPaths(m_dialog->property("selectedFiles").value<QList<QUrl>>());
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

private:
    QObject *m_dialog;
    FileDialogHost::Answer m_answer;
    std::function<void()> m_cancelled;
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

FileDialogHost::FileDialogHost(QQmlEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
    tessel::OpenFiles::setChooser([this](const QString &title, tessel::OpenFiles::Kind kind,
                                         std::function<void(const QStringList &)> chosen) {
        ask({.title = title, .images = kind == tessel::OpenFiles::Kind::images}, std::move(chosen));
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
    // One question at a time: a new one replaces the dialog left open.
    if (m_current)
        delete m_current.data();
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
    if (QWindow *window = dialogParentWindow())
        dialog->setProperty("parentWindow", QVariant::fromValue(window));

    auto *relay = new DialogRelay(dialog, std::move(answer), std::move(cancelled));
    connect(dialog, SIGNAL(accepted()), relay, SLOT(accepted()));
    connect(dialog, SIGNAL(rejected()), relay, SLOT(rejected()));
    m_current = dialog;
    QMetaObject::invokeMethod(dialog, "open");
}

} // namespace cinderly

#include "FileDialogHost.moc"
#include "moc_FileDialogHost.cpp"
